/*
 * Rates letter boards by how many first traces the solver refuses, in how many ways the words fit
 * the grid and how the difficulty climbs through a category. MeasureBoard gathers the numbers for
 * one board from BoardSolver and, when content lists are given, from the lines that Lines reads
 * off the grid. TargetsFor picks the limits for a level; Misses turns a measure and those limits
 * into messages, Distance into one number. Score condenses a measure to a difficulty, while
 * RampProblems works on a map of scores by level id and judges their order with Spearman. Nothing
 * is kept between calls, so the caller carries the results from one step to the next.
 */
#include "BoardRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "core/BoardSolver.h"
#include "core/WordBoard.h"

namespace QuillmoorGames::WordGame {
namespace {

std::string Utf8(const std::u16string& word) {
    return WordBoard::WordToUtf8(word).value_or("?");
}

// Takes a share, not a percentage: 0.153 gives "15.3 %".
std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100.0);
    return text;
}

// The direction of a step from cell a to cell b, 0..7 around the compass; -1 if not adjacent.
int32_t Direction(int32_t n, int32_t a, int32_t b) {
    // Indexed by row step and column step, each shifted by one; 0 is up and the numbers run
    // clockwise. With n = 3, from cell 4 to cell 2 the steps are -1 and +1, so ring[0][2] gives 1.
    // The middle entry makes a step onto the same cell count as not adjacent.
    static const int32_t ring[3][3] = {{7, 0, 1}, {6, -1, 2}, {5, 4, 3}};
    const int32_t dr = b / n - a / n, dc = b % n - a % n;
    if (std::abs(dr) > 1 || std::abs(dc) > 1) return -1;
    return ring[dr + 1][dc + 1];
}

// Total turning along a chain, in eighths of a full turn: 0 for a straight line.
int32_t Turning(int32_t n, const std::vector<int32_t>& chain) {
    // Expects neighbouring cells to be adjacent, since a -1 from Direction would be counted as if
    // it were a direction. Chains of fewer than three cells turn by 0.
    int32_t total = 0;
    for (size_t k = 2; k < chain.size(); ++k) {
        const int32_t d1 = Direction(n, chain[k - 2], chain[k - 1]);
        const int32_t d2 = Direction(n, chain[k - 1], chain[k]);
        const int32_t diff = std::abs(d1 - d2) % 8;
        // Directions wrap around, so the shorter way is taken: 7 and 1 differ by 6 but are only 2
        // eighths apart.
        total += std::min(diff, 8 - diff);
    }
    return total;
}

// Counts the ways to lay every word on distinct cells (chains from the full board), up to `cap`.
struct SolutionCounter {
    // Only the set of cells is kept, so two chains of one word over the same cells in a different
    // order count as two ways.
    std::vector<std::vector<uint64_t>> masks;  // per word (most constrained first), its chains' cells
    int64_t cap = 0;
    int64_t count = 0;
    int64_t steps = 0;
    bool gaveUp = false;

    // Depth-first search: lays one chain of the current word on cells not yet in used, then goes
    // on to the next word. A word without chains ends its branch, so the count stays 0; with no
    // words at all the empty layout counts as one.
    void Count(size_t word, uint64_t used) {
        if (count >= cap || gaveUp) return;
        if (word == masks.size()) {
            ++count;
            return;
        }
        for (uint64_t mask : masks[word]) {
            // Bounds the time on boards with many chains. The steps are shared by the whole
            // search, and after giving up the count is only what was found so far.
            if (++steps > 20'000'000) {
                gaveUp = true;
                return;
            }
            if (!(mask & used)) Count(word + 1, used | mask);
            if (count >= cap || gaveUp) return;
        }
    }
};

}  // namespace

// Longer words and refused first moves raise the difficulty. Three words of 9 letters in all with
// a refused share of 0.2 score 9 + 2 * 3 + 10 * 0.2 = 17. A board without words has a mean length
// of 0 instead of a division by zero.
double BoardRules::Measure::Score() const {
    const double meanLength = words ? double(letters) / double(words) : 0.0;
    return double(letters) + 2.0 * meanLength + 10.0 * RefusedShare();
}

