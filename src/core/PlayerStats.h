#pragma once
// PlayerStats: how the player is doing, beside the progress the save file keeps: daily puzzles
// solved and the daily streak, hints spent, words found, the time and hints of every level being
// played, each category's totals and the last daily result (what SHARE sends). A plain record with
// the streak rules and its own file, "stats.json" beside save.dat: never inside the save, so the
// save's format stays as it is. The file is replaced whole and atomically on every change and read
// with the save's care: a file that cannot be used is moved aside (stats.json.corrupt, then .2, ...)
// and the stats start over; the save file is never touched.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace QuillmoorGames::WordGame {

struct PlayerStats {
    // What a word's mark says, one character per word of a board, in board order.
    static constexpr char kUnfound = '.';
    static constexpr char kUnfoundAfterAnotherPath = 'o';  // not found yet, but refused once
    static constexpr char kClean = 'G';                    // found without help
    static constexpr char kAfterAnotherPath = 'O';         // found after an "ANOTHER PATH"
    static constexpr char kHinted = 'Y';                   // found with hinted letters in it

    // The level being played (kept until it is completed).
    struct Attempt {
        double seconds = 0;  // play time on the game screen
        int32_t hints = 0;
        int32_t anotherPaths = 0;
        std::string marks;  // one per word, see above
        bool operator==(const Attempt&) const = default;
    };
    // A category's first completions added up.
    struct Totals {
        double seconds = 0;
        int32_t hints = 0;
        int32_t levels = 0;
        bool operator==(const Totals&) const = default;
    };
    // The last daily puzzle solved.
    struct DailyResult {
        std::string day;  // yyyyMMdd, local
        double seconds = 0;
        int32_t hints = 0;
        int32_t anotherPaths = 0;
        std::string marks;
        int32_t streak = 0;  // the streak this solve reached
        bool operator==(const DailyResult&) const = default;
    };

    int32_t dailySolved = 0;
    int32_t currentStreak = 0;  // consecutive local days with a daily solved, up to lastDailyDay
    int32_t bestStreak = 0;
    std::string lastDailyDay;  // yyyyMMdd of the last day counted; empty: none yet
    int64_t hintsSpent = 0;
    int64_t wordsFound = 0;
    std::map<std::string, Attempt> attempts;   // by board id
    std::map<std::string, Totals> categories;  // by category name
    std::optional<DailyResult> lastDaily;

    bool operator==(const PlayerStats&) const = default;

    // --- the streak, on local days ---
    // Counts a daily solved on `today`: the day after the last one counted carries the streak on, a
    // later day starts it again at 1, the same day adds nothing, and an earlier day (the clock was
    // put back) leaves the streak and its day as they are. Returns the streak reached.
    int32_t CountDailySolved(engine::DateTime today);
    // The streak as it stands on `today`: 0 once a whole day has passed without a daily; a clock put
    // back does not break it.
    int32_t StreakOn(engine::DateTime today) const;

    // --- the file ---
    static constexpr const char* kFileName = "stats.json";
    static constexpr size_t kMaxFileBytes = 512 * 1024;  // far more than any real file; not read past
    static constexpr size_t kMaxEntries = 4096;          // attempts, and categories
    static constexpr int64_t kMaxCount = 1000000000;
    static constexpr double kMaxSeconds = 1e9;

    std::string ToJson() const;
    // The record a file's text holds; none, with the reason, for anything it does not accept.
    static std::optional<PlayerStats> FromJson(const std::string& text, std::string& error);
    // <folder>/stats.json
    static std::string PathIn(const std::string& folder);
    // Reads the file at `path`. A missing file gives fresh stats. One that cannot be used (too large,
    // unreadable, not the format) is moved aside with an error line and fresh stats are returned.
    static PlayerStats Load(const std::string& path);
    // Replaces the file atomically; false with the reason, the old file kept, when it cannot.
    bool Save(const std::string& path, std::string* error) const;
};

}  // namespace QuillmoorGames::WordGame
