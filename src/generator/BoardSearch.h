#pragma once
// BoardSearch: the worker's depth-first backtracking search that turns a word list into a board. It
// chooses the extra cells of the square, lays the first word of a list as a chain of 8-adjacent cells,
// partitions the cells left into regions, fits the remaining words to the regions by length and lays
// each region's words the same way. All random choices come from the job's `rand`, in a fixed order,
// so a seed gives the same board everywhere.
//
// An instance keeps every buffer the search needs and reuses it between steps and between boards; it
// is used by one thread at a time. The stop flag (if given) and the time limit are polled by work done
// (StopMeter): every loop of the search, the partition and the fitting charges its work, so a stop is
// seen within a bounded amount of work whatever the input, and the search then unwinds returning
// false without further draws.
//
// A failure memory (FailureMemory.h) cuts the tail, and a check of the free cells' components
// (ComponentCheck.h) spares partitions that cannot fit; neither changes the board a seed produces.
//
// Files: BoardSearch.cpp the search itself (letter placement, word-to-region fitting, the step
// controls), BoardSearchJob.cpp the job body and its attempts, BoardSearchExtraCells.cpp the choice of
// the extra cells, BoardSearchSteps.cpp the steps on their own.
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/WordBoard.h"
#include "generator/ComponentCheck.h"
#include "generator/GenerationJob.h"
#include "generator/RegionPartition.h"
#include "generator/StopMeter.h"
#include "generator/WordRegionFitter.h"

namespace QuillmoorGames::WordGame {

class FailureMemory;

class BoardSearch {
  public:
    explicit BoardSearch(const std::atomic<bool>* stop = nullptr);
    ~BoardSearch();
    BoardSearch(const BoardSearch&) = delete;
    BoardSearch& operator=(const BoardSearch&) = delete;

    // Gives up (as if stopped) once the job's stopwatch reaches `ms`, read as often as the stop flag;
    // for callers without a second thread, such as benchmarks. Negative: never.
    void SetTimeLimit(int64_t ms) { timeLimit_ = ms; }
    // Gives up (as if stopped) before the placement step that would exceed `steps`; negative: never.
    // Steps are counted as the plain search takes them, subtrees skipped by the failure memory
    // included, so where an attempt ends depends only on seed, words and limit.
    void SetStepLimit(int64_t steps) { stepLimit_ = steps; }
    // True when the last search ended because of the stop flag, the time limit or the step limit.
    bool WasStopped() const { return meter_.Stopped(); }
    // True when the last search ended because of the step limit.
    bool StepLimitReached() const { return stepLimitReached_; }
    // Placement steps of the last search, and how many of them were skipped as remembered failures.
    int64_t Steps() const { return static_cast<int64_t>(steps_); }
    int64_t SkippedSteps() const { return static_cast<int64_t>(skippedSteps_); }

    // The job body: sizes the board for `board.words`, marks the top-left square used, runs the job's
    // stopwatch over the search and returns DoneSuccess or DoneFailed; every draw comes from `job.rand`
    // as it stands. It writes `job.boardState` only to ask for a restart (Restart) once
    // `job.restartTime` has passed; publishing the result is the caller's job.
    WordBoard::BoardState Run(WordBoard& board, GenerationJob& job);
    // The same with a job of its own, seeded with `board.randSeed` and never restarted.
    WordBoard::BoardState Run(WordBoard& board);

    // The job body with the deterministic restart: attempts of at most `restartSteps` placement steps
    // each, the first with `board.randSeed`, each next one with the next seed of AttemptSeeds (the job's
    // source is reseeded for each). On return `board.randSeed` is the seed of the last attempt and
    // `attempts` (when given) their number. Stops like Run on the stop flag and the time limit.
    // `restartSteps` must be positive. `maxAttempts` caps the attempts (then DoneFailed with
    // StepLimitReached()), for tests and benchmarks.
    WordBoard::BoardState RunWithRestartSteps(WordBoard& board, GenerationJob& job, int64_t restartSteps,
                                              int32_t* attempts = nullptr,
                                              int32_t maxAttempts = std::numeric_limits<int32_t>::max());
    // The same with a job of its own.
    WordBoard::BoardState RunWithRestartSteps(WordBoard& board, int64_t restartSteps,
                                              int32_t* attempts = nullptr,
                                              int32_t maxAttempts = std::numeric_limits<int32_t>::max());

    // The seeds of the step-restarted attempts: the first seed itself, then a sequence drawn from it, so
    // (first seed, words, step budget) fixes the board on every machine and under any load.
    class AttemptSeeds {
      public:
        explicit AttemptSeeds(int32_t first);
        // The seed of the next attempt (the first call gives the first seed).
        int32_t Next();

      private:
        int32_t first_;
        bool started_ = false;
        engine::SeededRandom sequence_;
    };

