/*
 * Splits a letter board exactly into a word list by depth-first search with backtracking. Solve
 * lets Prepare check the input and build the neighbour table, then walks an explicit stack on
 * which each frame has one word chosen by Expand and tries that word's chains in turn.
 * EnumerateChains finds the chains, and PiecesFit discards states whose free cells cannot be
 * filled. States, placements, masks and paths sit in shared vectors addressed by offset and cut
 * back in stack order, so a pointer into one lasts only until that vector grows. TakesTrace gets
 * its answer from Solve, while Chains is a separate static search with its own buffers.
 */
#include "core/BoardSolver.h"

#include <algorithm>
#include <numeric>

namespace QuillmoorGames::WordGame {
namespace {

// The index splits into a 64-bit word (i >> 6) and a bit within it (i & 63): cell 70 is bit 6 of
// word 1. The caller keeps i non-negative and inside the mask.
bool Bit(const uint64_t* mask, int32_t i) {
    return (mask[size_t(i) >> 6] >> (unsigned(i) & 63)) & 1;
}
void SetBit(uint64_t* mask, int32_t i) {
    mask[size_t(i) >> 6] |= uint64_t(1) << (unsigned(i) & 63);
}
void ClearBit(uint64_t* mask, int32_t i) {
    mask[size_t(i) >> 6] &= ~(uint64_t(1) << (unsigned(i) & 63));
}

// bits |= bits << shift, over the whole vector (high words first, so every read is of old bits).
void ShiftOr(std::vector<uint64_t>& bits, size_t shift) {
    // A shift of 70 gives q = 1 and r = 6: each word takes the word one below moved up 6 bits,
    // plus the top 6 bits of the word two below.
    const size_t q = shift / 64, r = shift % 64;
    for (size_t i = bits.size(); i-- > q;) {
        uint64_t v = bits[i - q] << r;
        // With r = 0 the right shift would be by 64, which is undefined for a 64-bit value, so
        // whole-word shifts skip the carry.
        if (r && i >= q + 1) v |= bits[i - q - 1] >> (64 - r);
        bits[i] |= v;
    }
}

// Chains are searched up to this many per word before the search looks at the next word; raised
// sixteenfold while every word has more.
constexpr int64_t kFirstChainCap = 256;

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Set-up

bool BoardSolver::Prepare(int32_t n, const std::vector<char16_t>& letters,
                          const std::vector<std::u16string>& words) {
    n_ = n;
    cells_ = n * n;
    cellWords_ = (size_t(cells_) + 63) / 64;
    // At least one word, so a state has a word mask even when the list is empty.
    wordWords_ = std::max<size_t>(1, (words.size() + 63) / 64);
    letters_ = letters;
    words_ = words;

    // The words must use exactly the free cells' letters: no search can mend a count that differs.
    std::vector<char16_t> free, used;
    for (char16_t c : letters_)
        if (c) free.push_back(c);
    for (const std::u16string& w : words_) used.insert(used.end(), w.begin(), w.end());
    // Comparing the sizes first spares the two sorts when the totals already differ.
    if (free.size() != used.size()) return false;
    std::sort(free.begin(), free.end());
    std::sort(used.begin(), used.end());
    if (free != used) return false;

    // Neighbours are packed to the front of a cell's eight slots. A corner cell on a board of 2 x
    // 2 or more fills slots 0 to 2 and leaves -1 in the other five, so readers may stop at the
    // first -1.
    neighbours_.assign(size_t(cells_) * 8, -1);
    for (int32_t cell = 0; cell < cells_; ++cell) {
        const int32_t row = cell / n, column = cell % n;
        int32_t k = 0;
        for (int32_t r = row - 1; r <= row + 1; ++r)
            for (int32_t c = column - 1; c <= column + 1; ++c)
                if (r >= 0 && r < n && c >= 0 && c < n && (r != row || c != column))
                    neighbours_[size_t(cell) * 8 + size_t(k++)] = r * n + c;
    }
    states_.clear();
    stack_.clear();
    placements_.clear();
    masks_.clear();
    pathCells_.clear();
    dead_.clear();
    return true;
}

// Hands back an offset rather than a pointer because the resize may move states_. The new state is
// all zero: no free cells and no words until the caller fills it.
size_t BoardSolver::PushState() {
    const size_t at = states_.size();
    states_.resize(at + cellWords_ + wordWords_, 0);
    return at;
}

// The raw bytes of both masks form the key, so it depends only on which cells and words are left,
// not on how they were reached. Placing the same words in another order, or along another path
// over the same cells, meets the same dead_ entry.
std::string BoardSolver::StateKey(const uint64_t* state) const {
    return std::string(reinterpret_cast<const char*>(state), (cellWords_ + wordWords_) * sizeof(uint64_t));
}

// ---------------------------------------------------------------------------------------------------
// The search

// The solver's search in one loop over an explicit stack (about 80 lines): its state is the stack,
// so the loop stays whole.
BoardSolver::Result BoardSolver::Solve(int32_t n, const std::vector<char16_t>& letters,
                                       const std::vector<std::u16string>& words,
                                       std::vector<std::vector<int32_t>>* paths, int64_t budget) {
    steps_ = 0;
    budget_ = budget;
    if (paths) paths->clear();
    // The product is taken in 64 bits so a large n cannot overflow. n = 64 gives 4096 cells and is
    // searched; n = 65 gives 4225 and gives up before any mask is built.
    if (n < 1 || int64_t(n) * n > kMaxCells) return n < 1 ? Result::Impossible : Result::GaveUp;
    if (letters.size() != size_t(n) * size_t(n)) return Result::Impossible;
    if (!Prepare(n, letters, words)) return Result::Impossible;

    const size_t root = PushState();
    for (int32_t cell = 0; cell < cells_; ++cell)
        if (letters_[size_t(cell)]) SetBit(&states_[root], cell);
    bool anyWord = false;
    for (size_t w = 0; w < words_.size(); ++w) {
        if (words_[w].empty()) continue;  // laid with an empty path
        SetBit(&states_[root + cellWords_], int32_t(w));
        anyWord = true;
    }
    std::vector<std::vector<int32_t>> found(words_.size());
    auto finish = [&] {
        if (paths) *paths = std::move(found);
        return Result::Solved;
    };
    // The letter counts match, so with no word left no free cell is left either.
    if (!anyWord) return finish();
    if (!PiecesFit(&states_[root], &states_[root + cellWords_])) return Result::Impossible;

    Frame top{root, -1, 0, 0, 0, 0, 0};
    // Expand returns false both for a dead node and for a spent budget; only OutOfBudget tells a
    // proof from an unfinished search.
    if (!Expand(top)) return OutOfBudget() ? Result::GaveUp : Result::Impossible;
    stack_.push_back(top);

    while (!stack_.empty()) {
        Frame& frame = stack_.back();
        // Frames above this one are gone by now, so everything past its marks belongs to it and
        // can be cut off. The key must be read before states_ shrinks, and the frame popped last
        // because its marks are still in use.
        if (frame.next == frame.end) {
            // Every placement of the node's word failed: the node's state is dead wherever it recurs.
            dead_.insert(StateKey(&states_[frame.state]));
            placements_.resize(frame.first);
            masks_.resize(frame.masksMark);
            pathCells_.resize(frame.pathsMark);
            states_.resize(frame.state);
            stack_.pop_back();
            continue;
        }
        if (++steps_ > budget_) return Result::GaveUp;
        // Copied by value, since Expand may grow placements_ further down. The increment leaves
        // next - 1 pointing at the placement being tried, which is how the solution is read back.
        const Placement placement = placements_[frame.next++];
        const int32_t word = frame.word;
        // Kept as an offset because PushState on the following step may move states_.
        const size_t parent = frame.state;

        const size_t child = PushState();  // `frame` stays valid: stack_ is not touched here
        bool wordsLeft = false;
        for (size_t i = 0; i < cellWords_; ++i)
            states_[child + i] = states_[parent + i] & ~masks_[placement.mask + i];
        for (size_t i = 0; i < wordWords_; ++i) {
            states_[child + cellWords_ + i] = states_[parent + cellWords_ + i];
            if (size_t(word) / 64 == i) states_[child + cellWords_ + i] &= ~(uint64_t(1) << (word & 63));
            wordsLeft = wordsLeft || states_[child + cellWords_ + i] != 0;
        }

        if (!wordsLeft) {
            // Each frame on the stack holds one placed word, and its current choice is
            // placements_[next - 1]. Words that were empty have no frame and keep their empty
            // path.
            for (const Frame& f : stack_) {
                const Placement& p = placements_[f.next - 1];
                const size_t length = words_[size_t(f.word)].size();
                found[size_t(f.word)].assign(pathCells_.begin() + long(p.path),
                                             pathCells_.begin() + long(p.path + length));
            }
            return finish();
        }

        const std::string key = StateKey(&states_[child]);
        // The child is the last entry of states_, so shrinking to its offset removes just that
        // state. The cheap lookup runs before the flood fill.
        if (dead_.count(key) || !PiecesFit(&states_[child], &states_[child + cellWords_])) {
            states_.resize(child);
            continue;
        }
        Frame next{child, -1, placements_.size(), 0, 0, masks_.size(), pathCells_.size()};
        // A dead node is rejected while chains are only being counted, before any are stored, so
        // only states_ needs cutting back. The budget test comes before the insert: a search cut
        // short proves nothing and must not mark the state dead.
        if (!Expand(next)) {
            if (OutOfBudget()) return Result::GaveUp;
            dead_.insert(key);
            states_.resize(child);
            continue;
        }
        // This may move stack_, so `frame` must not be used after it.
        stack_.push_back(next);
    }
    return Result::Impossible;
}

// Needs at least one word in the node's mask, otherwise the cap loop would find no best word and
// not end; Solve returns before expanding a state without words. The two pointers stay good
// because nothing here grows states_.
bool BoardSolver::Expand(Frame& frame) {
    const uint64_t* free = &states_[frame.state];
    const uint64_t* wordMask = free + cellWords_;
    // Longer words first: they usually have the fewest chains, which sets a low bar early.
    std::vector<int32_t> order;
    for (int32_t w = 0; w < int32_t(words_.size()); ++w)
        if (Bit(wordMask, w)) order.push_back(w);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return words_[size_t(a)].size() > words_[size_t(b)].size();
    });

