// The board rules: screened lines, refused first-move chains and their targets, and the ramp.
#include <gtest/gtest.h>

#include "BoardRules.h"
#include "core/WordBoard.h"

namespace QuillmoorGames::WordGame {
namespace {

// Joins the rows top to bottom into one row-major grid, with '.' becoming the zero character that
// marks an empty cell. Row lengths are not checked, so the rows together must give size times size
// characters.
std::vector<char16_t> Letters(const std::vector<std::string>& rows) {
    std::vector<char16_t> out;
    for (const std::string& row : rows)
        for (char c : row) out.push_back(c == '.' ? u'\0' : char16_t(c));
    return out;
}

// A literal that WordFromUtf8 refuses makes value() throw, so a mistyped word fails the test
// instead of slipping through as an empty one.
std::vector<std::u16string> Words(std::initializer_list<const char*> list) {
    std::vector<std::u16string> out;
    for (const char* w : list) out.push_back(WordBoard::WordFromUtf8(w).value());
    return out;
}

// Sets just the category and index; the other fields keep their defaults.
SceneCatalogue::Level Level(const char* category, int32_t index) {
    SceneCatalogue::Level level;
    level.category = category;
    level.index = index;
    return level;
}

TEST(BoardRulesTest, LinesReadEveryDirectionAndStopAtEmptyCells) {
    const std::vector<BoardRules::Line> lines = BoardRules::Lines(3, Letters({"CAT", "EMU", "DO."}));
    std::vector<std::string> texts;
    for (const BoardRules::Line& line : lines) texts.push_back(line.text);
    for (const char* text : {"CAT", "TAC", "EMU", "UME", "CED", "DEC", "AMO", "OMA"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    // The diagonals: C-M and T-M-D; the last row and column hold an empty cell, which ends the line.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "TMD"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "DMT"), texts.end());
    // The bottom row is D, O and an empty cell, so its run of letters is two long.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "DO"), texts.end());  // two letters read as no word
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "TU"), texts.end());
    // Names count rows and columns from 1 and give the cell where reading starts, so the reverse
    // of a row starts at its last column.
    EXPECT_EQ(lines.front().name, "row from row 1, column 1 read left to right");
    EXPECT_EQ(lines[1].name, "row from row 1, column 3 read right to left");
}

TEST(BoardRulesTest, AScreenedWordInAnyLineIsAMiss) {
    // TAC is the top row backwards and DMT a rising diagonal. ATTACK contains TAC, but as the
    // board does not hold ATTACK, the exception excuses nothing.
    ContentLists lists;
    lists.AddScreened("TAC");
    lists.AddScreened("DMT");
    lists.AddException("ATTACK", "not on this board");
    const BoardRules::Measure m =
        BoardRules::MeasureBoard(3, Letters({"CAT", "EMU", "DOG"}), Words({"CAT", "EMU", "DOG"}), &lists);
    ASSERT_EQ(m.screened.size(), 2u);
    EXPECT_EQ(m.screened[0], "row from row 1, column 3 read right to left, \"TAC\", holds TAC");
    EXPECT_EQ(m.screened[1], "diagonal from row 3, column 1 read up to the right, \"DMT\", holds DMT");
    // This board has no refused chains, so both misses come from the screened words.
    const std::vector<std::string> misses = BoardRules::Misses(m, BoardRules::TargetsFor(Level("A", 5)));
    ASSERT_EQ(misses.size(), 2u);
    EXPECT_NE(misses[0].find("; screened words never stand in a line"), std::string::npos);
}

TEST(BoardRulesTest, RefusedChainsAreCountedWithTheGamesRule) {
    // COAT through the centre A leaves SCARF no R-F path: 2 of COAT's 4 chains are traps.
    const std::vector<char16_t> letters = Letters({"SME.", "CAH.", "TOR.", "AFC."});
    // COAT can start at either C and pass through either A, which gives 4 chains; SCARF and HEM
    // have one each, 6 in all. Taking COAT through the C and A of the bottom row leaves the other
    // two words whole, so a solution exists.
    const BoardRules::Measure m =
        BoardRules::MeasureBoard(4, letters, Words({"COAT", "SCARF", "HEM"}), nullptr);
    EXPECT_EQ(m.letters, 12);
    EXPECT_EQ(m.words, 3);
    EXPECT_GE(m.chains, 6);
    EXPECT_GT(m.refused, 0);
    EXPECT_GE(m.solutions, 1);
    EXPECT_FALSE(m.solutionsCapped);
    EXPECT_TRUE(m.screened.empty());

    struct Case {
        SceneCatalogue::Level level;
        double most;
    };
    // Indexes 2 and 3, then 9 and 10, pin both sides of each step in the limit. DailyPuzzle gets
    // 0.15 even at index 0, where category A allows none.
    const Case cases[] = {{Level("A", 0), 0.0},  {Level("A", 2), 0.0},  {Level("A", 3), 0.15},
                          {Level("A", 9), 0.15}, {Level("A", 10), 0.3}, {Level("DailyPuzzle", 0), 0.15}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(BoardRules::TargetsFor(c.level).mostRefused, c.most);

    // Index 1 is among the first three levels, where a single refused chain is already a miss.
    const std::vector<std::string> early = BoardRules::Misses(m, BoardRules::TargetsFor(Level("A", 1)));
    ASSERT_FALSE(early.empty());
    EXPECT_NE(
        early[0].find("first-move chains are refused (\"ANOTHER PATH\"); the first 3 levels of a category "
                      "refuse none"),
        std::string::npos)
        << early[0];
    EXPECT_GT(BoardRules::Distance(m, BoardRules::TargetsFor(Level("A", 1))), 0.0);

    // A board without traps meets every target and sits at distance 0.
    const BoardRules::Measure clean =
        BoardRules::MeasureBoard(3, Letters({"CAT", "EMU", "DOG"}), Words({"CAT", "EMU", "DOG"}), nullptr);
    EXPECT_EQ(clean.refused, 0);
    EXPECT_TRUE(BoardRules::Misses(clean, BoardRules::TargetsFor(Level("A", 0))).empty());
    EXPECT_EQ(BoardRules::Distance(clean, BoardRules::TargetsFor(Level("A", 0))), 0.0);
    // Nine letters in three words with one chain each score 9 + 2 * 3 = 15.
    EXPECT_DOUBLE_EQ(clean.Score(), 9.0 + 2.0 * 3.0);
}

TEST(BoardRulesTest, AWordWithMostOfItsChainsRefusedIsAMiss) {
    // Filled by hand so that one rule fails alone: 3 of 20 chains is 0.15 overall, within the
    // limit this late in a category, while 3 of 4 for SCARF is over half.
    BoardRules::Measure m;
    m.chains = 20;
    m.refused = 3;
    m.worstWord = "SCARF";
    m.worstChains = 4;
    m.worstRefused = 3;
    const std::vector<std::string> misses = BoardRules::Misses(m, BoardRules::TargetsFor(Level("A", 12)));
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_EQ(misses[0], "\"SCARF\" has 3 of its 4 chains refused; a word has at most half refused");
    m.worstRefused = 2;  // exactly half is allowed
    EXPECT_TRUE(BoardRules::Misses(m, BoardRules::TargetsFor(Level("A", 12))).empty());
}

TEST(BoardRulesTest, SpearmanRanksWithTies) {
    EXPECT_DOUBLE_EQ(BoardRules::Spearman({1, 2, 3, 4}, {10, 20, 30, 40}), 1.0);
    EXPECT_DOUBLE_EQ(BoardRules::Spearman({1, 2, 3, 4}, {40, 30, 20, 10}), -1.0);
    // Tied values share their mean rank, so the second list ranks 1.5, 1.5, 3.5, 3.5, 5. The
    // correlation is then 9 / sqrt(10 * 9), about 0.9487.
    EXPECT_NEAR(BoardRules::Spearman({1, 2, 3, 4, 5}, {1, 1, 2, 2, 3}), 0.9487, 1e-4);
    // One pair, or a list of equal values, has no spread to divide by; the result is 0 rather than
    // NaN.
    EXPECT_EQ(BoardRules::Spearman({1}, {2}), 0.0);
    EXPECT_EQ(BoardRules::Spearman({1, 2, 3}, {5, 5, 5}), 0.0);
}

TEST(BoardRulesTest, TheRampRisesInEveryCategory) {
    std::vector<std::string> errors;
    const std::optional<SceneCatalogue> catalogue = SceneCatalogue::Parse(
        R"({"categories": [{"name": "A", "levelInfos": [{"words": ["X"]}, {"words": ["X"]}, {"words": ["X"]}, {"words": ["X"]}, {"words": ["X"]}, {"words": ["X"]}]},
                           {"name": "B", "levelInfos": [{"words": ["X"]}, {"words": ["X"]}, {"words": ["X"]}, {"words": ["X"]}]}]})",
        errors);
    ASSERT_TRUE(catalogue);
    // A dips from 12 to 11, but A_2 is compared with A_0's 10, and the rank correlation of about
    // 0.94 passes. In B, 14 is below B_0's 20; the ranks 3, 2, 1, 4 against 1, 2, 3, 4 give 1 - 6
    // * 8 / 60 = 0.20. B_1 is also below B_0 but has no level two before it.
    const std::map<std::string, double> scores = {{"A_0", 10}, {"A_1", 12}, {"A_2", 11}, {"A_3", 13},
                                                  {"A_4", 14}, {"A_5", 15}, {"B_0", 20}, {"B_1", 15},
                                                  {"B_2", 14}, {"B_3", 25}};
    const std::vector<std::string> problems = BoardRules::RampProblems(*catalogue, scores);
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    // Comparing the joined text pins the order of the problems and fails on any extra one, such as
    // a complaint about A.
    EXPECT_EQ(all,
              "B_2: difficulty 14.00 is below B_0's 20.00; no level is easier than the one two before it\n"
              "B: the difficulty rises with the levels at a rank correlation of 0.20; a category's ramp "
              "reaches 0.90\n")
        << all;
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
