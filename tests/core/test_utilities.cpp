// Board ids, board files, the save writer and the clock/camera helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/Utilities.h"
#include "core/WordBoard.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "services/TweenClock.h"
#include "temp_folder.h"

namespace QuillmoorGames::WordGame {
namespace {

using engine::LogLevel;
using namespace std::string_literals;

// Exercises the static Utilities helpers against real files in a temporary assets folder and
// against a live scene. The board tests share a fixture that points the assets root at its own
// folder; a test writes a file there, loads it through Utilities::LoadWordBoard, then compares the
// returned board and the captured log lines. The log matters as much as the pointer, because a
// null board stands both for an absent file, which leaves no log line, and for a refused one,
// which leaves one error.
struct IdCase {
    const char* category;
    int32_t index;
    const char* expected;
};

TEST(FormatBoardId, JoinsNameAndIndexAndReplacesEverySpace) {
    // One underscore stands in for one space: the two spaces in "A  B C" give "A__B_C_1", and the
    // trailing space of "Sea Life " ends up as a double underscore before the index. The mapping
    // cannot be reversed, as "Big Cats" and "Big_Cats" share the id "Big_Cats_12".
    const IdCase cases[] = {
        {"Animals", 0, "Animals_0"},
        {"Big Cats", 12, "Big_Cats_12"},
        {"Big_Cats", 12, "Big_Cats_12"},
        {"DailyPuzzle", 3, "DailyPuzzle_3"},
        {"A  B C", 1, "A__B_C_1"},
        {"Animals", -1, "Animals_-1"},
        {"", 7, "_7"},
        {"Sea Life ", 2147483647, "Sea_Life__2147483647"},
    };
    for (const IdCase& c : cases)
        EXPECT_EQ(Utilities::FormatBoardId(c.category, c.index), c.expected) << c.category;
}

class BoardFiles : public ::testing::Test {
  protected:
    // The initializer runs before the constructor body, so previousRoot_ holds the root as it was
    // before the temporary folder replaces it.
    BoardFiles() : previousRoot_(engine::Resources::AssetsRoot()) {
        engine::Resources::SetAssetsRoot(assets.Path());
    }
    // The root is set through static calls and outlives the fixture, so later tests would
    // otherwise see this folder. The destructor body runs before the members are destroyed, so the
    // root moves back while assets still exists.
    ~BoardFiles() override { engine::Resources::SetAssetsRoot(previousRoot_); }

    // The id is used unchanged as the file name and is not compared with field 1 of the text,
    // which lets a test store a board under a name that contradicts its contents.
    void Board(const std::string& id, const std::string& text) {
        assets.Write("resources/WordGameBoardFiles/" + id, text);
    }

    coretest::TempFolder assets;
    // GoogleTest builds a new fixture object per test, so an "is empty" check covers just the
    // loads made in that test.
    engine::LogCapture log;

