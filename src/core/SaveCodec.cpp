/*
 * Turns the player's progress into save text and back, checking values on the way in so that a
 * damaged entry costs as little as possible. Encode builds a JsonValue tree, one subtree per play
 * state, and leaves the text form to Utilities. Decode parses the text, then a TopLevelReader
 * pulls out the values one by one, noting a line for each it has to replace or drop. Play states
 * go through a BoardStateReader, whose steps fill one shared BoardState and must run in order,
 * because later steps index by what earlier ones stored.
 */
#include "core/SaveCodec.h"

#include <algorithm>
#include <limits>

#include "core/LenientJsonReader.h"
#include "core/Utilities.h"
#include "core/WordBoard.h"

namespace QuillmoorGames::WordGame {

namespace {

// WordToUtf8 gives none for text that is not valid UTF-16, such as half a surrogate pair; the
// whole text then becomes a single replacement character, so that saving goes on.
std::string Utf8(const std::u16string& text) {
    return WordBoard::WordToUtf8(text).value_or("\xEF\xBF\xBD");
}

// The one-character text a cell's letter is stored as; U+0000 stays a raw NUL byte.
std::string LetterText(char16_t letter) {
    return Utf8(std::u16string(1, letter));
}

// Why a value under `key` cannot be used, for the error lines.
std::string Expected(const std::string& key, const char* what) {
    return "\"" + key + "\" is not " + what;
}

// The save writer does not escape, so a text holding a double quote or a backslash would make the
// next save unreadable: such texts are refused on loading.
bool Writable(const std::string& text) {
    return text.find_first_of("\"\\") == std::string::npos;
}

// The top-level values of one save, read by the one mending rule (see the header), each problem
// noted as a line.
class TopLevelReader {
  public:
    TopLevelReader(const JsonValue& json, const SaveRules& rules, std::vector<std::string>& problems)
        : json_(json), rules_(rules), problems_(problems) {}

    // Returns a value inside lowest..highest, whatever the save holds. With a range of 0..50, a
    // stored 70 becomes 50 when toNearest is true and the fallback when it is false; a value that
    // is not an integer takes the fallback either way. lowest must not exceed highest, or
    // std::clamp is undefined.
    int32_t Counter(const char* key, int32_t lowest, int32_t highest, bool toNearest, int32_t fallback) {
        const JsonValue& entry = json_[key];
        const std::optional<int32_t> read = entry.ReadInt();
        const int64_t* wide = entry.AsInteger();  // an integer past 32 bits is out of range too
        if (!read && !wide) {
            // The fallback may itself lie outside the range, so it is clamped too: 60 starting
            // hints under a maximum of 50 give 50.
            const int32_t used = std::clamp(fallback, lowest, highest);
            Report("\"" + std::string(key) + "\" in " + rules_.path + " is not an integer; using " +
                   std::to_string(used) + ".");
            return used;
        }
        // Compared in 64 bits so that a number too large for int32_t keeps its real value in the
        // test and in the report; casting first could wrap it into the range.
        const int64_t value = read ? int64_t(*read) : *wide;
        if (value >= lowest && value <= highest) return int32_t(value);
        const int32_t used = toNearest ? int32_t(std::clamp<int64_t>(value, lowest, highest))
                                       : std::clamp(fallback, lowest, highest);
        Report("\"" + std::string(key) + "\" in " + rules_.path + " is " + std::to_string(value) +
               ", outside " + std::to_string(lowest) + ".." + std::to_string(highest) + "; using " +
               std::to_string(used) + ".");
        return used;
    }

    // Returns a reference into the JSON tree or to the empty kNone, so callers can loop without a
    // null test. kNone is static because a local list would be gone before the caller reads it.
    const JsonValue::List& List(const char* key, const char* dropped) {
        static const JsonValue::List kNone;
        if (const JsonValue::List* items = json_[key].ReadList()) return *items;
        Report("\"" + std::string(key) + "\" in " + rules_.path + " is not a list; " + dropped + ".");
        return kNone;
    }

