#pragma once
// BoardSearch: the worker's depth-first backtracking search that turns a word list into a board. It
// chooses the extra cells of the square, lays the first word of a list as a chain of 8-adjacent cells,
// partitions the cells left into regions, fits the remaining words to the regions by length and lays
// each region's words the same way. All random choices come from the board's `rand`, in a fixed order,
// so a seed gives the same board everywhere.
//
// An instance keeps every buffer the search needs and reuses it between steps and between boards; it
// is used by one thread at a time. The stop flag (if given) is polled at every placement step and
// every region combination: once it is set the search unwinds returning false without further draws.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/WordBoard.h"
#include "generator/RegionPartition.h"
#include "generator/WordRegionFitter.h"

namespace QuillmoorGames::WordGame {

class BoardSearch {
  public:
    explicit BoardSearch(const std::atomic<bool>* stop = nullptr);
    ~BoardSearch();
    BoardSearch(const BoardSearch&) = delete;
    BoardSearch& operator=(const BoardSearch&) = delete;

    // Gives up (as if stopped) once the board's stopwatch reaches `ms`; for callers without a second
    // thread, such as benchmarks. Negative: never.
    void SetTimeLimit(int64_t ms) { timeLimit_ = ms; }
    // True when the last search ended because of the stop flag or the time limit.
    bool WasStopped() const { return stopped_; }

    // The job body: sizes the board for `board.words`, marks the top-left square used, runs the stopwatch
    // over the search and returns DoneSuccess or DoneFailed. It writes `boardState` only to ask for a
    // restart (Restart) once `restartTime` has passed; publishing the result is the caller's job.
    // Creates `board.rand` from `randSeed` when the board has none.
    WordBoard::BoardState Run(WordBoard& board);

    // Chooses `extraTilesToPick` cells of the last row, then of the last column (never the corner), and
    // places `words`; true when the board is complete.
    bool CompleteBoard(WordBoard& board, int32_t extraTilesToPick, const std::vector<std::u16string>& words);
    // Lays words[0] from `letterIndex` on (after `lastPlacedIndex`, -1 for none) within `validIndexes`,
    // then the remaining words. On false, `used` and `hasLetter` are as they were at the call.
    bool PlaceLetters(WordBoard& board, std::span<const int32_t> validIndexes,
                      const std::vector<std::u16string>& words, int32_t letterIndex, int32_t lastPlacedIndex);
    // Free cells where the next letter may go: every free cell of `validIndexes` in list order when
    // `fromTile` is -1, else its free 8-neighbours inside `validIndexes` in row-major order.
    static std::vector<int32_t> GetPossibleLetterPositions(const WordBoard& board,
                                                           std::span<const int32_t> validIndexes,
                                                           int32_t fromTile);
    // Places words[1] onwards into the free cells reachable from `validIndexes`. On false the tiles are
    // exactly as they were at the call.
    bool FillRestOfWords(WordBoard& board, std::span<const int32_t> validIndexes,
                         const std::vector<std::u16string>& words);

  private:
    struct ValidSet {
        std::span<const int32_t> list;
        const uint8_t* member;  // one entry per tile
    };
    using WordList = std::span<const std::u16string_view>;
    struct Level;

    bool CompleteBoardImpl(WordBoard& board, int32_t extraTilesToPick, WordList words);
    bool PlaceLettersImpl(WordBoard& board, const ValidSet& valid, WordList words, int32_t letterIndex,
                          int32_t lastPlacedIndex, size_t depth);
    bool FillRestOfWordsImpl(WordBoard& board, const ValidSet& valid, WordList words, size_t depth);
    void AppendCandidates(const WordBoard& board, const ValidSet& valid, int32_t fromTile);
    bool ShouldStop(WordBoard& board);
    Level& LevelAt(size_t depth);
    engine::SeededRandom& Rand(WordBoard& board);
    void PrepareWords(const std::vector<std::u16string>& words);
    ValidSet PrepareValid(const WordBoard& board, std::span<const int32_t> validIndexes);

    const std::atomic<bool>* stop_;
    int64_t timeLimit_ = -1;
    bool stopped_ = false;
    bool restartAsked_ = false;
    static constexpr int32_t kStepsPerClockRead = 32;
    int32_t clockCountdown_ = 0;  // steps left before the clock is read again; the first step reads it

    std::vector<int32_t> candidates_;  // a stack of candidate lists, one segment per open step
    std::vector<int32_t> lineBuffer_;  // bottom and right candidates of CompleteBoard, also a stack
    std::vector<std::u16string_view> topWords_;
    std::vector<int32_t> allIndexes_;
    std::vector<uint8_t> topMember_;
    std::vector<std::unique_ptr<Level>> levels_;
};

}  // namespace QuillmoorGames::WordGame