// Walks rows, columns and both diagonals and returns the runs of three or more letters, each in
// both reading directions. A grid whose size does not match n gives no lines.
std::vector<BoardRules::Line> BoardRules::Lines(int32_t n, const std::vector<char16_t>& letters) {
    std::vector<Line> out;
    if (n < 1 || letters.size() != size_t(n) * size_t(n)) return out;
    struct Way {
        int32_t dr, dc;
        const char* name;
        const char* forward;
        const char* backward;
    };
    const Way ways[] = {{0, 1, "row", "left to right", "right to left"},
                        {1, 0, "column", "top to bottom", "bottom to top"},
                        {1, 1, "diagonal", "down to the right", "up to the left"},
                        {1, -1, "diagonal", "down to the left", "up to the right"}};
    // Four directions are enough because flush adds the reversed reading itself.
    for (const Way& way : ways) {
        // Every line starts on a cell whose predecessor in the direction is off the board.
        for (int32_t start = 0; start < n * n; ++start) {
            const int32_t r0 = start / n, c0 = start % n;
            const int32_t pr = r0 - way.dr, pc = c0 - way.dc;
            // Skips cells inside a line, so that no line is walked twice. For the diagonal down to
            // the left, the starts left over are the top row and the right column.
            if (pr >= 0 && pr < n && pc >= 0 && pc < n) continue;
            std::string text;
            int32_t firstCell = -1, lastCell = -1;
            auto at = [n](int32_t cell) {
                return "row " + std::to_string(cell / n + 1) + ", column " + std::to_string(cell % n + 1);
            };
            auto flush = [&] {
                if (text.size() >= 3) {
                    out.push_back(Line{
                        std::string(way.name) + " from " + at(firstCell) + " read " + way.forward, text});
                    out.push_back(
                        Line{std::string(way.name) + " from " + at(lastCell) + " read " + way.backward,
                             std::string(text.rbegin(), text.rend())});
                }
                text.clear();
                firstCell = -1;
            };
            for (int32_t r = r0, c = c0; r >= 0 && r < n && c >= 0 && c < n; r += way.dr, c += way.dc) {
                const char16_t letter = letters[size_t(r * n + c)];
                // Characters outside A to Z end a run just as an empty cell does, which also makes
                // the cast to char below lossless.
                if (letter >= u'A' && letter <= u'Z') {
                    if (firstCell < 0) firstCell = r * n + c;
                    lastCell = r * n + c;
                    text += char(letter);
                } else {
                    flush();  // an empty cell ends what reads as a line
                }
            }
            // A run that reaches the edge of the board has no empty cell to end it.
            flush();
        }
    }
    return out;
}