    std::string ActiveCategory() {
        const std::optional<std::string> category = json_["activeCategory"].ReadText();
        if (!category) Report("\"activeCategory\" in " + rules_.path + " is not a text; no level is active.");
        return category.value_or("");
    }

    // Only boards of the catalogue are played; a state of any other would be rewritten for ever.
    std::map<std::string, std::shared_ptr<BoardState>> BoardStates() {
        std::map<std::string, std::shared_ptr<BoardState>> read;
        const JsonValue::List& states = List("savedBoardStates", "no play state is read");
        for (size_t i = 0; i < states.size(); ++i) {
            std::string error;
            std::shared_ptr<BoardState> state = SaveCodec::BoardStateFromJson(states[i], &error);
            // The state reader leaves error empty on success, so any text in it after these tests
            // means refusal. Of two states for one board, the first in the list is kept.
            if (state && read.count(state->wordBoardId))
                error = "a play state for \"" + state->wordBoardId + "\" was already read";
            else if (state && !rules_.boards.count(state->wordBoardId))
                error = "the catalogue has no such board";
            if (!state || !error.empty()) {
                // The id is read again from the raw entry because state is null when validation
                // failed.
                const std::string id = states[i]["wordBoardId"].ReadText().value_or("");
                Report("Dropped saved play state " + std::to_string(i + 1) +
                       (id.empty() ? std::string() : " (\"" + id + "\")") + " from " + rules_.path + ": " +
                       error);
                continue;
            }
            read.emplace(state->wordBoardId, std::move(state));
        }
        return read;
    }

    // An empty text gives the present time without a report; a value that is no text or does not
    // parse gives it with one. A date already past is returned as it stands.
    engine::DateTime NextDailyPuzzleAt() {
        std::optional<std::string> date = json_["NextDailyPuzzleAt"].ReadText();
        const engine::DateTime now = rules_.now;
        engine::DateTime at;
        if (date && date->empty()) return now;
        if (date && engine::DateTime::TryParseYmd(*date, at)) {
            // A completion sets tomorrow's midnight; anything past the one after (a clock that was
            // wrong once, an edited file) would lock the daily puzzle for as long.
            const engine::DateTime latest = now.Date().AddDays(2);
            // With now at 15:00 on the 10th, latest is 00:00 on the 12th: the 11th passes
            // unchanged, while the 20th is cut back to the 12th.
            if (at <= latest) return at;
            Report("\"NextDailyPuzzleAt\" in " + rules_.path + " is " + *date +
                   ", later than the midnight after tomorrow; using " + latest.ToYmd() + ".");
            return latest;
        }
        Report("\"NextDailyPuzzleAt\" in " + rules_.path +
               " is not a yyyyMMdd date; the daily puzzle is available now.");
        return now;
    }

    std::map<std::string, bool> CompletedLevels() {
        std::map<std::string, bool> completed;
        for (const JsonValue& entry : List("completedLevels", "no completed level is read")) {
            std::optional<std::string> id = entry.ReadText();
            if (!id || id->empty() || !Writable(*id)) {
                Report("Dropped a completed level of " + rules_.path + " that is not a board id.");
                continue;
            }
            // A repeated id collapses into one entry without a report. Ids outside the catalogue
            // are kept, since only their form is tested.
            completed[*id] = true;
        }
        return completed;
    }

  private:
    void Report(std::string line) { problems_.push_back(std::move(line)); }

    // The JSON tree, the rules and the problem list are all borrowed and must outlive the reader.
    const JsonValue& json_;
    const SaveRules& rules_;
    std::vector<std::string>& problems_;
};

// The words, found flags, tiles and hints of a play state, each checked against the others.
class BoardStateReader {
  public:
    // The state must start out empty, because the steps append to its vectors.
    BoardStateReader(const JsonValue& json, BoardState& state) : json_(json), state_(state) {}

