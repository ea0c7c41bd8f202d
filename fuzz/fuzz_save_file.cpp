// The save file without a scene: the lenient JSON reader, the writer, the lenient value reads and
// the validation of saved play states.
//
// Properties: the reader gives a value or a reason; what the writer writes reads back unchanged
// (for texts without a double quote or a backslash, the only ones the game writes); standard JSON
// that a strict parser accepts is accepted too and gives the same tree; nesting beyond the limit is
// refused; and a play state that passes validation is consistent and survives being saved again.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "core/LenientJsonReader.h"
#include "core/Utilities.h"
#include "core/WordBoard.h"

using namespace QuillmoorGames::WordGame;
using fuzzsupport::Escaped;

namespace {

bool Writable(std::string_view text) {
    return text.find_first_of("\"\\") == std::string_view::npos;
}

// True when every text and key of the tree can be written without escaping.
bool WritableTree(const JsonValue& value) {
    if (const std::string* text = value.AsText()) return Writable(*text);
    if (const JsonValue::List* list = value.AsList()) {
        for (const JsonValue& element : *list)
            if (!WritableTree(element)) return false;
    }
    if (const JsonValue::Map* map = value.AsMap()) {
        for (const auto& [key, entry] : *map)
            if (!Writable(key) || !WritableTree(entry)) return false;
    }
    return true;
}

// Every lenient read on every node, for their own invariants.
void ReadEverything(const JsonValue& value) {
    if (std::optional<int32_t> n = value.ReadInt(); n && value.AsInteger())
        FUZZ_CHECK(*n == *value.AsInteger(), "an integer read back as another number");
    if (std::optional<std::string> text = value.ReadText(); text && value.AsInteger())
        FUZZ_CHECK(*text == std::to_string(*value.AsInteger()), "an integer read as other digits");
    (void)value.ReadBool();
    (void)value.ReadList();
    if (const JsonValue::List* list = value.AsList())
        for (const JsonValue& element : *list) ReadEverything(element);
    if (const JsonValue::Map* map = value.AsMap())
        for (const auto& [key, entry] : *map) {
            const JsonValue* first = nullptr;
            for (const auto& [k, e] : *map)
                if (!first && k == key) first = &e;
            FUZZ_CHECK(&value[key] == first, "a lookup did not give the first entry of its key");
            ReadEverything(entry);
        }
}

// The strict parser's tree in the save file's value model; false when it holds something the save
// format has no form for (fractions, integers past 64 bits) or a repeated key.
// Conversion stops just past the nesting limit, which is all the comparison needs to know.
bool FromStrict(const nlohmann::ordered_json& json, JsonValue& out, int depth, int& maxDepth) {
    if (json.is_structured()) maxDepth = std::max(maxDepth, depth + 1);
    if (maxDepth > LenientJsonReader::kMaxDepth) return true;
    switch (json.type()) {
        case nlohmann::ordered_json::value_t::null:
            out = JsonValue();
            return true;
        case nlohmann::ordered_json::value_t::boolean:
            out = JsonValue(json.get<bool>());
            return true;
        case nlohmann::ordered_json::value_t::number_integer:
            out = JsonValue(json.get<int64_t>());
            return true;
        case nlohmann::ordered_json::value_t::number_unsigned:
            if (json.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) return false;
            out = JsonValue(int64_t(json.get<uint64_t>()));
            return true;
        case nlohmann::ordered_json::value_t::string:
            out = JsonValue(json.get<std::string>());
            return true;
        case nlohmann::ordered_json::value_t::array: {
            out = JsonValue::EmptyList();
            for (const auto& element : json) {
                JsonValue value;
                if (!FromStrict(element, value, depth + 1, maxDepth)) return false;
                out.Append(std::move(value));
            }
            return true;
        }
        case nlohmann::ordered_json::value_t::object: {
            out = JsonValue::EmptyMap();
            for (auto it = json.begin(); it != json.end(); ++it) {
                JsonValue value;
                if (!FromStrict(it.value(), value, depth + 1, maxDepth)) return false;
                out.Add(it.key(), std::move(value));
            }
            return true;
        }
        default:
            return false;  // fractions, binary
    }
}

void CompareWithStrictParser(std::string_view text, const std::optional<JsonValue>& lenient) {
    // The strict parser takes a NUL byte for the end of the text and ignores what follows.
    if (text.find('\0') != std::string_view::npos) return;
    // The strict parser keeps one entry per key, ours every entry in order: texts with a repeated
    // key are not compared.
    std::vector<std::set<std::string>> keysOfOpenObjects;
    bool repeatedKey = false;
    auto watchKeys = [&](int, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json& parsed) {
        using Event = nlohmann::ordered_json::parse_event_t;
        if (event == Event::object_start) keysOfOpenObjects.emplace_back();
        if (event == Event::object_end && !keysOfOpenObjects.empty()) keysOfOpenObjects.pop_back();
        if (event == Event::key && !keysOfOpenObjects.empty() && parsed.is_string() &&
            !keysOfOpenObjects.back().insert(parsed.get<std::string>()).second)
            repeatedKey = true;
        return true;
    };
    nlohmann::ordered_json strict = nlohmann::ordered_json::parse(text.begin(), text.end(), watchKeys, false);
    if (strict.is_discarded() || repeatedKey) return;
    JsonValue expected;
    int depth = 0;
    if (!FromStrict(strict, expected, 0, depth)) return;
    if (depth > LenientJsonReader::kMaxDepth) {
        FUZZ_CHECK(!lenient, "nesting of " + std::to_string(depth) + " levels was not refused");
        return;
    }
    FUZZ_CHECK(lenient, "standard JSON was refused: " + Escaped(text));
    FUZZ_CHECK(*lenient == expected, "standard JSON read as another tree: " + Escaped(text));
}

void CheckPlayState(const JsonValue& json) {
    using Access = GameManagerTestAccess;
    std::string error;
    std::shared_ptr<GameManager::BoardState> state = Access::CreateBoardStateFromJson(json, &error);
    if (!state) {
        FUZZ_CHECK(!error.empty(), "a play state was refused without a reason");
        return;
    }
    const GameManager::BoardState& s = *state;
    const size_t cells = size_t(s.wordBoardSize) * size_t(s.wordBoardSize);
    FUZZ_CHECK(s.wordBoardSize > 0 && !s.wordBoardId.empty(), "accepted state without id or size");
    FUZZ_CHECK(!s.words.empty() && s.foundWords.size() == s.words.size(), "accepted state: words/found");
    FUZZ_CHECK(s.tileStates.size() == cells && s.tileLetters.size() == cells, "accepted state: cell count");
    FUZZ_CHECK(s.nextHintIndex >= 0 && size_t(s.nextHintIndex) < s.words.size(),
               "accepted state: hint index");
    for (const auto& [word, letter] : s.hintLettersShown)
        FUZZ_CHECK(word >= 0 && size_t(word) < s.words.size() && letter >= 0 &&
                       size_t(letter) < s.words[size_t(word)].size(),
                   "accepted state: a hinted letter outside its word");
    for (const std::u16string& word : s.words) FUZZ_CHECK(!word.empty(), "accepted state: empty word");

    // Saved again by the game's writer, the state must read back the same. The writer does not
    // escape, so a state holding a double quote or a backslash in a text cannot be written back.
    const JsonValue saved = Access::ConvertBoardStateToJson(s);
    if (!WritableTree(saved)) return;
    const std::string text = Utilities::ConvertToJsonString(saved);
    std::optional<JsonValue> written = LenientJsonReader::Parse(text, &error);
    FUZZ_CHECK(written, "a saved state does not parse (" + error + "): " + Escaped(text));
    std::shared_ptr<GameManager::BoardState> back = Access::CreateBoardStateFromJson(*written, &error);
    FUZZ_CHECK(back, "a saved state is refused when read back (" + error + "): " + Escaped(text));
    FUZZ_CHECK(*back == s, "a saved state changed when read back: " + Escaped(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    std::optional<JsonValue> value = LenientJsonReader::Parse(text, &error);
    FUZZ_CHECK(bool(value) == error.empty(), "expected a value or a reason");
    CompareWithStrictParser(text, value);
    if (!value) return 0;

    ReadEverything(*value);
    if (WritableTree(*value)) {
        const std::string written = Utilities::ConvertToJsonString(*value);
        std::optional<JsonValue> back = LenientJsonReader::Parse(written, &error);
        FUZZ_CHECK(back, "the writer's output does not parse (" + error + "): " + Escaped(written));
        FUZZ_CHECK(*back == *value, "the writer's output reads back differently: " + Escaped(written));
    }

    // The value itself and every entry of "savedBoardStates" as saved play states.
    CheckPlayState(*value);
    if (const JsonValue::List* states = (*value)["savedBoardStates"].AsList())
        for (const JsonValue& state : *states) CheckPlayState(state);
    return 0;
}
