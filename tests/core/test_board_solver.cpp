// BoardSolver: exact covers of free letter cells by word chains, refusals, the budget, big boards,
// and every shipped board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/BoardSolver.h"
#include "core/WordBoard.h"
#include "temp_folder.h"

namespace coretest {
namespace {

using QuillmoorGames::WordGame::BoardSolver;
using QuillmoorGames::WordGame::WordBoard;
using Result = BoardSolver::Result;

std::u16string W(const std::string& s) {
    return WordBoard::WordFromUtf8(s).value();
}

std::vector<std::u16string> Words(std::initializer_list<const char*> list) {
    std::vector<std::u16string> out;
    for (const char* w : list) out.push_back(W(w));
    return out;
}

// Rows of letters, '.' for a cell no word may use.
std::vector<char16_t> Letters(const std::vector<std::string>& rows) {
    std::vector<char16_t> out;
    for (const std::string& row : rows)
        for (char c : row) out.push_back(c == '.' ? u'\0' : char16_t(c));
    return out;
}

// The paths spell their words along touching cells and use every free cell exactly once.
::testing::AssertionResult IsCover(int32_t n, const std::vector<char16_t>& letters,
                                   const std::vector<std::u16string>& words,
                                   const std::vector<std::vector<int32_t>>& paths) {
    if (paths.size() != words.size()) return ::testing::AssertionFailure() << "one path per word expected";
    std::set<int32_t> used;
    for (size_t w = 0; w < words.size(); ++w) {
        if (paths[w].size() != words[w].size())
            return ::testing::AssertionFailure() << "path " << w << " has the wrong length";
        for (size_t k = 0; k < paths[w].size(); ++k) {
            const int32_t c = paths[w][k];
            if (c < 0 || c >= n * n || letters[size_t(c)] != words[w][k])
                return ::testing::AssertionFailure() << "path " << w << " leaves its letters at " << k;
            if (!used.insert(c).second) return ::testing::AssertionFailure() << "cell " << c << " used twice";
            if (k > 0) {
                const int32_t p = paths[w][k - 1];
                if (std::abs(p / n - c / n) > 1 || std::abs(p % n - c % n) > 1)
                    return ::testing::AssertionFailure() << "path " << w << " jumps at " << k;
            }
        }
    }
    for (int32_t c = 0; c < n * n; ++c)
        if (letters[size_t(c)] && !used.count(c))
            return ::testing::AssertionFailure() << "cell " << c << " is left over";
    return ::testing::AssertionSuccess();
}

struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::u16string> words;
    Result expected;
};

TEST(BoardSolver, DecidesSmallBoards) {
    const std::vector<Case> cases = {
        {"three rows", {"DOG", "PIG", "CAT"}, Words({"DOG", "PIG", "CAT"}), Result::Solved},
        {"words in any order", {"DOG", "PIG", "CAT"}, Words({"CAT", "DOG", "PIG"}), Result::Solved},
        {"snaking word", {"ABC", "FED", "GHI"}, Words({"ABCDEFGHI"}), Result::Solved},
        {"diagonal steps", {"A.B", ".C.", "D.E"}, Words({"ACE", "BD"}), Result::Impossible},
        {"diagonal steps laid", {"A.B", ".C.", "D.."}, Words({"ACD", "B"}), Result::Solved},
        {"two As, one fits each word", {"ASC", "TAR", "..F"}, Words({"SCARF", "AT"}), Result::Solved},
        {"cells do not touch", {"A.B", "...", "..."}, Words({"AB"}), Result::Impossible},
        {"a letter too many", {"AB", "C."}, Words({"AB"}), Result::Impossible},
        {"a letter too few", {"AB", ".."}, Words({"ABC"}), Result::Impossible},
        {"other letters", {"AB", ".."}, Words({"AC"}), Result::Impossible},
        {"diagonal pairs", {"AB", "BA"}, Words({"AA", "BB"}), Result::Solved},
        {"pieces too small", {"AB.", "...", ".CD"}, Words({"ABC", "D"}), Result::Impossible},
        {"no words, no letters", {"..", ".."}, {}, Result::Solved},
        {"an empty word lays nothing", {"A"}, {W("A"), u""}, Result::Solved},
        {"one cell", {"Q"}, Words({"Q"}), Result::Solved},
        {"repeated words", {"ABA", "B..", "..."}, Words({"AB", "AB"}), Result::Solved},
    };
    BoardSolver solver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t n = int32_t(c.rows.size());
        const std::vector<char16_t> letters = Letters(c.rows);
        std::vector<std::vector<int32_t>> paths;
        EXPECT_EQ(solver.Solve(n, letters, c.words, &paths), c.expected);
        if (c.expected == Result::Solved) {
            EXPECT_TRUE(IsCover(n, letters, c.words, paths));
        }
        if (c.expected != Result::Solved) {
            EXPECT_TRUE(paths.empty());
        }
    }
}

TEST(BoardSolver, RefusesMalformedInput) {
    BoardSolver solver;
    EXPECT_EQ(solver.Solve(0, {}, {}), Result::Impossible);
    EXPECT_EQ(solver.Solve(-3, {}, {}), Result::Impossible);
    EXPECT_EQ(solver.Solve(2, Letters({"AB"}), Words({"AB"})), Result::Impossible);  // 2 cells, not 4
    // Beyond the largest board it searches, it says so instead of trying.
    EXPECT_EQ(solver.Solve(65, std::vector<char16_t>(65 * 65, u'A'), {}), Result::GaveUp);
}