    // Each returns the reason the value cannot be used, or "" when it can.
    std::string Header() {
        std::optional<std::string> id = json_["wordBoardId"].ReadText();
        if (!id || id->empty() || !Writable(*id)) return Expected("wordBoardId", "a board id");
        state_.wordBoardId = *id;
        std::optional<int32_t> size = json_["wordBoardSize"].ReadInt();
        // The bound must hold before Tiles squares the size; at 32 a board has 1024 cells.
        if (!size || *size <= 0 || *size > WordBoard::kMaxSize)
            return Expected("wordBoardSize", "a board side from 1 to 32");
        state_.wordBoardSize = *size;
        std::optional<int32_t> nextHint = json_["nextHintIndex"].ReadInt();
        if (!nextHint) return Expected("nextHintIndex", "an integer");
        // Stored without a range test, as the words are not read yet; Hints checks it against
        // their count.
        state_.nextHintIndex = *nextHint;
        return "";
    }

    std::string Words() {
        const JsonValue::List* words = json_["words"].ReadList();
        if (!words || words->empty()) return Expected("words", "a list of words");
        std::set<std::u16string> seen;
        for (const JsonValue& w : *words) {
            std::optional<std::string> text = w.ReadText();
            std::optional<std::u16string> word = text ? WordBoard::WordFromUtf8(*text) : std::nullopt;
            if (!word || WordBoard::WordProblem(*word)) return "\"words\" holds an entry that is not a word";
            if (!seen.insert(*word).second) return "\"words\" holds \"" + *text + "\" twice";
            state_.words.push_back(std::move(*word));
        }
        // Entry i of foundWords belongs to words[i], so the two lengths must match exactly.
        const JsonValue::List* found = json_["foundWords"].ReadList();
        if (!found || found->size() != state_.words.size())
            return "\"foundWords\" does not hold one boolean per word";
        for (const JsonValue& f : *found) {
            std::optional<bool> value = f.ReadBool();
            if (!value) return "\"foundWords\" holds an entry that is not a boolean";
            state_.foundWords.push_back(*value);
        }
        return "";
    }

    // Both lists hold one entry per cell, so a side of 4 needs exactly 16 in each.
    // LettersSpellWords relies on the equal lengths to index both with one counter.
    std::string Tiles() {
        const int64_t cells = int64_t(state_.wordBoardSize) * int64_t(state_.wordBoardSize);
        const JsonValue::List* tileStates = json_["tileStates"].ReadList();
        if (!tileStates || int64_t(tileStates->size()) != cells)
            return "\"tileStates\" does not hold " + std::to_string(cells) + " entries";
        for (const JsonValue& t : *tileStates) {
            std::optional<int32_t> value = t.ReadInt();
            // Tested before the cast, so that no number outside 0..2 becomes a TileState.
            if (!value || *value < 0 || *value > 2) return "\"tileStates\" holds a value outside 0..2";
            state_.tileStates.push_back(static_cast<BoardState::TileState>(*value));
        }
        const JsonValue::List* tileLetters = json_["tileLetters"].ReadList();
        if (!tileLetters || int64_t(tileLetters->size()) != cells)
            return "\"tileLetters\" does not hold " + std::to_string(cells) + " entries";
        for (const JsonValue& l : *tileLetters) {
            std::optional<std::string> text = l.ReadText();
            std::optional<std::u16string> letter = text ? WordBoard::WordFromUtf8(*text) : std::nullopt;
            // A character that takes two UTF-16 units, as most emoji do, is refused because a tile
            // holds one char16_t. Reading *text is valid here, since letter has a value only when
            // text does.
            if (!letter || letter->size() != 1 || !Writable(*text))
                return "\"tileLetters\" holds an entry that is not one character";
            state_.tileLetters.push_back((*letter)[0]);
        }
        return "";
    }

