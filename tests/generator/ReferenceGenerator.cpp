/*
 * Packs words into a square board by random search with backtracking, each word a path of cells
 * touching by side or corner. Run sets the shape, CompleteBoard adds border cells, and
 * PlaceLetters lays one word letter by letter. FillRestOfWords then splits the free cells into
 * regions, joins those a diagonal step can link, shares out the remaining words so that each
 * region is filled exactly, and calls PlaceLetters within each. The random source, step counter
 * and limit flag are shared by the whole recursion, so the order of candidates and regions decides
 * which board a seed gives.
 */
#include "ReferenceGenerator.h"

#include <algorithm>
#include <cmath>

#include "generator/WordRegionFitter.h"

namespace QuillmoorGames::WordGame::reference {
namespace {

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// True off the outer ring: on a 4 x 4 board, cells 5, 6, 9 and 10. IsCrossroad needs this before
// it looks at diagonals, which are read without bounds checks.
bool Interior(WordBoard& b, int32_t i) {
    int32_t n = b.size;
    int32_t row = i / n, col = i % n;
    return row != 0 && row != n - 1 && col != 0 && col != n - 1;
}

}  // namespace

// The source is created once and then carries on, so changing randSeed afterwards has no effect
// until `rand` is emplaced again. Callers use the result as an index into a list of n entries.
int32_t ReferenceGenerator::Draw(const WordBoard& b, int32_t n) {
    if (!rand) rand.emplace(uint32_t(b.randSeed));
    return rand->Below(n);
}

WordBoard::BoardState ReferenceGenerator::RunWithRestartSteps(WordBoard& board, int64_t restartSteps,
                                                              int32_t maxAttempts) {
    // The seed sequence, written out: the first seed, then mt19937 seeded with it xor 0x5851F42D.
    engine::SeededRandom sequence(uint32_t(board.randSeed) ^ 0x5851F42Du);
    // A negative value turns the limit off, so the first attempt is also the last.
    stepLimit = restartSteps;
    for (int32_t attempt = 0;; ++attempt) {
        // The winning or last attempt's seed stays in the board.
        if (attempt > 0) board.randSeed = sequence.Below(2147483647);
        rand.emplace(uint32_t(board.randSeed));
        // Run does not reset the counter or the flag itself; without this a new attempt would
        // start with its budget already spent.
        steps = 0;
        limitReached = false;
        const WordBoard::BoardState result = Run(board);
        // A search that failed within its budget is final; only one cut short is tried with
        // another seed. With maxAttempts 3, attempts 0, 1 and 2 run, and the last one's result is
        // returned even if it was cut short.
        if (!limitReached || attempt + 1 >= maxAttempts) return result;
    }
}

// Sizes the board so that used cells equal letters. For 7 letters the root is about 2.65, so lo is
// 2 and n is 3: a 2 x 2 block is used at once and 7 - 4 = 3 cells are left for CompleteBoard. For
// a perfect square lo equals n and nothing is left to pick.
WordBoard::BoardState ReferenceGenerator::Run(WordBoard& board) {
    int32_t total = 0;
    for (auto& w : board.words) total += int32_t(w.size());
    float s = std::sqrt(float(total));
    int32_t lo = int32_t(std::floor(s));
    int32_t n = int32_t(std::ceil(s));
    board.size = n;
    board.wordTiles = std::vector<WordBoard::WordTile>(size_t(n * n));
    for (int32_t r = 0; r < lo; r++)
        for (int32_t c = 0; c < lo; c++) board.wordTiles[r * n + c].used = true;
    // PlaceLetters reads words[0], so an empty list must end here.
    if (board.words.empty()) return WordBoard::BoardState::DoneSuccess;
    return CompleteBoard(board, total - lo * lo, board.words) ? WordBoard::BoardState::DoneSuccess
                                                              : WordBoard::BoardState::DoneFailed;
}

// Picks one border cell per call and recurses for the rest; at zero the shape is complete and the
// letters are tried on it. A failure takes the cell back and draws another.
bool ReferenceGenerator::CompleteBoard(WordBoard& board, int32_t extraTilesToPick,
                                       const std::vector<std::u16string>& words) {
    int32_t n = board.size;
    if (extraTilesToPick == 0) {
        std::vector<int32_t> valid;
        for (int32_t i = 0; i < n * n; i++) valid.push_back(i);
        return PlaceLetters(board, valid, words, 0, -1);
    }
    // The corner (n - 1, n - 1) is in neither list and is never needed: at most n * n - 1 letters
    // reach this point, which leaves at most 2n - 2 cells to pick, just what the two lists hold at
    // first.
    std::vector<int32_t> bottom, right;
    for (int32_t c = 0; c <= n - 2; c++)
        if (!board.wordTiles[(n - 1) * n + c].used) bottom.push_back((n - 1) * n + c);
    for (int32_t r = 0; r <= n - 2; r++)
        if (!board.wordTiles[r * n + (n - 1)].used) right.push_back(r * n + (n - 1));
    int32_t count = int32_t(bottom.size() + right.size());
    // The count is fixed before the lists shrink, so each cell is tried once. The right column is
    // drawn from only when the bottom row has run out.
    for (int32_t k = 0; k < count; k++) {
        int32_t cell;
        if (!bottom.empty()) {
            int32_t j = Draw(board, int32_t(bottom.size()));
            cell = bottom[j];
            bottom.erase(bottom.begin() + j);
        } else {
            int32_t j = Draw(board, int32_t(right.size()));
            cell = right[j];
            right.erase(right.begin() + j);
        }
        board.wordTiles[cell].used = true;
        if (CompleteBoard(board, extraTilesToPick - 1, words)) return true;
        board.wordTiles[cell].used = false;
        if (limitReached) return false;  // the attempt is over; the other orders would only spin
    }
    return false;
}

// Lays words[0] from letterIndex on, within validIndexes; lastPlacedIndex is -1 for a first
// letter, which may go on any free cell of the list. After the last letter it succeeds only if the
// remaining words fit too, so a failure there also backtracks through this word's letters.
bool ReferenceGenerator::PlaceLetters(WordBoard& board, const std::vector<int32_t>& validIndexes,
                                      const std::vector<std::u16string>& words, int32_t letterIndex,
                                      int32_t lastPlacedIndex) {
    const std::u16string& word = words[0];
    if (letterIndex < int32_t(word.size())) {
        if (limitReached) return false;
        // Tested before the step is counted: with a limit of 2, two steps are taken and the third
        // call sets the flag. From then on each call with a letter to place fails at once, which
        // unwinds the search.
        if (stepLimit >= 0 && steps >= stepLimit) {
            limitReached = true;
            return false;
        }
        ++steps;
        std::vector<int32_t> candidates = GetPossibleLetterPositions(board, validIndexes, lastPlacedIndex);
        int32_t n = int32_t(candidates.size());
        if (n == 0) return false;
        for (int32_t k = 0; k < n; k++) {
            int32_t j = Draw(board, int32_t(candidates.size()));
            int32_t cell = candidates[j];
            candidates.erase(candidates.begin() + j);
            board.wordTiles[cell].hasLetter = true;
            board.wordTiles[cell].letter = word[letterIndex];
            if (PlaceLetters(board, validIndexes, words, letterIndex + 1, cell)) return true;
            // Only the flag is cleared; the old letter stays in the cell but counts for nothing
            // while hasLetter is false.
            board.wordTiles[cell].hasLetter = false;
        }
        return false;
    }
    if (words.size() == 1) return true;
    return FillRestOfWords(board, validIndexes, words);
}

// Lists cells in row order. Draw picks by position in this list, so another order would give
// another board from the same seed.
std::vector<int32_t> ReferenceGenerator::GetPossibleLetterPositions(WordBoard& board,
                                                                    const std::vector<int32_t>& validIndexes,
                                                                    int32_t fromTile) {
    std::vector<int32_t> out;
    auto free = [&](int32_t i) { return board.wordTiles[i].used && !board.wordTiles[i].hasLetter; };
    if (fromTile == -1) {
        for (int32_t i : validIndexes)
            if (free(i)) out.push_back(i);
        return out;
    }
    int32_t n = board.size;
    int32_t row = int32_t(std::floor(float(fromTile) / float(n)));
    int32_t col = fromTile % n;
    // The range is clamped to the board, so a corner cell has three neighbours and an inner one
    // eight.
    for (int32_t r = std::max(0, row - 1); r <= std::min(n - 1, row + 1); r++)
        for (int32_t c = std::max(0, col - 1); c <= std::min(n - 1, col + 1); c++) {
            int32_t i = r * n + c;
            if (i != fromTile && free(i) && Contains(validIndexes, i)) out.push_back(i);
        }
    return out;
}

// Places words[1] onwards, words[0] being on the board already. Each way of joining regions is
// tried in turn; the first in which the words fit by length and can all be laid wins.
bool ReferenceGenerator::FillRestOfWords(WordBoard& board, const std::vector<int32_t>& validIndexes,
                                         const std::vector<std::u16string>& words) {
    ResetRegions(board);
    FillRegions(board, validIndexes);
    std::vector<std::unique_ptr<WordBoard>> keep;
    std::vector<WordBoard*> combinations = GetAllBoardRegionCombinations(board, keep);
    for (WordBoard* c : combinations) {
        auto regionTiles = GetRegionIndexes(*c);
        // Each region needs at least one word. The bound uses the whole board's list, not the
        // shorter `words`, so it is only a quick first sieve; the exact fit below turns down the
        // rest.
        if (int64_t(regionTiles.size()) > int64_t(board.words.size()) - 1) continue;
        std::vector<int32_t> regionSizes, regions, wordSizes, wordIndexes;
        std::map<int32_t, std::vector<int32_t>> assignments;
        for (auto& [id, tiles] : regionTiles) {
            regionSizes.push_back(int32_t(tiles.size()));
            regions.push_back(id);
            assignments[id] = {};
        }
        // Indexes are positions in `words`, starting at 1 to skip the word already placed.
        for (int32_t p = 1; p < int32_t(words.size()); p++) {
            wordSizes.push_back(int32_t(words[p].size()));
            wordIndexes.push_back(p);
        }
        // The literal fitting is factorial in the number of words; past ten, use the memoised one (its
        // answers are compared with the literal one's in the fitter's own tests).
        const bool fits =
            wordSizes.size() <= 10
                ? TryFitWordsIntoRegions(regionSizes, wordSizes, regions, wordIndexes, assignments)
                : WordRegionFitter::TryFitWordsIntoRegions(regionSizes, wordSizes, regions, wordIndexes,
                                                           assignments);
        if (!fits) continue;
        // Regions laid before a failing one keep their letters, so the whole tile list is saved to
        // be put back.
        std::vector<WordBoard::WordTile> before = board.wordTiles;
        board.wordTiles = std::vector<WordBoard::WordTile>(c->wordTiles);
        bool all = true;
        // The tile lists were gathered beforehand because a nested FillRestOfWords relabels the
        // board's regions. A region already filled is not laid another way when a later one fails;
        // the next combination is tried instead.
        for (auto& [id, tiles] : regionTiles) {
            std::vector<std::u16string> sub;
            for (int32_t p : assignments[id]) sub.push_back(words[p]);
            if (!PlaceLetters(board, tiles, sub, 0, -1)) {
                board.wordTiles = before;
                all = false;
                break;
            }
        }
        if (all) return true;
    }
    return false;
}

// Fills the last region exactly, then the one before it, trying words in order. True needs both
// lists used up: leftover words or leftover room mean no fit. On failure the size and index lists
// are restored; on success they stay consumed.
bool ReferenceGenerator::TryFitWordsIntoRegions(
    std::vector<int32_t>& regionSizes, std::vector<int32_t>& wordSizes, std::vector<int32_t>& regions,
    std::vector<int32_t>& wordIndexes, std::map<int32_t, std::vector<int32_t>>& wordRegionAssignments) {
    if (regionSizes.empty()) return wordSizes.empty();
    int32_t capacity = regionSizes.back();
    int32_t region = regions.back();
    for (size_t i = 0; i < wordSizes.size(); i++) {
        int32_t ws = wordSizes[i];
        if (ws > capacity) continue;
        int32_t wi = wordIndexes[i];
        regionSizes.back() -= ws;
        bool removed = false;
        if (regionSizes.back() == 0) {
            regionSizes.pop_back();
            regions.pop_back();
            removed = true;
        }
        wordSizes.erase(wordSizes.begin() + i);
        wordIndexes.erase(wordIndexes.begin() + i);
        if (TryFitWordsIntoRegions(regionSizes, wordSizes, regions, wordIndexes, wordRegionAssignments)) {
            // Recorded while unwinding, so the last word chosen comes first: a region of 5 with
            // word 1 of length 2 and word 2 of length 3 gets {2, 1}, and word 2 is laid first.
            wordRegionAssignments[region].push_back(wi);
            return true;
        }
        wordSizes.insert(wordSizes.begin() + i, ws);
        wordIndexes.insert(wordIndexes.begin() + i, wi);
        // A region filled to zero was popped, so its entry must return before the length is added
        // back.
        if (removed) {
            regionSizes.push_back(0);
            regions.push_back(region);
        }
        regionSizes.back() += ws;
    }
    return false;
}

void ReferenceGenerator::ResetRegions(WordBoard& board) {
    for (auto& t : board.wordTiles) {
        t.region = 0;
        t.regionLocked = false;
    }
}

// Numbers start at 1 because 0 marks a cell without a region.
void ReferenceGenerator::FillRegions(WordBoard& board, const std::vector<int32_t>& validIndexes) {
    int32_t next = 1;
    for (int32_t i = 0; i < int32_t(board.wordTiles.size()); i++) {
        if (Contains(validIndexes, i) && IsUnassignedRegion(board, i)) {
            FillRegion(board, i, next);
            next++;
        }
    }
}

// Spreads by side only; diagonal contacts are left to MergeRegions. The cell is labelled before
// the recursion, which keeps it from being entered again.
void ReferenceGenerator::FillRegion(WordBoard& board, int32_t index, int32_t region) {
    int32_t n = board.size;
    board.wordTiles[index].region = region;
    int32_t row = index / n, col = index % n;
    if (row > 0 && IsUnassignedRegion(board, index - n)) FillRegion(board, index - n, region);
    if (row < n - 1 && IsUnassignedRegion(board, index + n)) FillRegion(board, index + n, region);
    if (col > 0 && IsUnassignedRegion(board, index - 1)) FillRegion(board, index - 1, region);
    if (col < n - 1 && IsUnassignedRegion(board, index + 1)) FillRegion(board, index + 1, region);
}

bool ReferenceGenerator::IsUnassignedRegion(WordBoard& board, int32_t i) {
    auto& t = board.wordTiles[i];
    return t.used && !t.hasLetter && t.region == 0;
}

void ReferenceGenerator::MergeRegions(WordBoard& board) {
    int32_t n = board.size;
    for (int32_t i = n + 1; i < n * (n - 1); i++) {
        if (i % n == 0 || i % n == n - 1) continue;
        MergeRegion(board, i);
    }
}

// Returns one diagonal cell for each other unlocked region, not the region numbers. The index must
// be an interior cell.
std::vector<int32_t> ReferenceGenerator::GetCornerRegionIndexes(WordBoard& board, int32_t index) {
    int32_t n = board.size;
    int32_t own = board.wordTiles[index].region;
    std::vector<int32_t> out;
    for (int32_t c : {index - n - 1, index - n + 1, index + n - 1, index + n + 1}) {
        auto& t = board.wordTiles[c];
        if (t.region == 0 || t.region == own || t.regionLocked) continue;
        bool dup = false;
        for (int32_t e : out)
            if (board.wordTiles[e].region == t.region) dup = true;
        if (!dup) out.push_back(c);
    }
    return out;
}

// A crossroad is a cell where joining regions calls for a choice, since a word can use the cell
// only once. Three or more corner regions always make one; two do so only if a side neighbour
// shares the cell's region, giving three parts to link.
bool ReferenceGenerator::IsCrossroad(WordBoard& board, int32_t index) {
    if (!Interior(board, index) || board.wordTiles[index].region == 0) return false;
    auto corners = GetCornerRegionIndexes(board, index);
    if (corners.size() > 2) return true;
    if (corners.size() < 2) return false;
    int32_t n = board.size, own = board.wordTiles[index].region;
    for (int32_t s : {index - 1, index + 1, index + n, index - n})
        if (board.wordTiles[s].region == own) return true;
    return false;
}

// Joins what needs no choice: a single corner region, or two when the cell has no side neighbour
// of its own region. A corner cell that is itself a crossroad is left for
// GetAllBoardRegionCombinations.
void ReferenceGenerator::MergeRegion(WordBoard& board, int32_t i) {
    if (board.wordTiles[i].region == 0 || board.wordTiles[i].regionLocked) return;
    int32_t r = board.wordTiles[i].region;
    auto corners = GetCornerRegionIndexes(board, i);
    int32_t n = board.size;
    if (corners.size() == 1) {
        int32_t c = corners[0];
        if (IsCrossroad(board, c) || board.wordTiles[c].regionLocked) return;
        ConvertRegion(board, board.wordTiles[c].region, r);
    } else if (corners.size() == 2) {
        for (int32_t s : {i - 1, i + 1, i + n, i - n})
            if (board.wordTiles[s].region == r) return;
        if (!IsCrossroad(board, corners[0]) && !board.wordTiles[corners[0]].regionLocked)
            ConvertRegion(board, board.wordTiles[corners[0]].region, r);
        // The first conversion can set off further merges, so the second corner's region is read
        // afresh from its cell.
        if (IsCrossroad(board, corners[1]) || board.wordTiles[corners[1]].regionLocked) return;
        ConvertRegion(board, board.wordTiles[corners[1]].region, r);
    }
}

void ReferenceGenerator::ConvertRegion(WordBoard& board, int32_t fromRegion, int32_t toRegion) {
    std::vector<int32_t> crossroads;
    for (int32_t i = 0; i < int32_t(board.wordTiles.size()); i++) {
        if (board.wordTiles[i].region == fromRegion) {
            // Tested before this cell's label changes. The merges wait until the whole region is
            // relabelled, when a former crossroad may have fewer distinct regions around it and
            // can be joined.
            if (IsCrossroad(board, i)) crossroads.push_back(i);
            board.wordTiles[i].region = toRegion;
        }
    }
    for (int32_t i : crossroads) MergeRegion(board, i);
}

// Locked cells are left out of corner lists, so later merges cannot extend the joined region. With
// equal numbers the call only locks.
void ReferenceGenerator::ConvertRegionForCrossroad(WordBoard& board, int32_t fromRegion, int32_t toRegion) {
    for (auto& t : board.wordTiles)
        if (t.region == fromRegion) {
            t.region = toRegion;
            t.regionLocked = true;
        }
}

int32_t ReferenceGenerator::GetAnyCrossroad(WordBoard& board) {
    int32_t n = board.size;
    for (int32_t i = n + 1; i < n * (n - 1); i++) {
        if (i % n == 0 || i % n == n - 1) continue;
        if (IsCrossroad(board, i)) return i;
    }
    return -1;
}

// Merges `board` in place, then branches at the first crossroad and recurses on a copy per choice.
// Each choice locks at least one more region, so the recursion ends.
std::vector<WordBoard*> ReferenceGenerator::GetAllBoardRegionCombinations(
    WordBoard& board, std::vector<std::unique_ptr<WordBoard>>& keep) {
    MergeRegions(board);
    int32_t x = GetAnyCrossroad(board);
    if (x == -1) return {&board};
    auto corners = GetCornerRegionIndexes(board, x);
    int32_t rx = board.wordTiles[x].region;
    std::vector<WordBoard*> result;
    auto append = [&](WordBoard& b) {
        auto more = GetAllBoardRegionCombinations(b, keep);
        result.insert(result.end(), more.begin(), more.end());
    };
    if (corners.size() == 2) {
        int32_t rA = board.wordTiles[corners[0]].region, rB = board.wordTiles[corners[1]].region;
        keep.push_back(board.Copy());
        // The reference stays valid when `keep` grows, as the vector moves the pointers and not
        // the boards.
        WordBoard& a = *keep.back();
        keep.push_back(board.Copy());
        WordBoard& b = *keep.back();
        keep.push_back(board.Copy());
        WordBoard& c = *keep.back();
        // The three choices link the two corner regions through x, or x's own region with one of
        // them. In the first, x leaves its region and the rest of that region stays unlocked.
        a.wordTiles[x].region = rA;
        a.wordTiles[x].regionLocked = true;
        ConvertRegionForCrossroad(a, rA, rA);
        ConvertRegionForCrossroad(a, rB, rA);
        ConvertRegionForCrossroad(b, rx, rx);
        ConvertRegionForCrossroad(b, rA, rx);
        ConvertRegionForCrossroad(c, rx, rx);
        ConvertRegionForCrossroad(c, rB, rx);
        append(a);
        append(b);
        append(c);
        return result;
    }
    // With three or four corner regions each pair is linked through x, giving 3 or 6 copies; x's
    // own region is not paired here.
    for (size_t i = 0; i < corners.size(); i++)
        for (size_t j = i + 1; j < corners.size(); j++) {
            int32_t rI = board.wordTiles[corners[i]].region, rJ = board.wordTiles[corners[j]].region;
            keep.push_back(board.Copy());
            WordBoard& copy = *keep.back();
            copy.wordTiles[x].region = rI;
            copy.wordTiles[x].regionLocked = true;
            ConvertRegionForCrossroad(copy, rI, rI);
            ConvertRegionForCrossroad(copy, rJ, rI);
            append(copy);
        }
    return result;
}

// A linear lookup keeps regions in board order, where a map would sort them by number. That order
// decides which region is fitted and laid first, and so the draws.
std::vector<std::pair<int32_t, std::vector<int32_t>>> ReferenceGenerator::GetRegionIndexes(WordBoard& board) {
    std::vector<std::pair<int32_t, std::vector<int32_t>>> out;
    for (int32_t i = 0; i < int32_t(board.wordTiles.size()); i++) {
        int32_t r = board.wordTiles[i].region;
        if (r == 0) continue;
        auto it = std::find_if(out.begin(), out.end(), [r](auto& e) { return e.first == r; });
        if (it == out.end())
            out.push_back({r, {i}});
        else
            it->second.push_back(i);
    }
    return out;
}

}  // namespace QuillmoorGames::WordGame::reference
