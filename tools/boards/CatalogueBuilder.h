#pragma once
// CatalogueBuilder: makes the board file of every catalogue level that is missing or stale (its file
// is not a valid board of the level's current words, or misses the level's board targets), running
// several generator jobs at once, and records the seed of each board it writes. A level whose words
// still match its recorded seed is regenerated from that seed, which reproduces the recorded board.
//
// Seed choice: a level's candidates are the boards of its seed sequence (the first seed, then the
// sequence BoardSearch::AttemptSeeds draws from it); each is measured (BoardRules) and one that meets
// the level's targets (no screened line, few refused first traces) is written, with its seed
// recorded, so a rebuild gives it again at once. Among the boards that meet the targets, a category level
// takes the easiest whose difficulty score is no lower than the two levels before it (else the hardest),
// so the category's ramp rises; the levels of a category are therefore built in order. The generator's
// boards per seed are unchanged.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ContentLists.h"
#include "SceneCatalogue.h"

namespace QuillmoorGames::WordGame {

class CatalogueBuilder {
  public:
    // The tool's default step budget per attempt: most boards finish in their first attempt, and a slow
    // seed is left after a few milliseconds.
    static constexpr int64_t kDefaultRestartSteps = 1000;
    // Boards of a level's seed sequence looked at before the nearest to its targets is taken (and
    // reported as failing them).
    static constexpr int32_t kDefaultCandidates = 10000;
    // Boards that meet a level's targets looked at for the ramp: the easiest of them that scores no
    // lower than the two levels before it is taken (at once when it refuses no first trace).
    static constexpr int32_t kRampCandidates = 24;

    struct Options {
        std::string outDir;
        std::string seedsPath;
        int32_t jobs = 1;
        // Without a step budget: search time per fresh seed (0: one seed, no restarts). It also bounds how
        // long a recorded plain seed may run before fresh seeds are tried.
        int64_t restartMs = 100;
        int64_t restartSteps = kDefaultRestartSteps;  // step budget per attempt; 0 = no step budget
        int64_t timeoutMs = 0;                        // per board, 0 = none
        std::optional<uint32_t> seed;                 // seeds the source of fresh seeds
        bool force = false;                           // rebuild boards that are up to date
        bool fresh = false;                           // ignore recorded seeds
        const ContentLists* lists = nullptr;          // screened words; none: lines are not screened
        bool chooseBoards = true;                     // take only boards that meet the level's targets
        int32_t candidates = kDefaultCandidates;
    };

    struct Outcome {
        std::string id;
        bool ok = false;
        bool reproduced = false;    // made from the recorded seed
        int32_t seed = 0;           // what the record holds: the first seed with a step budget
        int32_t attempts = 1;       // attempts of the step budget
        int32_t candidates = 1;     // boards of the seed sequence looked at
        int32_t sequenceStart = 0;  // the seed the sequence starts at, when more than one board was looked at
        int64_t milliseconds = 0;
        std::string error;
    };

    struct Progress {
        size_t done = 0;  // finished, successfully or not
        size_t failed = 0;
        size_t toBuild = 0;
        size_t running = 0;
        int64_t elapsedMs = 0;
    };

    struct Summary {
        size_t levels = 0;
        size_t upToDate = 0;
        size_t built = 0;
        size_t failed = 0;
        int64_t elapsedMs = 0;
        std::vector<std::string> notes;   // stray files and similar, not failures
        std::vector<std::string> errors;  // set-up problems (unwritable folder, bad seed record)
    };

    std::function<void(const Outcome&)> onFinished;
    std::function<void(const Progress&)> onProgress;  // about ten times a second

    Summary Build(const SceneCatalogue& catalogue, const Options& options);
};

}  // namespace QuillmoorGames::WordGame
