/*
 * Builds JSON values and reads them leniently. Add and Append turn a null value into a map or list
 * on first use, and lookups by key give a shared null when nothing matches. The Read methods then
 * take null as zero, empty text, false or an empty list, and convert some other kinds; what they
 * cannot convert comes back as nullopt.
 */
#include "core/JsonValue.h"

#include <charconv>
#include <limits>

namespace QuillmoorGames::WordGame {
namespace {

const JsonValue& NullValue() {
    static const JsonValue kNull;
    return kNull;
}

// The value is parsed as 64 bits and then range-checked, so "2147483648" gives nullopt instead of
// wrapping.
std::optional<int32_t> ParseDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end is a failure too, so "12x" is refused, not read as 12.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

void JsonValue::Add(std::string key, JsonValue value) {
    if (IsNull()) value_ = Map{};
    // A value already holding another kind stays as it is and the entry is dropped. Keys are not
    // checked for duplicates; lookup returns the first one added.
    if (Map* map = std::get_if<Map>(&value_)) map->emplace_back(std::move(key), std::move(value));
}

void JsonValue::Append(JsonValue value) {
    if (IsNull()) value_ = List{};
    if (List* list = std::get_if<List>(&value_)) list->push_back(std::move(value));
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    if (const Map* map = AsMap())
        for (const auto& [k, v] : *map)
            if (k == key) return v;
    // Returning a static null keeps the reference valid and lets lookups be chained through absent
    // keys.
    return NullValue();
}

std::optional<int32_t> JsonValue::ReadInt() const {
    switch (GetKind()) {
        case Kind::Null:
            return 0;
        case Kind::Integer: {
            int64_t v = *AsInteger();
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                return std::nullopt;
            return static_cast<int32_t>(v);
        }
        case Kind::Text:
            return ParseDecimal(*AsText());
        default:
            return std::nullopt;
    }
}

std::optional<std::string> JsonValue::ReadText() const {
    switch (GetKind()) {
        case Kind::Null:
            return std::string();
        case Kind::Text:
            return *AsText();
        case Kind::Integer:
            return std::to_string(*AsInteger());
        default:
            return std::nullopt;
    }
}

std::optional<bool> JsonValue::ReadBool() const {
    switch (GetKind()) {
        case Kind::Null:
            return false;
        case Kind::Bool:
            return *AsBool();
        case Kind::Text:
            if (EqualsIgnoringCase(*AsText(), "true")) return true;
            if (EqualsIgnoringCase(*AsText(), "false")) return false;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

const JsonValue::List* JsonValue::ReadList() const {
    // Static, because callers receive a pointer to it.
    static const List kEmpty;
    if (IsNull()) return &kEmpty;
    return AsList();
}

}  // namespace QuillmoorGames::WordGame
