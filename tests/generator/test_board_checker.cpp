// The board tool's strict validation of board files.
#include <gtest/gtest.h>

#include "BoardChecker.h"
#include "TestSupport.h"

namespace QuillmoorGames::WordGame {
namespace {

using testing::Words;

constexpr const char* kValid = "Animals_1,3,CAT_EMU_DOG,11C11A11T11E11M11U11D11O11G";

TEST(BoardCheckerTest, AcceptsAValidBoard) {
    EXPECT_EQ(BoardChecker::Check(kValid, "Animals_1"), std::vector<std::string>{});
    const auto words = Words({"CAT", "EMU", "DOG"});
    EXPECT_EQ(BoardChecker::Check(kValid, "Animals_1", &words), std::vector<std::string>{});
    // Words that need diagonal steps and bends.
    EXPECT_EQ(BoardChecker::Check("B,3,CEDOG_AMUT,11C11A11T11E11M11U11D11O11G", "B"),
              std::vector<std::string>{});
    // A shape with unused cells.
    EXPECT_EQ(BoardChecker::Check("B,2,ABC,11A11B11C000", "B"), std::vector<std::string>{});
}

TEST(BoardCheckerTest, ReportsEachKindOfProblem) {
    struct Case {
        const char* text;
        const char* fileId;
        const char* problem;  // a part of the one expected line
    };
    const Case cases[] = {
        // What the tool's make prints, redirected to a file, ends with one line break.
        {"Animals_1,3,CAT_EMU_DOG,11C11A11T11E11M11U11D11O11G\n", "Animals_1", nullptr},
        {"Animals_1,3,CAT_EMU_DOG,11C11A11T11E11M11U11D11O11G\r\n", "Animals_1", nullptr},
        {"Animals_1,3,CAT_EMU_DOG,11C11A11T11E11M11U11D11O11G\n\n\n", "Animals_1", "characters, expected 27"},
        {"Animals_1,3,CAT_EMU_DOG", "Animals_1", "expected 4 comma-separated"},
        {kValid, "Animals_2", "field 1 names the board \"Animals_1\" instead of \"Animals_2\""},
        // Words the game's save file could not hold are the game's refusals, so the tool's too.
        {"Q,2,A\"_B,11A11\"11B000", "Q", "cell 1 (row 0, column 1) holds a character that no word"},
        {"Q,2,A\\_B,11A11\\11B000", "Q", "cell 1 (row 0, column 1) holds a character that no word"},
        {"Q,33,A,11A", "Q", "larger than the largest board side, 32"},
        {"Q\n,1,A,11A", "Q\n", "the id field contains a control character"},
        {"Animals_1,+3,CAT_EMU_DOG,11C11A11T11E11M11U11D11O11G", "Animals_1", "positive decimal"},
        {"Animals_1,4,CAT_EMU_DOG,11C11A11T11E11M11U11D11O11G", "Animals_1", "expected 48"},
        {"Animals_1,3,CAT_EMU_DOG_,11C11A11T11E11M11U11D11O11G", "Animals_1", "word 4 is empty"},
        {"Animals_1,3,CAT_CAT_DOG,11C11A11T11C11A11T11D11O11G", "Animals_1", "appears twice"},
        {"Animals_1,3,CAT_EMU_DOG,01C11A11T11E11M11U11D11O11G", "Animals_1",
         "letter outside the board's shape"},
        {"Animals_1,3,CAT_EMU_DOG,10011A11T11E11M11U11D11O11G", "Animals_1",
         "in the board's shape but has no"},
        {"Animals_1,3,CAT_EMU_DOGX,11C11A11T11E11M11U11D11O11G", "Animals_1",
         "use 1 more \"X\" than the board has"},
        {"Animals_1,3,CAT_EMU_DO,11C11A11T11E11M11U11D11O11G", "Animals_1",
         "1 more \"G\" than the words use"},
        {"Animals_1,3,CAT_EMU_DOG,11C11A11T11E11M11U11D11O11G", "Animals_1", nullptr},
        // Right letters, but the words cannot be traced: T is not next to A, nor G to O.
        {"Animals_1,3,CAT_EMU_DOG,11C11A11G11E11M11U11D11O11T", "Animals_1", "cannot be traced"},
        // Chains may cross diagonally.
        {"P,2,AB_BA,11A11B11B11A", "P", nullptr},
        {"P,2,AC_BD,11A11B11C11D", "P", nullptr},
        {"P,2,AD_BC,11A11C11B11D", "P", nullptr},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = BoardChecker::Check(c.text, c.fileId);
        if (!c.problem) {
            EXPECT_EQ(problems, std::vector<std::string>{}) << c.text;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.text << "\n" << (problems.empty() ? "" : problems[0]);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.text << " -> " << problems[0];
    }
}

// The game reads these (WordBoardFileTest.ReadsEveryFormTheFormatAllows); the checker tells designers
// that the files are not in the form the tool writes, a line for each difference, and goes on with the
// other checks.
TEST(BoardCheckerTest, ReportsFormsTheToolNeverWrites) {
    const std::string example = kValid;
    struct Case {
        std::string text;
        const char* fileId;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {example + ",notes", "Animals_1", {"a fifth field follows the cells; the game ignores it"}},
        {example + ",a,b\n", "Animals_1", {"2 fields follow the cells; the game ignores them"}},
        {example + "\n\n",
         "Animals_1",
         {"the cell field ends in \"\\n\\n\" after its last cell; the game ignores it"}},
        {example + "X",
         "Animals_1",
         {"the cell field ends in \"X\" after its last cell; the game ignores it"}},
        {"Animals_1,03," + example.substr(12), "Animals_1", {"the size field \"03\" has a leading zero"}},
        {"B,2,ABC,11A11B11C2x0",
         "B",
         {"cell 3 (row 1, column 1) has flags other than \"0\" or \"1\" (\"2x\"); the game reads them as "
          "\"0\" unless \"1\""}},
        {"B,3,AB,11A11B00x00y00z000000000000",
         "B",
         {"cell 2 (row 0, column 2) has no letter but \"x\" in its letter position instead of \"0\" (and 2 "
          "more cells)"}},
        // A flag read as "0" takes the cell out of the shape; the letters no longer match the words.
        {"Animals_1,3,CAT_EMU_DOG,21C11A11T11E11M11U11D11O11G,",
         "Animals_1",
         {"a fifth field follows the cells; the game ignores it",
          "cell 0 (row 0, column 0) has flags other than \"0\" or \"1\" (\"21\"); the game reads them as "
          "\"0\" unless \"1\"",
          "cell 0 (row 0, column 0) has a letter outside the board's shape"}},
        {"Animals_1,003,CAT_EMU_DOG,11C11A11T11E11M11U11D11O11T",
         "Animals_1",
         {"the size field \"003\" has a leading zero", "the words use 1 more \"G\" than the board has",
          "the board has 1 more \"T\" than the words use"}},
    };
    for (const Case& c : cases) EXPECT_EQ(BoardChecker::Check(c.text, c.fileId), c.problems) << c.text;
}

TEST(BoardCheckerTest, WordsMustMatchTheCatalogueInOrder) {
    const auto reordered = Words({"DOG", "CAT", "EMU"});
    const std::vector<std::string> problems = BoardChecker::Check(kValid, "Animals_1", &reordered);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("differ from the catalogue's \"DOG_CAT_EMU\""), std::string::npos)
        << problems[0];
}

TEST(BoardCheckerTest, TracingFindsDisjointChainsOrSaysWhyNot) {
    // Each word alone can be traced, but together they would need the centre twice.
    const std::vector<char16_t> letters = {u'A', u'.', u'B', u'.', u'X', u'.', u'C', u'.', u'D'};
    std::vector<char16_t> grid = letters;
    for (char16_t& c : grid)
        if (c == u'.') c = 0;
    EXPECT_EQ(BoardChecker::TraceWords(3, grid, Words({"AXD", "BXC"}), 1000000),
              BoardChecker::Trace::Impossible);
    std::vector<std::vector<int32_t>> paths;
    ASSERT_EQ(BoardChecker::TraceWords(3, grid, Words({"AXD", "BC"}), 1000000, &paths),
              BoardChecker::Trace::Impossible);
    grid = {u'A', u'B', u'C', u'F', u'E', u'D', u'G', u'H', u'I'};
    ASSERT_EQ(BoardChecker::TraceWords(3, grid, Words({"ABCDEF", "GHI"}), 1000000, &paths),
              BoardChecker::Trace::Found);
    EXPECT_EQ(paths[0], (std::vector<int32_t>{0, 1, 2, 5, 4, 3}));
    EXPECT_EQ(paths[1], (std::vector<int32_t>{6, 7, 8}));
    EXPECT_EQ(BoardChecker::TraceWords(3, grid, Words({"ABCDEF", "GHI"}), 3), BoardChecker::Trace::GaveUp);
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
