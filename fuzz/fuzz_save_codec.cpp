// The save file's codec on its own: any text decoded against a fixed catalogue, and the progress it
// gives encoded again.
//
// Properties: decoding gives progress or a reason, never both; a reason comes without problem lines;
// decoded progress is within the rules (hints, the daily index and the advert countdown in range,
// play states only of catalogue boards, each consistent and filed under its own id, the next daily
// puzzle at most two midnights ahead, completed levels only board ids); and progress encoded reads
// back with no problem and encodes to the same text (for a category name without a double quote or
// a backslash, the only ones the game writes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/GameManager.h"
#include "core/SaveCodec.h"

using namespace QuillmoorGames::WordGame;
using fuzzsupport::Escaped;

namespace {

const SaveRules& Rules() {
    static const SaveRules rules = [] {
        SaveRules r;
        r.maxHints = GameManager::kMaxHints;
        r.startingHints = 5;
        r.dailyPuzzleCount = 2;
        r.adLevelCompleteAmount = 3;
        r.boards = {"Animals_0", "Animals_1", "Animals_2", "Fruit_0", "DailyPuzzle_0", "DailyPuzzle_1"};
        r.now = engine::DateTime::FromParts(2026, 6, 1, 12, 0, 0);
        r.path = "save.dat";
        return r;
    }();
    return rules;
}

bool Writable(std::string_view text) {
    return text.find_first_of("\"\\") == std::string_view::npos;
}

void CheckInRules(const SaveData& save, const SaveRules& rules, const std::string& text) {
    FUZZ_CHECK(save.currentHints >= 0 && save.currentHints <= rules.maxHints,
               "hints outside 0..kMaxHints from " + Escaped(text));
    FUZZ_CHECK(save.activeDailyPuzzleIndex >= -1 && save.activeDailyPuzzleIndex < rules.dailyPuzzleCount,
               "a daily index outside the pool from " + Escaped(text));
    FUZZ_CHECK(
        save.levelsToCompleteBeforeAd >= 0 && save.levelsToCompleteBeforeAd <= rules.adLevelCompleteAmount,
        "an advert countdown outside 0..adLevelCompleteAmount from " + Escaped(text));
    FUZZ_CHECK(save.nextDailyPuzzleAt <= rules.now.Date().AddDays(2),
               "a daily puzzle locked past the midnight after tomorrow from " + Escaped(text));
    for (const auto& [id, state] : save.savedBoardStates) {
        FUZZ_CHECK(state && state->wordBoardId == id && rules.boards.count(id),
                   "a play state not filed under a catalogue board from " + Escaped(text));
        const size_t cells = size_t(state->wordBoardSize) * size_t(state->wordBoardSize);
        FUZZ_CHECK(state->foundWords.size() == state->words.size() && state->tileStates.size() == cells &&
                       state->tileLetters.size() == cells && state->nextHintIndex >= 0 &&
                       size_t(state->nextHintIndex) < state->words.size(),
                   "an inconsistent play state from " + Escaped(text));
    }
    for (const auto& [id, done] : save.completedLevels)
        FUZZ_CHECK(done && !id.empty() && Writable(id),
                   "a completed level that is not a board id from " + Escaped(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SaveRules& rules = Rules();

    const SaveDecoding decoded = SaveCodec::Decode(text, rules);
    if (!decoded.data) {
        FUZZ_CHECK(!decoded.unusable.empty(), "an unusable save without a reason: " + Escaped(text));
        FUZZ_CHECK(decoded.problems.empty(), "an unusable save with problem lines: " + Escaped(text));
        return 0;
    }
    FUZZ_CHECK(decoded.unusable.empty(), "a decoded save with a reason: " + Escaped(text));
    CheckInRules(*decoded.data, rules, text);

    if (!Writable(decoded.data->activeCategory)) return 0;
    const std::string written = SaveCodec::Encode(*decoded.data);
    const SaveDecoding again = SaveCodec::Decode(written, rules);
    FUZZ_CHECK(again.data, "the encoded save does not decode: " + Escaped(written));
    FUZZ_CHECK(again.problems.empty(), "the encoded save has a problem: " + Escaped(written) + ": " +
                                           (again.problems.empty() ? "" : again.problems.front()));
    FUZZ_CHECK(again.data->savedBoardStates.size() == decoded.data->savedBoardStates.size(),
               "play states lost by encoding: " + Escaped(written));
    for (const auto& [id, state] : decoded.data->savedBoardStates) {
        auto read = again.data->savedBoardStates.find(id);
        FUZZ_CHECK(read != again.data->savedBoardStates.end() && *read->second == *state,
                   "a play state changed by encoding: " + Escaped(written));
    }
    FUZZ_CHECK(SaveCodec::Encode(*again.data) == written,
               "the save encodes differently the second time: " + Escaped(written));
    return 0;
}