// Finds the chains of each word on the full board, as they stand before any move, and asks the
// solver whether it would take each one as a trace.
BoardRules::Measure BoardRules::MeasureBoard(int32_t n, const std::vector<char16_t>& letters,
                                             const std::vector<std::u16string>& words,
                                             const ContentLists* lists) {
    Measure m;
    m.side = n;
    m.words = int32_t(words.size());
    for (const std::u16string& w : words) m.letters += int64_t(w.size());

    BoardSolver solver;
    std::vector<std::vector<std::vector<int32_t>>> chains(words.size());
    // Starts below any real share, so the first word is recorded even when nothing is refused. On
    // equal shares the earlier word stays.
    double worstShare = -1.0;
    for (size_t i = 0; i < words.size(); ++i) {
        chains[i] = BoardSolver::Chains(n, letters, words[i]);
        int64_t refused = 0;
        int32_t straightestTurning = -1;
        // Stays true for a word without chains, which therefore does not count in straightRefused.
        bool straightestTaken = true;
        for (const std::vector<int32_t>& chain : chains[i]) {
            const bool taken = solver.TakesTrace(n, letters, words, words[i], chain);
            refused += taken ? 0 : 1;
            // The straightest drawing: the least turning, the first such chain on ties.
            const int32_t turning = Turning(n, chain);
            if (straightestTurning < 0 || turning < straightestTurning) {
                straightestTurning = turning;
                straightestTaken = taken;
            }
        }
        if (!straightestTaken) ++m.straightRefused;
        m.chains += int64_t(chains[i].size());
        m.refused += refused;
        const double share = chains[i].empty() ? 0.0 : double(refused) / double(chains[i].size());
        if (share > worstShare) {
            worstShare = share;
            m.worstWord = Utf8(words[i]);
            m.worstChains = int64_t(chains[i].size());
            m.worstRefused = refused;
        }
    }

    // Solutions, on boards whose cells fit a 64-bit mask.
    if (n * n <= 64) {
        SolutionCounter counter;
        counter.cap = kSolutionCap;
        // Words with the fewest chains go first, so conflicts show near the root of the search.
        // The order changes the steps needed, not the number of solutions.
        std::vector<size_t> order(words.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return chains[a].size() < chains[b].size(); });
        for (size_t i : order) {
            std::vector<uint64_t> masks;
            for (const std::vector<int32_t>& chain : chains[i]) {
                uint64_t mask = 0;
                // Cells 0, 1 and 5 give 1 + 2 + 32 = 35. The one must be 64 bits wide, as cells go
                // up to 63.
                for (int32_t cell : chain) mask |= uint64_t(1) << unsigned(cell);
                masks.push_back(mask);
            }
            counter.masks.push_back(std::move(masks));
        }
        counter.Count(0, 0);
        m.solutions = counter.count;
        // When set, solutions is a lower bound, whether the cap or the step limit stopped the
        // search.
        m.solutionsCapped = counter.count >= kSolutionCap || counter.gaveUp;
    }

    if (lists)
        for (const Line& line : Lines(n, letters))
            for (const std::string& hit : lists->ScreenedIn(line.text))
                m.screened.push_back(line.name + ", \"" + line.text + "\", holds " + hit);
    return m;
}

// The index counts from 0, so index 3 is level 4. Daily puzzles are tested first because their
// limit does not depend on the index.
BoardRules::Targets BoardRules::TargetsFor(const SceneCatalogue::Level& level) {
    if (level.category == SceneCatalogue::kDailyPuzzleName) return Targets{0.15, "daily puzzles"};
    if (level.index < 3) return Targets{0.0, "the first 3 levels of a category"};
    if (level.index < 10) return Targets{0.15, "levels 4 to 10"};
    return Targets{0.30, "levels after 10"};
}

std::vector<std::string> BoardRules::Misses(const Measure& m, const Targets& targets) {
    std::vector<std::string> out;
    for (const std::string& s : m.screened)
        out.push_back("the " + s + "; screened words never stand in a line");
    // The small margin keeps rounding from reporting a share that lies exactly on the limit.
    if (m.RefusedShare() > targets.mostRefused + 1e-9) {
        if (targets.mostRefused == 0.0)
            out.push_back(std::to_string(m.refused) + " of " + std::to_string(m.chains) +
                          " first-move chains are refused (\"ANOTHER PATH\"); " + targets.why +
                          " refuse none");
        else
            out.push_back(std::to_string(m.refused) + " of " + std::to_string(m.chains) +
                          " first-move chains are refused (" + Percent(m.RefusedShare()) + "); " +
                          targets.why + " refuse at most " + Percent(targets.mostRefused));
    }
    // The worst word has the highest refused share, so testing it alone covers the others. A share
    // exactly on the limit passes.
    if (m.worstChains > 0 && double(m.worstRefused) > kMostWordRefused * double(m.worstChains))
        out.push_back("\"" + m.worstWord + "\" has " + std::to_string(m.worstRefused) + " of its " +
                      std::to_string(m.worstChains) + " chains refused; a word has at most half refused");
    return out;
}