    // The search's steps on their own; each draws from `job.rand` and is timed by its stopwatch.
    //
    // Chooses `extraTilesToPick` cells of the last row, then of the last column (never the corner), and
    // places `words`; true when the board is complete.
    bool CompleteBoard(WordBoard& board, GenerationJob& job, int32_t extraTilesToPick,
                       const std::vector<std::u16string>& words);
    // Lays words[0] from `letterIndex` on (after `lastPlacedIndex`, -1 for none) within `validIndexes`,
    // then the remaining words. On false, `used` and `hasLetter` are as they were at the call.
    bool PlaceLetters(WordBoard& board, GenerationJob& job, std::span<const int32_t> validIndexes,
                      const std::vector<std::u16string>& words, int32_t letterIndex, int32_t lastPlacedIndex);
    // Free cells where the next letter may go: every free cell of `validIndexes` in list order when
    // `fromTile` is -1, else its free 8-neighbours inside `validIndexes` in row-major order.
    static std::vector<int32_t> GetPossibleLetterPositions(const WordBoard& board,
                                                           std::span<const int32_t> validIndexes,
                                                           int32_t fromTile);
    // Places words[1] onwards into the free cells reachable from `validIndexes`. On false the tiles are
    // exactly as they were at the call.
    bool FillRestOfWords(WordBoard& board, GenerationJob& job, std::span<const int32_t> validIndexes,
                         const std::vector<std::u16string>& words);

  private:
    struct ValidSet {
        std::span<const int32_t> list;
        const uint8_t* member;  // one entry per tile
        uint64_t mask = 0;      // the same set as bits, when the failure memory is on
    };
    using WordList = std::span<const std::u16string_view>;
    struct Level;

    bool CompleteBoardImpl(WordBoard& board, int32_t extraTilesToPick, WordList words);
    bool PlaceLettersImpl(WordBoard& board, const ValidSet& valid, WordList words, uint32_t wordsKey,
                          int32_t letterIndex, int32_t lastPlacedIndex, size_t depth);
    bool FillRestOfWordsImpl(WordBoard& board, const ValidSet& valid, WordList words, size_t depth);
    std::optional<bool> PlaceRegionWords(WordBoard& board, Level& level, WordList words, size_t regionCount,
                                         size_t depth);
    void AppendCandidates(const WordBoard& board, const ValidSet& valid, int32_t fromTile);
    bool ShouldStop();
    bool SkipKnownFailure(uint64_t draws, uint64_t steps);
    int32_t Draw(int32_t n);
    Level& LevelAt(size_t depth);
    void PrepareWords(const std::vector<std::u16string>& words);
    ValidSet PrepareValid(const WordBoard& board, std::span<const int32_t> validIndexes);
    void BeginSearch(GenerationJob& job, bool memory, bool keepFailures);
    WordBoard::BoardState RunAttempt(WordBoard& board, GenerationJob& job, bool keepFailures);
    uint32_t WordsKey(WordList words);

    StopMeter meter_;
    GenerationJob* job_ = nullptr;  // the job of the search under way: its source, stopwatch and restart
    int64_t timeLimit_ = -1;
    int64_t stepLimit_ = -1;
    bool stepLimitReached_ = false;
    bool restartAsked_ = false;
    static constexpr int32_t kStepsPerClockRead = 32;
    static constexpr uint64_t kUnitsPerStep =
        16;  // a placement step's own work: checks, a probe, 8 neighbours
    static constexpr uint64_t kDrawsPerUnit = 16;  // skipped draws per unit of work: the skip is vectorised
    static constexpr uint64_t kRememberSteps = 8;
    static constexpr size_t kMaxDepth = 1000;            // nested word lists
    static constexpr size_t kMaxLevelCells = 4'000'000;  // nesting levels x board cells, ~300 MB
    int32_t clockCountdown_ = 0;  // steps before the restart time is read again; the first step reads it

    // Counters of the plain search: random draws, placement steps, and lists laid completely (a failure
    // with no success inside is a pure function of the board's free cells, see FailureMemory).
    uint64_t draws_ = 0;
    uint64_t steps_ = 0;
    uint64_t skippedSteps_ = 0;
    uint64_t successes_ = 0;
    uint64_t pendingDraws_ = 0;  // skipped draws not yet taken from the source
    bool memory_ = false;        // the failure memory is in use for this search
    uint64_t freeMask_ = 0;      // with the memory: bit i set when cell i is used and has no letter
    std::unique_ptr<FailureMemory> failures_;

    std::vector<int32_t> candidates_;  // a stack of candidate lists, one segment per open step
    std::vector<int32_t> lineBuffer_;  // bottom and right candidates of CompleteBoard, also a stack
    std::vector<std::u16string_view> topWords_;
    std::vector<int32_t> allIndexes_;
    std::vector<uint8_t> topMember_;
    std::vector<std::unique_ptr<Level>> levels_;
};

}  // namespace QuillmoorGames::WordGame
