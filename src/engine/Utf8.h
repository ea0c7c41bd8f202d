#pragma once
// UTF-8 and UTF-16 conversion at the edges of the game (board files, save file, drawn text).
// Strict conversions refuse malformed input (overlong forms, surrogates in UTF-8, lone surrogates
// in UTF-16, values past U+10FFFF) instead of guessing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Appends the UTF-8 form of one code point.
void Append(std::string& out, uint32_t codePoint);
// Decodes one well-formed sequence at text[i]: its length, or 0 when malformed.
size_t Decode(std::string_view text, size_t i, uint32_t& codePoint);
std::optional<std::u16string> ToUtf16(std::string_view text);
std::optional<std::string> FromUtf16(std::u16string_view text);
// Like FromUtf16, with U+FFFD for lone surrogates (for display).
std::string FromUtf16Lenient(std::u16string_view text);

// The longest start of `text` of at most `maxBytes` that ends on a character boundary: a cut never
// leaves a lone lead byte or half a sequence behind.
std::string_view CutAtCharacter(std::string_view text, size_t maxBytes);
// Text from outside shortened for showing: unchanged when it fits in `maxBytes`, else cut at a
// character boundary with "…" at the end, the whole within `maxBytes` (at least 3).
std::string Shorten(std::string_view text, size_t maxBytes);
// Text from outside made safe for one log line: control characters (C0, DEL, C1) become spaces and
// bytes that are not UTF-8 become '?', so no terminal escape sequence gets through; at most `limit`
// bytes are kept, cut at a character boundary, followed by the full length when cut.
std::string Printable(std::string_view text, size_t limit = 600);

}  // namespace engine::utf8