    // The letters on the board are exactly the letters of the words, and a cell has a letter exactly
    // when it is in use: otherwise the board could never be cleared.
    std::string LettersSpellWords() const {
        // Tiles count up and words count down. For the words CAT and TO the tiles must hold C, A,
        // T, T and O: T rises to 2 and falls back to 0. With one T missing it ends at -1 and the
        // state is refused.
        std::map<char16_t, int64_t> balance;
        for (size_t i = 0; i < state_.tileLetters.size(); ++i) {
            const char16_t letter = state_.tileLetters[i];
            if ((letter == u'\0') != (state_.tileStates[i] == BoardState::TileState::NotUsed))
                return "cell " + std::to_string(i) + " of \"tileStates\" and \"tileLetters\" disagree";
            if (letter != u'\0') ++balance[letter];
        }
        for (const std::u16string& word : state_.words)
            for (char16_t c : word) --balance[c];
        for (const auto& [letter, count] : balance)
            if (count != 0) return "the tile letters do not spell the words";
        return "";
    }

    std::string Hints() {
        const size_t wordCount = state_.words.size();
        // Words has refused an empty list by now, so at least index 0 is valid; three words allow
        // 0 to 2.
        if (state_.nextHintIndex < 0 || size_t(state_.nextHintIndex) >= wordCount)
            return "\"nextHintIndex\" is not the index of a word";
        const JsonValue::List* hints = json_["hintLetters"].ReadList();
        if (!hints) return Expected("hintLetters", "a list");
        for (const JsonValue& h : *hints) {
            std::optional<std::string> text = h.ReadText();
            // A hint is a text such as "1,0": the word index, a comma, then the letter index
            // within that word. Without a comma both numbers stay empty and the entry is refused
            // below.
            const size_t comma = text ? text->find(',') : std::string::npos;
            std::optional<int32_t> word, letter;
            if (comma != std::string::npos) {
                word = JsonValue(text->substr(0, comma)).ReadInt();
                letter = JsonValue(text->substr(comma + 1)).ReadInt();
            }
            // The word index is proved in range before it reaches into words, so the order of
            // these tests matters. With the words CAT and TO, "1,1" is the O and "1,2" is refused.
            if (!word || !letter || *word < 0 || size_t(*word) >= wordCount || *letter < 0 ||
                size_t(*letter) >= state_.words[size_t(*word)].size())
                return "\"hintLetters\" holds \"" + text.value_or("") + "\", which is not a letter of a word";
            state_.hintLettersShown.emplace_back(*word, *letter);
        }
        return "";
    }