    int32_t best = -1;
    int64_t bestCount = 0;
    for (int64_t cap = kFirstChainCap; best < 0; cap *= 16) {
        for (int32_t w : order) {
            // Once a best word is known, another must have strictly fewer chains to replace it.
            // With counts 300, 40, 12 and 60 the first exceeds 256 and is passed over, 40 becomes
            // best, 12 beats the limit of 39, and 60 is abandoned at its twelfth chain.
            const int64_t limit = best < 0 ? cap : bestCount - 1;
            const int64_t count = EnumerateChains(w, free, limit, false);
            // Tested before the count, because -1 stands for both too many chains and a spent
            // budget.
            if (OutOfBudget()) return false;
            if (count == 0) return false;
            if (count < 0) continue;
            best = w;
            bestCount = count;
            if (bestCount == 1) break;
        }
    }
    frame.word = best;
    frame.first = placements_.size();
    frame.masksMark = masks_.size();
    frame.pathsMark = pathCells_.size();
    // A second pass stores only the winner's chains, so the arenas are not filled with those of
    // rejected words. The free cells are unchanged, so it finds bestCount chains again and stays
    // within the cap.
    EnumerateChains(best, free, bestCount, true);
    if (OutOfBudget()) return false;
    frame.end = placements_.size();
    frame.next = frame.first;
    return frame.end > frame.first;
}

