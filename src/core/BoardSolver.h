#pragma once
// BoardSolver: decides whether a board's free letter cells can be split exactly into a list of words,
// each laid as a chain of cells in which every cell touches the previous one (8 neighbours) and holds
// the word's next letter, the chains together using every free cell once. It serves the letter
// board's check that a trace leaves the level solvable, the check of a resumed play state, the hint's
// tile, the scripted player and the UI dump's solution paths, and the board tool's checker.
//
// The search is iterative (an explicit stack, never deeper recursion than one frame) so that any
// board size is safe. It places the most constrained word first (the word with the fewest chains on
// the free cells), prunes on letter counts and on the connected pieces of the free cells (each piece
// must be the size of some set of the remaining words), and remembers states already proven dead.
// A step budget bounds the work; when it runs out the answer is GaveUp, never a guess.
//
// One object keeps its scratch buffers between calls; it is not thread-safe (use one per thread).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace QuillmoorGames::WordGame {

class BoardSolver {
  public:
    enum class Result { Solved, Impossible, GaveUp };

    // Enough for every shipped board many thousand times over; a few milliseconds at most.
    static constexpr int64_t kDefaultBudget = 2'000'000;
    // Larger boards are not searched (GaveUp): the masks would outgrow any sensible memory.
    static constexpr int64_t kMaxCells = 4096;

    // `letters`: n x n cells, row-major; u'\0' marks a cell no word may use (empty or already found).
    // `words`: each must be laid exactly once. On Solved, `paths` (when given) receives one cell list
    // per word, in `words` order. Malformed input (n < 1, a letter count that is not n x n) is
    // Impossible.
    Result Solve(int32_t n, const std::vector<char16_t>& letters, const std::vector<std::u16string>& words,
                 std::vector<std::vector<int32_t>>* paths = nullptr, int64_t budget = kDefaultBudget);

    // The release rule of the letter board, the one home of "ANOTHER PATH": tracing `word` along
    // `chain` (cell indexes) on `letters` is taken unless the cells left cannot be split into the other
    // unfound words. `unfound` lists the words not found yet, `word` among them (every entry of it is
    // booked when it is found). A search that runs out of budget takes the trace: a player is never
    // refused on a guess.
    bool TakesTrace(int32_t n, std::vector<char16_t> letters, const std::vector<std::u16string>& unfound,
                    const std::u16string& word, const std::vector<int32_t>& chain,
                    int64_t budget = kDefaultBudget);

    // Every chain of 8-adjacent distinct cells spelling `word` on `letters`, at most `cap` of them, in
    // a fixed order (by first cell, then by neighbour order).
    static std::vector<std::vector<int32_t>> Chains(int32_t n, const std::vector<char16_t>& letters,
                                                    const std::u16string& word, size_t cap = 100000);

    // Steps the last Solve spent (chain extensions and placements tried).
    int64_t StepsUsed() const { return steps_; }

  private:
    struct Frame {
        size_t state;  // offset of the node's free-cell mask and word mask in states_
        int32_t word;  // the word this node branches on
        size_t first;  // its placements: [first, end) in placements_
        size_t end;
        size_t next;       // next placement to try
        size_t masksMark;  // sizes of the arenas when the node was made, restored when it is left
        size_t pathsMark;
    };
    struct Placement {
        size_t mask;  // offset in masks_ (cellWords_ words)
        size_t path;  // offset in pathCells_ (the word's length)
    };

    bool Prepare(int32_t n, const std::vector<char16_t>& letters, const std::vector<std::u16string>& words);
    // Chooses the word with the fewest chains on the node's free cells and lays its chains out as
    // the node's placements. False when some word has none (the node is dead) or the budget ran out.
    bool Expand(Frame& frame);
    // Counts the chains of `word` on `freeMask` (and lays them out as placements with `store`); -1 as
    // soon as more than `cap` exist or the budget runs out.
    int64_t EnumerateChains(int32_t word, const uint64_t* freeMask, int64_t cap, bool store);
    // Every connected piece of free cells has the size of some set of the remaining words.
    bool PiecesFit(const uint64_t* freeMask, const uint64_t* wordMask);
    std::string StateKey(const uint64_t* state) const;
    size_t PushState();
    bool OutOfBudget() const { return steps_ > budget_; }

    int32_t n_ = 0;
    int32_t cells_ = 0;
    size_t cellWords_ = 0;  // 64-bit words per cell mask
    size_t wordWords_ = 0;  // 64-bit words per word mask
    std::vector<char16_t> letters_;
    std::vector<std::u16string> words_;
    std::vector<int32_t> neighbours_;  // 8 per cell, -1 padded
    int64_t budget_ = 0;
    int64_t steps_ = 0;

    std::vector<uint64_t> states_;  // per frame: free-cell mask, then word mask
    std::vector<Frame> stack_;
    std::vector<Placement> placements_;
    std::vector<uint64_t> masks_;
    std::vector<int32_t> pathCells_;
    std::unordered_set<std::string> dead_;

    // Scratch for chain enumeration and the piece check.
    std::vector<int32_t> chainCells_;
    std::vector<int32_t> chainNext_;
    std::vector<uint64_t> chainMask_;
    std::vector<uint64_t> seen_;
    std::vector<int32_t> queue_;
    std::vector<uint64_t> sums_;
};

}  // namespace QuillmoorGames::WordGame