  private:
    const JsonValue& json_;
    BoardState& state_;
};

}  // namespace

std::string SaveCodec::Encode(const SaveData& save) {
    JsonValue json = JsonValue::EmptyMap();
    // Decode asks for these exact spellings, mixed capitals included; changing a key on one side
    // alone loses the stored value on the next load.
    json.Add("currentHints", save.currentHints);
    json.Add("activeCategory", save.activeCategory);
    json.Add("activeLevelIndex", save.activeLevelIndex);
    json.Add("ActiveDailyPuzzleIndex", save.activeDailyPuzzleIndex);
    json.Add("NextDailyPuzzleAt", save.nextDailyPuzzleAt.ToYmd());
    json.Add("LevelsToCompleteBeforeAd", save.levelsToCompleteBeforeAd);
    JsonValue states = JsonValue::EmptyList();
    // The map key is not written: each state carries its own wordBoardId, from which Decode builds
    // the key again. Null states are left out.
    for (const auto& [id, state] : save.savedBoardStates)
        if (state) states.Append(BoardStateToJson(*state));
    json.Add("savedBoardStates", std::move(states));
    JsonValue completed = JsonValue::EmptyList();
    // Only ids are stored, so an entry set to false comes back as absent.
    for (const auto& [id, done] : save.completedLevels)
        if (done) completed.Append(id);
    json.Add("completedLevels", std::move(completed));
    return Utilities::ConvertToJsonString(json);
}

// data is filled in as the last step, so the caller gets either a complete SaveData or a reason in
// unusable.
SaveDecoding SaveCodec::Decode(const std::string& text, const SaveRules& rules) {
    SaveDecoding out;
    std::string parseError;
    std::optional<JsonValue> parsed = LenientJsonReader::Parse(text, &parseError);
    if (!parsed) {
        out.unusable = "it is not readable JSON: " + parseError;
        return out;
    }
    const JsonValue& json = *parsed;
    if (!json.AsMap()) {
        out.unusable = "it does not hold a JSON object";
        return out;
    }
    TopLevelReader read(json, rules, out.problems);
    SaveData save;
    save.currentHints = read.Counter("currentHints", 0, rules.maxHints, true, rules.startingHints);
    save.activeCategory = read.ActiveCategory();
    // The rules hold no level count to test against, so the full int32_t range is allowed and only
    // a larger number is moved to the nearest limit.
    save.activeLevelIndex = read.Counter("activeLevelIndex", std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max(), true, 0);
    // An index past the pool means no daily rather than the last one, hence no rounding to the
    // nearest: with a pool of 10 the range is -1..9 and a stored 12 becomes -1.
    save.activeDailyPuzzleIndex =
        read.Counter("ActiveDailyPuzzleIndex", -1, std::max(rules.dailyPuzzleCount - 1, 0), false, -1);
    // A negative amount would put the upper limit below 0 and break the clamp in Counter, so it
    // counts as 0.
    const int32_t adAmount = std::max(rules.adLevelCompleteAmount, 0);
    save.levelsToCompleteBeforeAd = read.Counter("LevelsToCompleteBeforeAd", 0, adAmount, true, adAmount);
    save.savedBoardStates = read.BoardStates();
    save.nextDailyPuzzleAt = read.NextDailyPuzzleAt();
    save.completedLevels = read.CompletedLevels();
    out.data = std::move(save);
    return out;
}

JsonValue SaveCodec::BoardStateToJson(const BoardState& boardState) {
    JsonValue json = JsonValue::EmptyMap();
    json.Add("wordBoardId", boardState.wordBoardId);
    json.Add("wordBoardSize", boardState.wordBoardSize);
    json.Add("nextHintIndex", boardState.nextHintIndex);
    JsonValue words = JsonValue::EmptyList();
    for (const std::u16string& word : boardState.words) words.Append(Utf8(word));
    json.Add("words", std::move(words));
    JsonValue found = JsonValue::EmptyList();
    for (bool f : boardState.foundWords) found.Append(f);
    json.Add("foundWords", std::move(found));
    JsonValue states = JsonValue::EmptyList();
    // The enum is stored as its number, so renumbering TileState would change what existing saves
    // mean.
    for (BoardState::TileState s : boardState.tileStates) states.Append(static_cast<int32_t>(s));
    json.Add("tileStates", std::move(states));
    JsonValue letters = JsonValue::EmptyList();
    for (char16_t letter : boardState.tileLetters) letters.Append(LetterText(letter));
    json.Add("tileLetters", std::move(letters));
    JsonValue hints = JsonValue::EmptyList();
    for (const auto& [word, letter] : boardState.hintLettersShown)
        hints.Append(std::to_string(word) + "," + std::to_string(letter));
    json.Add("hintLetters", std::move(hints));
    return json;
}

// The state is returned only after every step has passed, so a half-filled one never gets out.
// error may be null, and on success it is left untouched.
std::shared_ptr<BoardState> SaveCodec::BoardStateFromJson(const JsonValue& json, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return std::shared_ptr<BoardState>();
    };
    if (!json.AsMap()) return fail("the play state is not an object");
    auto state = std::make_shared<BoardState>();
    BoardStateReader read(json, *state);
    // The order is fixed: Tiles needs the size from Header, and the two checks below need the
    // words and tiles. LettersSpellWords is const, so its pointer type would not fit this list.
    for (std::string (BoardStateReader::*step)() :
         {&BoardStateReader::Header, &BoardStateReader::Words, &BoardStateReader::Tiles})
        if (std::string why = (read.*step)(); !why.empty()) return fail(std::move(why));
    if (std::string why = read.LettersSpellWords(); !why.empty()) return fail(std::move(why));
    if (std::string why = read.Hints(); !why.empty()) return fail(std::move(why));
    return state;
}

}  // namespace QuillmoorGames::WordGame