// Backtracks over position k without recursion. chainNext_[0] is the next board cell to try as a
// start, while chainNext_[k] for later positions is the next neighbour slot, 0 to 7, of the cell
// before. chainMask_ holds the cells of positions below k. The word must not be empty.
int64_t BoardSolver::EnumerateChains(int32_t word, const uint64_t* free, int64_t cap, bool store) {
    const std::u16string& letters = words_[size_t(word)];
    const int32_t length = int32_t(letters.size());
    chainCells_.assign(size_t(length), -1);
    chainNext_.assign(size_t(length), 0);
    chainMask_.assign(cellWords_, 0);
    int64_t count = 0;
    int32_t k = 0;
    while (k >= 0) {
        if (++steps_ > budget_) return -1;
        // The next candidate cell for position k of the chain.
        int32_t cell = -1;
        if (k == 0) {
            while (chainNext_[0] < cells_) {
                const int32_t c = chainNext_[0]++;
                if (Bit(free, c) && letters_[size_t(c)] == letters[0]) {
                    cell = c;
                    break;
                }
            }
        } else {
            const int32_t* around = &neighbours_[size_t(chainCells_[size_t(k - 1)]) * 8];
            while (chainNext_[size_t(k)] < 8) {
                const int32_t c = around[chainNext_[size_t(k)]++];
                if (c < 0) {
                    chainNext_[size_t(k)] = 8;
                    break;
                }
                if (Bit(free, c) && !Bit(chainMask_.data(), c) && letters_[size_t(c)] == letters[size_t(k)]) {
                    cell = c;
                    break;
                }
            }
        }
        if (cell < 0) {
            // Stepping back frees the cell of the previous position, which then resumes at its
            // next candidate. Stepping back from position 0 makes k = -1 and ends the search.
            if (--k >= 0) ClearBit(chainMask_.data(), chainCells_[size_t(k)]);
            continue;
        }
        if (k + 1 < length) {
            chainCells_[size_t(k)] = cell;
            SetBit(chainMask_.data(), cell);
            chainNext_[size_t(++k)] = 0;
            continue;
        }
        // A whole chain; the same position is tried with its next candidate afterwards.
        if (++count > cap) return -1;
        if (store) {
            Placement p{masks_.size(), pathCells_.size()};
            masks_.insert(masks_.end(), chainMask_.begin(), chainMask_.end());
            // The last cell was never entered in chainMask_ or chainCells_, so mask and path each
            // get it added here. For a one-letter word it is the whole chain.
            SetBit(&masks_[p.mask], cell);
            pathCells_.insert(pathCells_.end(), chainCells_.begin(), chainCells_.begin() + (length - 1));
            pathCells_.push_back(cell);
            placements_.push_back(p);
        }
    }
    return count;
}

