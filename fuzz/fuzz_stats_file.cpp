// The stats file (stats.json beside save.dat): its contents are arbitrary bytes; the game's stats
// are loaded from it, a daily puzzle is counted on a few days, and the record is written back.
//
// Properties: loading never throws; a file that is not accepted is moved aside with its bytes
// intact and the stats start fresh; an accepted record keeps its best streak at or above its
// current one through every count (a clock put back included), and what is written reads back as
// the same record.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/PlayerStats.h"
#include "engine/Files.h"

using fuzzsupport::Escaped;
using QuillmoorGames::WordGame::PlayerStats;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const std::filesystem::path folder = fuzzsupport::ScratchFolder() / "stats";
    static const std::string path = PlayerStats::PathIn(folder.string());
    std::filesystem::create_directories(folder);
    fuzzsupport::EmptyFolder(folder);
    fuzzsupport::WriteFile(path, text);

    std::string reason;
    const std::optional<PlayerStats> parsed = PlayerStats::FromJson(text, reason);
    PlayerStats stats = PlayerStats::Load(path);
    if (!parsed) {
        FUZZ_CHECK(!reason.empty(), "a refused file gave no reason: " + Escaped(text));
        FUZZ_CHECK(stats == PlayerStats(), "a refused file did not start the stats over");
        FUZZ_CHECK(!engine::FileExists(path), "a refused file was left in place");
        std::optional<std::string> aside = engine::ReadTextFile(path + ".corrupt");
        FUZZ_CHECK(aside && *aside == text, "a refused file was not kept intact: " + Escaped(text));
        return 0;
    }
    FUZZ_CHECK(stats == *parsed, "loading and reading the same text disagree: " + Escaped(text));
    FUZZ_CHECK(engine::FileExists(path) && !engine::FileExists(path + ".corrupt"),
               "an accepted file was moved aside");
    // Days around the file's own last day, and one put back before it.
    const engine::DateTime base = engine::DateTime::FromParts(2025, 3, 10, 12);
    for (int offset : {0, 1, 1, 3, -20, 4}) {
        stats.CountDailySolved(base.AddDays(offset));
        FUZZ_CHECK(stats.bestStreak >= stats.currentStreak, "the best streak fell below the current one");
        FUZZ_CHECK(stats.StreakOn(base.AddDays(offset)) <= stats.currentStreak,
                   "a shown streak past the current");
    }
    std::string error;
    FUZZ_CHECK(stats.Save(path, &error), "the stats could not be written: " + error);
    const std::optional<PlayerStats> again = PlayerStats::FromJson(stats.ToJson(), reason);
    FUZZ_CHECK(again && *again == stats, "the written stats do not read back the same: " + reason);
    return 0;
}
