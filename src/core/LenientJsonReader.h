#pragma once
// LenientJsonReader: parses the save file's JSON dialect into a JsonValue. It accepts everything the
// save writer produces — unquoted booleans in any letter case (True, false, TRUE), raw control
// characters (U+0000 included) inside quoted texts, no escaping — and standard JSON as well (escape
// sequences, white space, null). Anything else is refused with an error naming the byte offset;
// nesting deeper than kMaxDepth is refused so that hostile input cannot exhaust the stack.
#include <optional>
#include <string>
#include <string_view>

#include "core/JsonValue.h"

namespace QuillmoorGames::WordGame {

class LenientJsonReader {
  public:
    static constexpr int kMaxDepth = 64;

    // The value of the whole text (one value, optional white space and a UTF-8 byte-order mark
    // around it), or nullopt with a one-line reason in *error.
    static std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace QuillmoorGames::WordGame