// A necessary test, not a sufficient one, as each piece is judged alone. Words of 3 and 5 letters
// make the sums 0, 3, 5 and 8, so two pieces of 4 fail; words of 1, 2 and 3 letters let three
// pieces of 2 pass, though the 3 fits none.
bool BoardSolver::PiecesFit(const uint64_t* free, const uint64_t* wordMask) {
    // Which piece sizes some set of the remaining words can fill exactly.
    sums_.assign(size_t(cells_) / 64 + 1, 0);
    sums_[0] = 1;
    size_t shortest = size_t(cells_) + 1;
    for (int32_t w = 0; w < int32_t(words_.size()); ++w) {
        if (!Bit(wordMask, w)) continue;
        const size_t length = words_[size_t(w)].size();
        shortest = std::min(shortest, length);
        if (length <= size_t(cells_)) ShiftOr(sums_, length);
    }
    // A chain never leaves the 8-connected piece of free cells it starts in.
    seen_.assign(cellWords_, 0);
    for (int32_t start = 0; start < cells_; ++start) {
        if (!Bit(free, start) || Bit(seen_.data(), start)) continue;
        queue_.clear();
        queue_.push_back(start);
        SetBit(seen_.data(), start);
        // The queue grows while it is read, so it is walked by index. Cells are marked when
        // queued, not when read, so each enters once and the final queue size is the piece size.
        for (size_t head = 0; head < queue_.size(); ++head) {
            const int32_t* around = &neighbours_[size_t(queue_[head]) * 8];
            for (int32_t i = 0; i < 8 && around[i] >= 0; ++i) {
                const int32_t c = around[i];
                if (Bit(free, c) && !Bit(seen_.data(), c)) {
                    SetBit(seen_.data(), c);
                    queue_.push_back(c);
                }
            }
        }
        const size_t size = queue_.size();
        if (size < shortest || !((sums_[size / 64] >> (size % 64)) & 1)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The release rule and chains

bool BoardSolver::TakesTrace(int32_t n, std::vector<char16_t> letters,
                             const std::vector<std::u16string>& unfound, const std::u16string& word,
                             const std::vector<int32_t>& chain, int64_t budget) {
    // `letters` is this call's own copy, so blanking the traced cells leaves the caller's board as
    // it was. Indexes outside the board are skipped.
    for (int32_t cell : chain)
        if (cell >= 0 && size_t(cell) < letters.size()) letters[size_t(cell)] = u'\0';
    std::vector<std::u16string> rest;
    for (const std::u16string& w : unfound)
        if (w != word) rest.push_back(w);
    // Running through Solve also replaces the step count that StepsUsed reports.
    return Solve(n, letters, rest, nullptr, budget) != Result::Impossible;
}

std::vector<std::vector<int32_t>> BoardSolver::Chains(int32_t n, const std::vector<char16_t>& letters,
                                                      const std::u16string& word, size_t cap) {
    std::vector<std::vector<int32_t>> out;
    if (n < 1 || word.empty() || letters.size() != size_t(n) * size_t(n)) return out;
    std::vector<int32_t> path;
    std::vector<bool> used(letters.size(), false);
    // Depth-first over explicit frames: (cell, next neighbour to try).
    std::vector<std::pair<int32_t, int32_t>> stack;
    for (int32_t start = 0; start < n * n && out.size() < cap; ++start) {
        if (letters[size_t(start)] != word[0]) continue;
        path.assign(1, start);
        used[size_t(start)] = true;
        stack.assign(1, {start, 0});
        while (!stack.empty() && out.size() < cap) {
            // A full path is recorded and its last cell released, so the frame below goes on with
            // its next neighbour. Handling this first also keeps word[path.size()] in range below.
            if (path.size() == word.size()) {
                out.push_back(path);
                used[size_t(path.back())] = false;
                path.pop_back();
                stack.pop_back();
                continue;
            }
            // By value: pushing a frame may move the stack.
            const int32_t cell = stack.back().first;
            bool moved = false;
            while (stack.back().second < 9) {
                const int32_t k = stack.back().second++;
                // The nine values of k scan the 3 x 3 block row by row: k = 5 is the same row, one
                // column right, and k = 4 is the cell itself.
                if (k == 4) continue;
                const int32_t row = cell / n + k / 3 - 1, column = cell % n + k % 3 - 1;
                if (row < 0 || row >= n || column < 0 || column >= n) continue;
                const int32_t to = row * n + column;
                if (used[size_t(to)] || letters[size_t(to)] != word[path.size()]) continue;
                used[size_t(to)] = true;
                path.push_back(to);
                stack.push_back({to, 0});
                moved = true;
                break;
            }
            if (!moved) {
                used[size_t(path.back())] = false;
                path.pop_back();
                stack.pop_back();
            }
        }
        for (int32_t cell : path) used[size_t(cell)] = false;
        path.clear();
    }
    return out;
}

}  // namespace QuillmoorGames::WordGame
