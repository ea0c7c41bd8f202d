#pragma once
// BoardRules: what a generated board must be before it ships, measured on the board itself.
//
// - Screened lines: no straight line of letters (rows, columns, both diagonals, each read both ways;
//   an empty cell ends a line) holds a screened word that no exception around it explains.
// - Traps rare: a word's "first-move chains" are all its chains on the full board. Traced first, a
//   chain is refused ("ANOTHER PATH") when the game's release rule (BoardSolver::TakesTrace) refuses
//   it. The first 3 levels of a category refuse none, levels up to 10 and daily puzzles at most 15 %
//   of all chains, later levels at most 30 %, and no word more than half of its own chains.
// - A ramp: a board's difficulty score is its letters, plus twice its mean word length, plus ten
//   times its refused share. In each category the score rises with the level: Spearman's rank
//   correlation of level index and score is 0.9 or more, and no level scores below the one two before.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ContentLists.h"
#include "SceneCatalogue.h"

namespace QuillmoorGames::WordGame {

class BoardRules {
  public:
    static constexpr double kLeastCorrelation = 0.9;
    static constexpr double kMostWordRefused = 0.5;
    static constexpr int64_t kSolutionCap = 1000;

    struct Measure {
        int32_t side = 0;
        int64_t letters = 0;
        int32_t words = 0;
        int64_t chains = 0;     // first-move chains of every word
        int64_t refused = 0;    // those the release rule refuses
        std::string worstWord;  // the word with the largest refused share of its chains
        int64_t worstChains = 0;
        int64_t worstRefused = 0;
        int32_t straightRefused = 0;  // words whose straightest chain (fewest turns) is refused
        int64_t solutions = 0;        // ways to lay every word, counted up to kSolutionCap
        bool solutionsCapped = false;
        std::vector<std::string> screened;  // "row 2 read right to left, \"XRAPEY\", holds RAPE"

        double RefusedShare() const { return chains ? double(refused) / double(chains) : 0.0; }
        double Score() const;
    };

    struct Targets {
        double mostRefused = 0.30;  // share of all first-move chains
        std::string why;            // which levels the figure is for, for messages
    };

    // Measures a board: `letters` n x n, u'\0' for a cell without a letter. Without `lists` the lines
    // are not screened.
    static Measure MeasureBoard(int32_t n, const std::vector<char16_t>& letters,
                                const std::vector<std::u16string>& words, const ContentLists* lists);
    static Targets TargetsFor(const SceneCatalogue::Level& level);
    // What the board misses of its targets and of the screening, one line each; empty when it ships.
    static std::vector<std::string> Misses(const Measure& measure, const Targets& targets);
    // How far a board is from its targets, for choosing the nearest when none meets them (0 = meets).
    static double Distance(const Measure& measure, const Targets& targets);

    // Every straight line of letters of the board with its name, in the 8 directions.
    struct Line {
        std::string name;
        std::string text;
    };
    static std::vector<Line> Lines(int32_t n, const std::vector<char16_t>& letters);

    // The ramp over the catalogue's categories, from each level's score by board id; levels without a
    // score are left out. One line per problem.
    static std::vector<std::string> RampProblems(const SceneCatalogue& catalogue,
                                                 const std::map<std::string, double>& scores);
    // Spearman's rank correlation (ties take their mean rank); 0 for fewer than two values.
    static double Spearman(const std::vector<double>& a, const std::vector<double>& b);
};

}  // namespace QuillmoorGames::WordGame