  private:
    std::string previousRoot_;
};

// Four comma-separated fields: id, side, words joined by "_", then the cells row by row. A cell
// takes three characters, a used flag, a has-letter flag and the letter, so side 3 needs 3 * 3 * 3
// = 27 characters.
constexpr const char* kExample = "Animals_1,3,CAT_EMU_DOG,11C11A11T11E11M11U11D11O11G";

TEST_F(BoardFiles, ReadsTheExampleBoard) {
    Board("Animals_1", kExample);
    std::unique_ptr<WordBoard> board = Utilities::LoadWordBoard("Animals_1");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->id, "Animals_1");
    EXPECT_EQ(board->size, 3);
    EXPECT_EQ(board->words, (std::vector<std::u16string>{u"CAT", u"EMU", u"DOG"}));
    ASSERT_EQ(board->wordTiles.size(), 9u);
    std::u16string letters;
    for (const WordBoard::WordTile& tile : board->wordTiles) {
        EXPECT_TRUE(tile.used);
        EXPECT_TRUE(tile.hasLetter);
        // The file has no field for the region or the board state, so both must come out at their
        // starting values.
        EXPECT_EQ(tile.region, 0);
        letters += tile.letter;
    }
    EXPECT_EQ(letters, u"CATEMUDOG");
    EXPECT_EQ(board->boardState, WordBoard::BoardState::Processing);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BoardFiles, OneTrailingLineBreakIsIgnored) {
    const std::string variants[] = {std::string(kExample) + "\n", std::string(kExample) + "\r\n"};
    for (const std::string& text : variants) {
        Board("Animals_1", text);
        std::unique_ptr<WordBoard> board = Utilities::LoadWordBoard("Animals_1");
        ASSERT_TRUE(board) << text;
        EXPECT_EQ(board->wordTiles.size(), 9u);
        EXPECT_EQ(board->words.size(), 3u);
        // A line break counted into the cell field would disturb its end first, hence the look at
        // the ninth letter.
        EXPECT_EQ(board->wordTiles[8].letter, u'G');
    }
    EXPECT_TRUE(log.Lines().empty());
}

// The game plays every file the board file format allows, also in forms the tool never writes.
TEST_F(BoardFiles, FilesInEveryFormTheFormatAllowsLoad) {
    const std::string forms[] = {
        std::string(kExample) + ",a fifth field, and a sixth",
        std::string(kExample) + "\t\n",
        "Animals_1,03,CAT_EMU_DOG,11C11A11T11E11M11U11D11O11G",
        // Flags other than "1" are "0"; a letterless cell's letter position is not read.
        "Animals_1,4,CAT_EMU_DOG,11C11A11T0x011E11M11U-- 11D11O11G2\"9x0xo-o-o_  x",
    };
    for (const std::string& text : forms) {
        Board("Animals_1", text);
        std::unique_ptr<WordBoard> board = Utilities::LoadWordBoard("Animals_1");
        ASSERT_TRUE(board) << text;
        EXPECT_EQ(board->words, (std::vector<std::u16string>{u"CAT", u"EMU", u"DOG"})) << text;
        // The last form has side 4, so 16 cells: nine with letters and seven without, such as
        // "0x0" after the T. Skipping the letterless ones makes the four forms yield the same
        // string.
        std::u16string letters;
        for (const WordBoard::WordTile& tile : board->wordTiles)
            if (tile.hasLetter) letters += tile.letter;
        EXPECT_EQ(letters, u"CATEMUDOG") << text;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BoardFiles, CellsWithoutLettersAndUnusedCells) {
    // 2 x 2: "AB" across the top; the bottom row is part of nothing.
    Board("Shapes_0", "Shapes_0,2,AB,11A11B000000");
    std::unique_ptr<WordBoard> board = Utilities::LoadWordBoard("Shapes_0");
    ASSERT_TRUE(board);
    // Tile index is row * 2 + column here, so 2 and 3 are the bottom row.
    EXPECT_FALSE(board->wordTiles[2].used);
    EXPECT_FALSE(board->wordTiles[2].hasLetter);
    EXPECT_FALSE(board->wordTiles[3].hasLetter);
    EXPECT_EQ(board->wordTiles[1].letter, u'B');
}

TEST_F(BoardFiles, MissingBoardIsNoneWithoutALogLine) {
    EXPECT_FALSE(Utilities::LoadWordBoard("Animals_9"));
    EXPECT_TRUE(log.Lines().empty());
}

// One refusal: the text stored under id and a fragment the error must contain. The fragment is
// matched as a substring, so the wording around it may change.
struct RefusedCase {
    const char* name;
    const char* id;
    const char* text;  // none: no file is written
    const char* problem;
};

TEST_F(BoardFiles, BrokenFilesAreRefusedWithOneErrorNamingIdAndProblem) {
    // The word cases keep the rest of the board consistent, so that the named rule is the one that
    // refuses. In "AB_AB" the cells hold A and B twice, just as the words use them, which leaves
    // the repetition as the fault. For the cell count, side 2 needs 2 * 2 * 3 = 12 characters and
    // "11C11A11T" has 9.
    const RefusedCase cases[] = {
        {"three fields", "B_0", "B_0,3,CAT_EMU_DOG", "expected 4 comma-separated fields, found 3"},
        {"size not a number", "B_0", "B_0,x,CAT,11C11A11T", "size field"},
        {"negative size", "B_0", "B_0,-1,CAT,11C11A11T", "size field"},
        {"size zero", "B_0", "B_0,0,CAT,", "size field \"0\" is not a positive decimal number"},
        {"side over the limit", "B_0", "B_0,33,A,11A", "larger than the largest board side, 32"},
        {"too few cells", "B_0", "B_0,2,CAT,11C11A11T", "the cell field has 9 characters, expected 12"},
        {"a whole cell after the cells", "B_0", "B_0,1,A,11A\t\n\n", "the cell field has 6 characters"},
        {"trailing underscore", "B_0", "B_0,2,CAT_,11C11A11T000", "word 2 is empty"},
        {"empty word field", "B_0", "B_0,1,,000", "word 1 is empty"},
        {"repeated word", "B_0", "B_0,2,AB_AB,11A11B11A11B", "appears twice"},
        {"quote in a word", "B_0", "B_0,2,A\"_B,11A11\"11B000", "holds a character that no word can contain"},
        {"backslash in a word", "B_0", "B_0,2,A\\_B,11A11\\11B000",
         "holds a character that no word can contain"},
        {"too many letters", "B_0", "B_0,2,AB,11A11B11C000", "the board has 1 more \"C\" than the words use"},
        {"other letters", "B_0", "B_0,2,AB_CD,11A11B11C11E", "the words use 1 more \"D\" than the board has"},
        {"field 1 names another board", "B_0", "B_1,2,AB,11A11B000000", "field 1 names the board \"B_1\""},
        {"parent folder", "../../secret", nullptr, "would leave the board folder"},
        {"sub folder", "x/B_0", nullptr, "would leave the board folder"},
        {"absolute", "/etc/passwd", nullptr, "would leave the board folder"},
        {"empty id", "", nullptr, "would leave the board folder"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, errors from earlier cases would add to the count of one expected below.
        log.Clear();
        if (c.text) Board(c.id, c.text);
        EXPECT_FALSE(Utilities::LoadWordBoard(c.id));
        std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"" + std::string(c.id) + "\""), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    }
}

TEST_F(BoardFiles, AnOutsizedFileIsRefusedWithoutBeingReadWhole) {
    // A valid board followed by a megabyte of padding: refused on its size alone.
    Board("B_0", "B_0,1,A,11A" + std::string(1 << 20, ' '));
    EXPECT_FALSE(Utilities::LoadWordBoard("B_0"));
    // The padding also makes the cell field too long, so a null board alone proves little; the
    // message shows that the size limit was what refused it.
    std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("larger than the 65536 bytes a board file may have"), std::string::npos)
        << errors[0];
}

TEST_F(BoardFiles, SaveWordBoardWritesNothingAndLogsAnError) {
    Board("Animals_1", kExample);
    std::unique_ptr<WordBoard> board = Utilities::LoadWordBoard("Animals_1");
    ASSERT_TRUE(board);
    // A fresh id means that a write would leave a second file, which the existence check and the
    // count of one would both notice.
    board->id = "Animals_2";
    Utilities::SaveWordBoard(*board, "WordGameBoardFiles");
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(assets / "resources/WordGameBoardFiles/Animals_2"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(assets / "resources/WordGameBoardFiles"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(ConvertToJsonString, WritesTheSaveDialect) {
    // Keys go in as "z" before "a" and "second" before "first", so sorted output would fail the
    // comparison: insertion order is part of the format.
    JsonValue inner = JsonValue::EmptyMap();
    inner.Add("z", true);
    inner.Add("a", false);
    JsonValue list = JsonValue::EmptyList();
    list.Append(-12);
    list.Append("quote-free \\ raw\n"s);
    // The s suffix keeps the NUL as a character of the string; a plain literal read as a C string
    // would end before it.
    list.Append("\0"s);
    list.Append(JsonValue::EmptyList());
    list.Append(JsonValue::EmptyMap());
    JsonValue root = JsonValue::EmptyMap();
    root.Add("second", inner);
    root.Add("first", list);
    EXPECT_EQ(Utilities::ConvertToJsonString(root),
              "{\"second\":{\"z\":True,\"a\":False},\"first\":[-12,\"quote-free \\ raw\n\",\"\0\",[],{}]}"s);
    EXPECT_EQ(Utilities::ConvertToJsonString(JsonValue::EmptyMap()), "{}");
    EXPECT_EQ(Utilities::ConvertToJsonString(JsonValue::EmptyList()), "[]");
    // This number lies outside the 32-bit range, so a narrowing on the way to text would change
    // the digits.
    EXPECT_EQ(Utilities::ConvertToJsonString(JsonValue(int64_t(-9000000000))), "-9000000000");
}

TEST(SceneHelpers, ClockAndCameraComeFromTheLiveScene) {
    engine::ManualClock clock(1234567.5);
    engine::RecordingAudio audio;
    engine::RecordingPlatform platform;
    engine::Prefs prefs;
    {
        // The helpers take no scene argument, so they must be called while this scene is alive.
        engine::Scene scene({&clock, &audio, &platform, &prefs}, 600, 300);
        EXPECT_DOUBLE_EQ(Utilities::SystemTimeInMilliseconds(), 1234567.5);
        clock.AdvanceMs(400);
        EXPECT_DOUBLE_EQ(Utilities::SystemTimeInMilliseconds(), 1234967.5);
        EXPECT_DOUBLE_EQ(Utilities::SystemTimeInMilliseconds(), TweenClock::NowMilliseconds());
        EXPECT_FLOAT_EQ(Utilities::WorldWidth(), scene.WorldWidth());
        // The scene is 600 by 300, twice as wide as it is high, which is the last factor; the
        // product is 20.
        EXPECT_FLOAT_EQ(Utilities::WorldWidth(), 2 * 5.0f * 2.0f);
    }
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