// A trace through the wrong tiles can leave a board that no longer splits into the other words.
TEST(BoardSolver, SeesATrapLeftByAWrongChain) {
    const std::vector<std::string> rows = {"SME.", "CAH.", "TOR.", "AFC."};
    std::vector<char16_t> letters = Letters(rows);
    BoardSolver solver;
    ASSERT_EQ(solver.Solve(4, letters, Words({"COAT", "SCARF", "HEM"})), Result::Solved);

    std::vector<char16_t> afterWrongCoat = letters;
    for (int cell : {4, 9, 5, 8}) afterWrongCoat[size_t(cell)] = u'\0';  // C-O-A-T through the centre A
    EXPECT_EQ(solver.Solve(4, afterWrongCoat, Words({"SCARF", "HEM"})), Result::Impossible);

    std::vector<char16_t> afterRightCoat = letters;
    for (int cell : {14, 9, 12, 8}) afterRightCoat[size_t(cell)] = u'\0';
    std::vector<std::vector<int32_t>> paths;
    EXPECT_EQ(solver.Solve(4, afterRightCoat, Words({"SCARF", "HEM"}), &paths), Result::Solved);
    EXPECT_TRUE(IsCover(4, afterRightCoat, Words({"SCARF", "HEM"}), paths));
}

TEST(BoardSolver, ChainsListEveryTracingAndTheReleaseRuleRefusesOnlyTraps) {
    const std::vector<std::string> rows = {"SME.", "CAH.", "TOR.", "AFC."};
    const std::vector<char16_t> letters = Letters(rows);
    const std::vector<std::vector<int32_t>> coat = BoardSolver::Chains(4, letters, W("COAT"));
    // C at 4 or 14, O at 9, A at 5 or 12, T at 8; every chain is adjacent and distinct.
    const std::vector<std::vector<int32_t>> expected = {
        {4, 9, 5, 8}, {4, 9, 12, 8}, {14, 9, 5, 8}, {14, 9, 12, 8}};
    EXPECT_EQ(coat, expected);
    EXPECT_EQ(BoardSolver::Chains(4, letters, W("COAT"), 2).size(), 2u);
    EXPECT_TRUE(BoardSolver::Chains(4, letters, W("ZEBRA")).empty());
    EXPECT_TRUE(BoardSolver::Chains(3, letters, W("COAT")).empty());  // malformed: 16 letters for 3 x 3

    BoardSolver solver;
    const std::vector<std::u16string> unfound = Words({"COAT", "SCARF", "HEM"});
    EXPECT_FALSE(solver.TakesTrace(4, letters, unfound, W("COAT"), {4, 9, 5, 8}));
    EXPECT_TRUE(solver.TakesTrace(4, letters, unfound, W("COAT"), {14, 9, 12, 8}));
    // A search out of budget never refuses.
    EXPECT_TRUE(solver.TakesTrace(4, letters, unfound, W("COAT"), {4, 9, 5, 8}, 1));
}

TEST(BoardSolver, GivesUpWhenTheBudgetRunsOut) {
    // Every cell the same letter: a vast number of chains to look through.
    const std::vector<char16_t> letters(16, u'A');
    const std::vector<std::u16string> words = {W("AAAAAAAA"), W("AAAAAAAA")};
    BoardSolver solver;
    EXPECT_EQ(solver.Solve(4, letters, words, nullptr, 50), Result::GaveUp);
    EXPECT_LE(solver.StepsUsed(), 51);
    // With its normal budget it proves the cover exists.
    std::vector<std::vector<int32_t>> paths;
    EXPECT_EQ(solver.Solve(4, letters, words, &paths), Result::Solved);
    EXPECT_TRUE(IsCover(4, letters, words, paths));
}

// A board as large as the solver takes, with one word snaking through every cell: the chain is 4096
// cells long, far deeper than any recursive search could go safely.
TEST(BoardSolver, TracesAChainThroughTheLargestBoard) {
    const int32_t n = 64;
    std::vector<char16_t> letters(size_t(n * n));
    std::u16string word;
    for (int32_t k = 0; k < n * n; ++k) {
        const int32_t row = k / n, step = k % n;
        const int32_t column = row % 2 == 0 ? step : n - 1 - step;
        const char16_t letter = char16_t(0x4E00 + k);  // every cell its own letter
        letters[size_t(row * n + column)] = letter;
        word.push_back(letter);
    }
    BoardSolver solver;
    std::vector<std::vector<int32_t>> paths;
    ASSERT_EQ(solver.Solve(n, letters, {word}, &paths), Result::Solved);
    EXPECT_TRUE(IsCover(n, letters, {word}, paths));
}

// Every board the game ships is solvable, well inside the game's budget.
TEST(BoardSolver, SolvesEveryShippedBoard) {
    const std::filesystem::path folder =
        std::filesystem::path(LETTERLOOM_ASSETS_DIR) / "resources/WordGameBoardFiles";
    BoardSolver solver;
    int boards = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        WordBoard::ParseResult parsed = WordBoard::FromBoardFile(ReadAll(entry.path().string()));
        ASSERT_TRUE(parsed.board) << name << ": " << parsed.error;
        const WordBoard* board = parsed.board.get();
        std::vector<char16_t> letters;
        for (const WordBoard::WordTile& tile : board->wordTiles)
            letters.push_back(tile.hasLetter ? tile.letter : 0);
        std::vector<std::vector<int32_t>> paths;
        ASSERT_EQ(solver.Solve(board->size, letters, board->words, &paths), Result::Solved) << name;
        EXPECT_TRUE(IsCover(board->size, letters, board->words, paths)) << name;
        EXPECT_LT(solver.StepsUsed(), BoardSolver::kDefaultBudget / 100) << name;
        ++boards;
    }
    EXPECT_GT(boards, 0);
}

}  // namespace
}  // namespace coretest