// The two overshoots together stay below 10, so one screened hit fewer always outweighs them. Two
// hits and a refused share of 0.25 against 0.15 give 20.1, plus what the worst word has over its
// limit.
double BoardRules::Distance(const Measure& m, const Targets& targets) {
    double d = 10.0 * double(m.screened.size());
    d += std::max(0.0, m.RefusedShare() - targets.mostRefused);
    if (m.worstChains > 0)
        d += std::max(0.0, double(m.worstRefused) / double(m.worstChains) - kMostWordRefused);
    return d;
}

// Correlates the ranks of the values, so only their order matters and not their distances. Surplus
// entries of the longer list are ignored.
double BoardRules::Spearman(const std::vector<double>& a, const std::vector<double>& b) {
    const size_t n = std::min(a.size(), b.size());
    if (n < 2) return 0.0;
    auto ranks = [n](const std::vector<double>& v) {
        std::vector<size_t> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return v[x] < v[y]; });
        std::vector<double> rank(n);
        for (size_t i = 0; i < n;) {
            size_t j = i;
            while (j + 1 < n && v[order[j + 1]] == v[order[i]]) ++j;
            // Equal values share the mean of their places, counted from 1: 5, 7, 7, 9 rank 1, 2.5,
            // 2.5, 4. This also makes the order in which the sort leaves ties irrelevant.
            for (size_t k = i; k <= j; ++k) rank[order[k]] = (double(i) + double(j)) / 2.0 + 1.0;
            i = j + 1;
        }
        return rank;
    };
    const std::vector<double> ra = ranks(a), rb = ranks(b);
    const double ma = std::accumulate(ra.begin(), ra.end(), 0.0) / double(n);
    const double mb = std::accumulate(rb.begin(), rb.end(), 0.0) / double(n);
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < n; ++i) {
        sab += (ra[i] - ma) * (rb[i] - mb);
        saa += (ra[i] - ma) * (ra[i] - ma);
        sbb += (rb[i] - mb) * (rb[i] - mb);
    }
    // If all values of one list are equal its ranks do not vary, and 0 stands in for the undefined
    // quotient.
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

// Levels without a score are left out first, so "two before" counts among the scored levels of a
// category. Daily puzzles have no ramp.
std::vector<std::string> BoardRules::RampProblems(const SceneCatalogue& catalogue,
                                                  const std::map<std::string, double>& scores) {
    std::vector<std::string> out;
    std::map<std::string, std::vector<const SceneCatalogue::Level*>> byCategory;
    for (const SceneCatalogue::Level& level : catalogue.Levels())
        if (level.category != SceneCatalogue::kDailyPuzzleName && scores.count(level.id))
            byCategory[level.category].push_back(&level);
    auto number = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", v);
        return std::string(text);
    };
    for (const SceneCatalogue::Category& category : catalogue.Categories()) {
        const auto at = byCategory.find(category.name);
        if (at == byCategory.end()) continue;
        const std::vector<const SceneCatalogue::Level*>& levels = at->second;
        std::vector<double> index, score;
        for (const SceneCatalogue::Level* level : levels) {
            index.push_back(double(level->index));
            score.push_back(scores.at(level->id));
        }
        // Comparing with the level two before allows a single dip: 10, 12, 11, 13 passes, since 11
        // is not below 10 and 13 not below 12.
        for (size_t i = 2; i < levels.size(); ++i)
            if (score[i] < score[i - 2] - 1e-9)
                out.push_back(levels[i]->id + ": difficulty " + number(score[i]) + " is below " +
                              levels[i - 2]->id + "'s " + number(score[i - 2]) +
                              "; no level is easier than the one two before it");
        const double rho = Spearman(index, score);
        // Two levels could only give 1, 0 or -1, so the correlation is judged from three levels
        // on. The scores 10, 12, 11, 13 give 0.8.
        if (levels.size() >= 3 && rho < kLeastCorrelation)
            out.push_back(category.name + ": the difficulty rises with the levels at a rank correlation of " +
                          number(rho) + "; a category's ramp reaches " + number(kLeastCorrelation));
    }
    return out;
}

}  // namespace QuillmoorGames::WordGame
