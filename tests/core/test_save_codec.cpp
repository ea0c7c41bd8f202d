// The save file's codec on its own, without a scene or a file: text to progress and back.
#include <gtest/gtest.h>

#include <string>

#include "core/SaveCodec.h"

namespace {

using namespace QuillmoorGames::WordGame;

// One saved play state for the board Animals_1. It is kept apart from the save around it only to
// make the text easier to read; the codec sees it as an element of savedBoardStates.
const std::string kState =
    "{\"wordBoardId\":\"Animals_1\",\"wordBoardSize\":3,\"nextHintIndex\":2,\"words\":[\"CAT\",\"EMU\","
    "\"DOG\"],\"foundWords\":[True,False,False],\"tileStates\":[1,1,1,2,2,2,2,2,2],\"tileLetters\":[\"C\","
    "\"A\",\"T\",\"E\",\"M\",\"U\",\"D\",\"O\",\"G\"],\"hintLetters\":[\"1,0\"]}";
// Every value here lies within Rules(), so it decodes without a problem line, and its keys stand
// in the order Encode writes them. The cases further down each spoil one value of this text.
const std::string kSave =
    "{\"currentHints\":2,\"activeCategory\":\"Animals\",\"activeLevelIndex\":1,\"ActiveDailyPuzzleIndex\":-1,"
    "\"NextDailyPuzzleAt\":\"20260602\",\"LevelsToCompleteBeforeAd\":2,\"savedBoardStates\":[" +
    kState + "],\"completedLevels\":[\"Animals_0\"]}";

// The time is fixed, so date limits do not depend on the day the tests run: from noon on 1 June
// 2026, the midnight after tomorrow is 3 June. Two daily puzzles allow the indexes 0 and 1, with
// -1 also accepted.
SaveRules Rules() {
    SaveRules rules;
    rules.maxHints = 99999;
    rules.startingHints = 5;
    rules.dailyPuzzleCount = 2;
    rules.adLevelCompleteAmount = 3;
    rules.boards = {"Animals_0", "Animals_1"};
    rules.now = engine::DateTime::FromParts(2026, 6, 1, 12, 0, 0);
    rules.path = "save.dat";
    return rules;
}

TEST(SaveCodecTest, ProgressReadsAsWrittenAndWritesTheSameText) {
    const SaveDecoding decoded = SaveCodec::Decode(kSave, Rules());
    ASSERT_TRUE(decoded.data) << decoded.unusable;
    EXPECT_TRUE(decoded.problems.empty());
    const SaveData& save = *decoded.data;
    EXPECT_EQ(save.currentHints, 2);
    EXPECT_EQ(save.activeCategory, "Animals");
    EXPECT_EQ(save.activeLevelIndex, 1);
    EXPECT_EQ(save.activeDailyPuzzleIndex, -1);
    EXPECT_EQ(save.nextDailyPuzzleAt, engine::DateTime::FromParts(2026, 6, 2));
    EXPECT_EQ(save.levelsToCompleteBeforeAd, 2);
    ASSERT_EQ(save.savedBoardStates.count("Animals_1"), 1u);
    const BoardState& state = *save.savedBoardStates.at("Animals_1");
    EXPECT_EQ(state.foundWords, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(state.hintLettersShown, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}}));
    // The text holds a plain list of ids; in memory it is a map with true for each completed
    // level.
    EXPECT_EQ(save.completedLevels, (std::map<std::string, bool>{{"Animals_0", true}}));
    EXPECT_EQ(SaveCodec::Encode(save), kSave);
}

// The list [1,2] and the number 42 are valid JSON but not objects, and the other two do not parse
// at all; both kinds end the same way.
TEST(SaveCodecTest, TextThatIsNoObjectIsUnusableAsAWhole) {
    for (const std::string text : {"", "[1,2]", "{\"currentHints\":", "42"}) {
        const SaveDecoding decoded = SaveCodec::Decode(text, Rules());
        EXPECT_FALSE(decoded.data) << text;
        EXPECT_FALSE(decoded.unusable.empty()) << text;
        // Problem lines are for values that were mended in a usable save. When nothing can be
        // used, the reason stands in unusable alone.
        EXPECT_TRUE(decoded.problems.empty()) << text;
    }
}

// One value that cannot be used is mended by the one rule and named in one line; the rest is kept.
TEST(SaveCodecTest, EachUnusableValueIsMendedAndNamed) {
    struct Case {
        std::string from, to, line;
    };
    // The replacement depends on the value: too many hints come down to the limit 99999, but a
    // daily index of 7 becomes -1 and not the nearest bound 1. A value of the wrong kind takes the
    // amount from the rules, 3, and a date too far ahead comes back to the latest one allowed. A
    // play state for an unknown board is dropped, and its line counts states from 1.
    const Case cases[] = {
        {"\"currentHints\":2", "\"currentHints\":123456",
         "\"currentHints\" in save.dat is 123456, outside 0..99999; using 99999."},
        {"\"ActiveDailyPuzzleIndex\":-1", "\"ActiveDailyPuzzleIndex\":7",
         "\"ActiveDailyPuzzleIndex\" in save.dat is 7, outside -1..1; using -1."},
        {"\"LevelsToCompleteBeforeAd\":2", "\"LevelsToCompleteBeforeAd\":\"x\"",
         "\"LevelsToCompleteBeforeAd\" in save.dat is not an integer; using 3."},
        {"\"20260602\"", "\"20260610\"",
         "\"NextDailyPuzzleAt\" in save.dat is 20260610, later than the midnight after tomorrow; using "
         "20260603."},
        {"\"Animals_1\",\"wordBoardSize\"", "\"Birds_1\",\"wordBoardSize\"",
         "Dropped saved play state 1 (\"Birds_1\") from save.dat: the catalogue has no such board"},
    };
    for (const Case& c : cases) {
        std::string text = kSave;
        // If the fragment is no longer in kSave, find gives npos and replace throws, so an
        // outdated case fails at once.
        text.replace(text.find(c.from), c.from.size(), c.to);
        const SaveDecoding decoded = SaveCodec::Decode(text, Rules());
        ASSERT_TRUE(decoded.data) << c.to;
        // The whole list is compared, so a second line caused by the same bad value would fail
        // too.
        EXPECT_EQ(decoded.problems, std::vector<std::string>{c.line}) << c.to;
        EXPECT_EQ(decoded.data->activeCategory, "Animals") << c.to;
        EXPECT_EQ(decoded.data->completedLevels.count("Animals_0"), 1u) << c.to;
    }
}

}  // namespace
