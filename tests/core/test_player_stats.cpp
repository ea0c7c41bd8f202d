// The player's stats record: the daily streak over local days (a missed day, the clock put back, the
// turn of a year), and its file beside save.dat: written whole, read with care, a bad file moved
// aside while the save file is left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/PlayerStats.h"
#include "core/temp_folder.h"
#include "engine/Log.h"

namespace coretest {
namespace {

using engine::DateTime;
using QuillmoorGames::WordGame::PlayerStats;

// Noon unless a case gives an hour; the cases near midnight show that the date decides and not the
// hours between two solves.
DateTime Day(int year, int month, int day, int hour = 12) {
    return DateTime::FromParts(year, month, day, hour, 0, 0);
}

// All rows run on one PlayerStats, so each builds on the days counted before it and their order
// matters.
TEST(PlayerStatsStreak, FollowsLocalDays) {
    struct Step {
        const char* what;
        DateTime solvedOn;
        int streak;      // after the solve
        int best;        // after the solve
        DateTime shown;  // a later look at the streak
        int shownStreak;
    };
    // The solves fall on 10, 11, 11, 12, 14, 7 and 15 March and give streaks of 1, 2, 2, 3, 1, 1
    // and 2. The solve on the 7th leaves the last counted day at the 14th, which is why the 15th
    // still follows on and makes 2.
    const Step steps[] = {
        {"a first daily", Day(2025, 3, 10, 9), 1, 1, Day(2025, 3, 11, 23), 1},
        {"the next day, just after midnight", Day(2025, 3, 11, 0), 2, 2, Day(2025, 3, 12, 8), 2},
        {"again the same day adds nothing", Day(2025, 3, 11, 22), 2, 2, Day(2025, 3, 11, 23), 2},
        {"the day after", Day(2025, 3, 12, 7), 3, 3, Day(2025, 3, 14, 0), 0},  // 13 March missed
        {"after a missed day it starts again", Day(2025, 3, 14, 10), 1, 3, Day(2025, 3, 14, 11), 1},
        {"the clock put back a week changes nothing", Day(2025, 3, 7, 10), 1, 3, Day(2025, 3, 7, 11), 1},
        {"and the next real day carries on", Day(2025, 3, 15, 10), 2, 3, Day(2025, 3, 16, 23), 2},
    };
    PlayerStats stats;
    EXPECT_EQ(stats.StreakOn(Day(2025, 3, 10)), 0);
    int solved = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(stats.CountDailySolved(s.solvedOn), s.streak);
        // The field is checked before StreakOn is asked, because the two may differ: after the
        // solve on 12 March the field holds 3, while a look on the 14th shows 0.
        EXPECT_EQ(stats.currentStreak, s.streak);
        EXPECT_EQ(stats.bestStreak, s.best);
        // Every solve adds to this total, also a second one on the same day or one with the clock
        // put back; only the streak is bound to days.
        EXPECT_EQ(stats.dailySolved, ++solved);
        EXPECT_EQ(stats.StreakOn(s.shown), s.shownStreak);
    }
    // The clock put back did not move the last counted day backwards.
    EXPECT_EQ(stats.lastDailyDay, "20250315");
}

// The February and March solves make 3. The gap until 31 December starts the streak again at 1,
// and the solve one hour later, on 1 January, makes it 2, so the best stays at 3.
TEST(PlayerStatsStreak, CarriesOverMonthAndYearEnds) {
    PlayerStats stats;
    stats.CountDailySolved(Day(2024, 2, 28));
    stats.CountDailySolved(Day(2024, 2, 29));  // a leap day
    stats.CountDailySolved(Day(2024, 3, 1));
    EXPECT_EQ(stats.currentStreak, 3);
    stats.CountDailySolved(Day(2024, 12, 31, 23));
    EXPECT_EQ(stats.CountDailySolved(Day(2025, 1, 1, 0)), 2);
    EXPECT_EQ(stats.bestStreak, 3);
}

// Two solves on consecutive days leave both streaks at 2 and the last counted day at 20250310. The
// bad-file cases search the JSON for these very values, so a change here has to be carried over to
// them.
PlayerStats SampleStats() {
    PlayerStats stats;
    stats.CountDailySolved(Day(2025, 3, 9));
    stats.CountDailySolved(Day(2025, 3, 10));
    stats.hintsSpent = 7;
    stats.wordsFound = 123;
    // The fractions used here, such as 62.5 and 1234.25, are exact in binary, so the record can be
    // compared with == after its trip through text.
    stats.attempts["Animals_4"] = {62.5, 1, 2, "G.oY"};
    stats.attempts["Big_Cats_0"] = {3, 0, 0, "...."};
    stats.categories["Animals"] = {1234.25, 5, 4};
    stats.lastDaily = PlayerStats::DailyResult{"20250310", 95.5, 1, 2, "GGYOG", 2};
    return stats;
}

TEST(PlayerStatsFile, WhatIsSavedIsReadBack) {
    TempFolder folder;
    const std::string path = PlayerStats::PathIn(folder.Path());
    EXPECT_EQ(path, folder / "stats.json");
    PlayerStats fresh = PlayerStats::Load(path);  // no file yet: fresh stats, nothing logged
    EXPECT_EQ(fresh, PlayerStats());
    const PlayerStats stats = SampleStats();
    std::string error;
    ASSERT_TRUE(stats.Save(path, &error)) << error;
    EXPECT_EQ(PlayerStats::Load(path), stats);
    // Written whole, with no temporary left behind.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(PlayerStatsFile, AFileThatCannotBeUsedIsKeptAsideAndTheStatsStartOver) {
    const std::string good = SampleStats().ToJson();
    // Swaps the first match in a copy of the good text. A fragment that is not found fails the
    // test, and replace then throws, so a case cannot pass unnoticed on an unchanged file.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    // The edited cases change one value of a good file, so the reason must name that value. The
    // best streak of 1, for example, is a fine number by itself and fails only against the current
    // streak of 2. The oversized text is nothing but spaces, yet the reason given is its size and
    // not that it is no JSON.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "it is not JSON"},
        {"not an object", "[1,2,3]", "it does not hold a JSON object"},
        {"another version", replaced("\"version\":1", "\"version\":2"),
         "it is not version 1 of the stats file"},
        {"a negative count", replaced("\"hintsSpent\":7", "\"hintsSpent\":-7"),
         "\"hintsSpent\" is out of range"},
        {"a count of the wrong kind", replaced("\"wordsFound\":123", "\"wordsFound\":\"many\""),
         "\"wordsFound\" is not a whole number"},
        {"a bad day", replaced("\"lastDailyDay\":\"20250310\"", "\"lastDailyDay\":\"20251310\""),
         "\"lastDailyDay\" is not a yyyyMMdd date"},
        {"a best streak below the current one", replaced("\"bestStreak\":2", "\"bestStreak\":1"),
         "\"bestStreak\" is below \"currentStreak\""},
        {"bad word marks", replaced("\"marks\":\"G.oY\"", "\"marks\":\"G.xY\""),
         "attempts[\"Animals_4\"]: \"marks\" is not word marks"},
        {"endless time", replaced("\"seconds\":62.5", "\"seconds\":1e300"),
         "attempts[\"Animals_4\"]: \"seconds\" is out of range"},
        {"a daily result without its day", replaced("\"day\":\"20250310\"", "\"day\":\"\""),
         "lastDaily: \"day\" is not a yyyyMMdd date"},
        {"too large to read", std::string(PlayerStats::kMaxFileBytes + 1, ' '),
         "it is larger than " + std::to_string(PlayerStats::kMaxFileBytes) + " bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string save = "{\"currentHints\":3}";
        folder.Write("save.dat", save);
        folder.Write("stats.json", c.text);
        // The capture has to stand before Load runs, or the error line would be missed.
        engine::LogCapture log;
        // One bad value discards the whole record: nothing is mended or kept from the rest of the
        // file.
        EXPECT_EQ(PlayerStats::Load(folder / "stats.json"), PlayerStats());
        const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
        // A bad file gives exactly one error line, with the reason in brackets.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("(" + c.reason + ")"), std::string::npos) << errors[0];
        // The file is kept aside as it was; the save file is untouched.
        EXPECT_FALSE(std::filesystem::exists(folder / "stats.json"));
        EXPECT_EQ(ReadAll(folder / "stats.json.corrupt"), c.text);
        EXPECT_EQ(ReadAll(folder / "save.dat"), save);
    }
}

// The first Load moves the file away, so the second Write makes a new one. Its copy gets the
// suffix .2 because the plain .corrupt name is already taken.
TEST(PlayerStatsFile, ASecondBadFileDoesNotReplaceTheFirstCopy) {
    TempFolder folder;
    folder.Write("stats.json", "first");
    engine::LogCapture log;
    PlayerStats::Load(folder / "stats.json");
    folder.Write("stats.json", "second");
    PlayerStats::Load(folder / "stats.json");
    EXPECT_EQ(ReadAll(folder / "stats.json.corrupt"), "first");
    EXPECT_EQ(ReadAll(folder / "stats.json.corrupt.2"), "second");
}

// Save reports failure through its result and the error text. The directory has a child so that
// the last check can tell whether the failed write cleared anything at that path.
TEST(PlayerStatsFile, AFailedWriteIsReportedAndLeavesWhatStandsThere) {
    TempFolder folder;
    const std::string path = folder / "stats.json";
    // Something that is not a file stands where the stats go: the write must fail.
    std::filesystem::create_directories(path + "/blocked");
    std::string error;
    EXPECT_FALSE(SampleStats().Save(path, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(path + "/blocked"));
}

}  // namespace
}  // namespace coretest
