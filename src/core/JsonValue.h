#pragma once
// JsonValue: the value tree of the save file — maps with text keys kept in insertion order, lists,
// texts (UTF-8, any bytes, U+0000 included), integers and booleans. The save file is built as one of
// these and written by Utilities::ConvertToJsonString; LenientJsonReader parses the file back into
// one. Reading is forgiving in the ways the save format needs (a missing key reads as "", 0, false
// or an empty list) and strict about everything else: a value of the wrong kind is an error, so a
// damaged file is noticed instead of being half-read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace QuillmoorGames::WordGame {

class JsonValue {
  public:
    enum class Kind { Null, Bool, Integer, Text, List, Map };
    using List = std::vector<JsonValue>;
    using Map = std::vector<std::pair<std::string, JsonValue>>;  // key order as added

    JsonValue() = default;                                        // Null: also what a missing key reads as
    JsonValue(bool value) : value_(value) {}                      // NOLINT: implicit on purpose
    JsonValue(int32_t value) : value_(int64_t(value)) {}          // NOLINT
    JsonValue(int64_t value) : value_(value) {}                   // NOLINT
    JsonValue(std::string value) : value_(std::move(value)) {}    // NOLINT
    JsonValue(const char* value) : value_(std::string(value)) {}  // NOLINT
    JsonValue(List value) : value_(std::move(value)) {}           // NOLINT
    JsonValue(Map value) : value_(std::move(value)) {}            // NOLINT
    static JsonValue EmptyList() { return JsonValue(List{}); }
    static JsonValue EmptyMap() { return JsonValue(Map{}); }

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    // --- building ---
    // Appends an entry to a map (a Null value becomes an empty map first).
    void Add(std::string key, JsonValue value);
    // Appends an element to a list (a Null value becomes an empty list first).
    void Append(JsonValue value);

    // --- raw access; none when the value is of another kind ---
    const bool* AsBool() const { return std::get_if<bool>(&value_); }
    const int64_t* AsInteger() const { return std::get_if<int64_t>(&value_); }
    const std::string* AsText() const { return std::get_if<std::string>(&value_); }
    const List* AsList() const { return std::get_if<List>(&value_); }
    const Map* AsMap() const { return std::get_if<Map>(&value_); }

    // The value under `key` of a map; a shared Null for a missing key or when this is not a map.
    const JsonValue& operator[](std::string_view key) const;

    // --- lenient reads; nullopt means the value is present but of an unusable kind ---
    // Null reads as 0; an integer as itself; a text by decimal conversion. Must fit in 32 bits.
    std::optional<int32_t> ReadInt() const;
    // Null reads as ""; a text as itself; an integer as its decimal digits.
    std::optional<std::string> ReadText() const;
    // Null reads as false; a boolean as itself; a text "true" or "false" in any letter case.
    std::optional<bool> ReadBool() const;
    // Null reads as an empty list; a list as itself.
    const List* ReadList() const;

    bool operator==(const JsonValue&) const = default;

  private:
    std::variant<std::monostate, bool, int64_t, std::string, List, Map> value_;
};

}  // namespace QuillmoorGames::WordGame
