// The board record and its board file reader and writer.
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/WordBoard.h"

namespace QuillmoorGames::WordGame {
namespace {

// Pins down the WordBoard record in memory, with no files on disk: reading and writing the board
// text, the rules for words and ids, copying, board sides and UTF-8 conversion. The reader hands
// back either a board or an error text, so tests assert the board before using it and print the
// error when it is absent. Several tests read a loose form and write it back, comparing the result
// with the one canonical text. The helper here turns literals into the UTF-16 words a board
// stores, and its value() call throws if a literal is not valid UTF-8.
std::vector<std::u16string> Words(std::initializer_list<const char*> words) {
    std::vector<std::u16string> out;
    for (const char* w : words) out.push_back(WordBoard::WordFromUtf8(w).value());
    return out;
}

// The leading "Animals_1,3," is 12 characters long, and the leading-zeros case below cuts at that
// offset with substr(12). A change to the id or side here has to be carried over there.
constexpr const char* kExample = "Animals_1,3,CAT_EMU_DOG,11C11A11T11E11M11U11D11O11G";

TEST(WordBoardFileTest, ReadsTheDocumentedExample) {
    WordBoard::ParseResult parsed = WordBoard::FromBoardFile(kExample);
    ASSERT_TRUE(parsed.board) << parsed.error;
    const WordBoard& b = *parsed.board;
    EXPECT_EQ(b.id, "Animals_1");
    EXPECT_EQ(b.size, 3);
    EXPECT_EQ(b.words, Words({"CAT", "EMU", "DOG"}));
    ASSERT_EQ(b.wordTiles.size(), 9u);
    const char16_t letters[] = u"CATEMUDOG";
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_TRUE(b.wordTiles[i].used);
        EXPECT_TRUE(b.wordTiles[i].hasLetter);
        EXPECT_EQ(b.wordTiles[i].letter, letters[i]);
        EXPECT_EQ(b.wordTiles[i].region, 0);
        EXPECT_FALSE(b.wordTiles[i].regionLocked);
    }
    // The generator's own fields keep their zero values (its random source, stopwatch and restart time
    // live in its GenerationJob, not in the record).
    EXPECT_EQ(b.boardState, WordBoard::BoardState::Processing);
    EXPECT_EQ(b.randSeed, 0);
}

TEST(WordBoardFileTest, OneTrailingLineBreakReadsLikeNone) {
    for (const std::string suffix : {"\n", "\r\n"}) {
        WordBoard::ParseResult parsed = WordBoard::FromBoardFile(std::string(kExample) + suffix);
        ASSERT_TRUE(parsed.board) << "suffix " << suffix << ": " << parsed.error;
        // The writer adds no line break of its own, so both suffixes come back as the bare
        // example.
        EXPECT_EQ(parsed.board->ToBoardFile().value(), kExample) << "suffix " << suffix;
    }
}

// Forms the tool never writes but the format allows: each reads as the board its canonical text reads as.
TEST(WordBoardFileTest, ReadsEveryFormTheFormatAllows) {
    const std::string example = kExample;
    // The canonical text is what ToBoardFile returns after the parse, so a single comparison
    // covers id, side, words and the flags and letters of the cells.
    struct Case {
        const char* why;
        std::string text;
        std::string canonical;
    };
    // One or two characters after the cells are tolerated; a third would amount to a whole cell
    // and be refused. Cells are counted in UTF-16 units, not bytes: in "2x9 0\xc3\xa9" the last
    // two bytes are one character, so it is two cells, "2x9" and " 0" plus that character, and
    // both become "000". In "12Q" the first flag is set and the second is not, which gives "100".
    const Case cases[] = {
        {"a fifth field", example + ",designer notes", example},
        {"more fields, one not UTF-8", example + ",a,\xff\xfe,b\n", example},
        {"an empty fifth field", example + ",", example},
        {"two line breaks", example + "\n\n", example},
        {"a character after the cells", example + "x", example},
        {"a space and a line break after the cells", example + " \n", example},
        {"a size with leading zeros", "Animals_1,003," + example.substr(12), example},
        // Flags: only "1" sets one. Letter positions of cells without a letter: anything but ",".
        {"flags other than 0 and 1", "B,2,AB,11A11B2x9 0\xc3\xa9", "B,2,AB,11A11B000000"},
        {"a used cell without a letter", "B,2,AB,11A11B12Q1#_", "B,2,AB,11A11B100100"},
        {"letter positions", "B,2,AB,11A11B00x00\"", "B,2,AB,11A11B000000"},
    };
    for (const Case& c : cases) {
        WordBoard::ParseResult parsed = WordBoard::FromBoardFile(c.text);
        ASSERT_TRUE(parsed.board) << c.why << ": " << parsed.error;
        // With value_or a board the writer refuses shows up as a mismatch against "?" and the
        // remaining cases still run, where value() would throw.
        EXPECT_EQ(parsed.board->ToBoardFile().value_or("?"), c.canonical) << c.why;
    }
}

TEST(WordBoardFileTest, UnusedAndLetterlessCells) {
    // "000" is outside the shape, "100" in it without a letter.
    WordBoard::ParseResult parsed = WordBoard::FromBoardFile("B,2,AB,00010011A11B");
    ASSERT_TRUE(parsed.board) << parsed.error;
    const auto& t = parsed.board->wordTiles;
    EXPECT_FALSE(t[0].used);
    EXPECT_FALSE(t[0].hasLetter);
    EXPECT_TRUE(t[1].used);
    EXPECT_FALSE(t[1].hasLetter);
    EXPECT_TRUE(t[2].hasLetter);
    // The letters sit in the second row, so a reader that skipped the empty cells instead of
    // counting them would put the B elsewhere.
    EXPECT_EQ(t[3].letter, u'B');
}

TEST(WordBoardFileTest, TrailingUnderscoreGivesAnEmptyLastWord) {
    WordBoard::ParseResult parsed = WordBoard::FromBoardFile("X_0,1,A_,11A");
    ASSERT_TRUE(parsed.board) << parsed.error;
    // The reader keeps the empty word and leaves judging it to others; Utilities::LoadWordBoard
    // refuses a file whose word field ends this way.
    EXPECT_EQ(parsed.board->words, Words({"A", ""}));
}

TEST(WordBoardFileTest, RejectsBrokenFormats) {
    struct Case {
        const char* text;
        const char* why;
    };
    // A side of 3 needs 27 cell characters and a side of 1 needs 3, so the same nine characters
    // are too few for one and too many for the other. 99999999999 does not fit a 32-bit side. The
    // "_" in "11_" is refused because the letter flag is set; behind an unset flag the same
    // character is accepted, as in "1#_" above.
    const Case cases[] = {
        {"Animals_1,3,CAT_EMU_DOG", "three fields"},
        {"", "empty text"},
        {"A,x,CAT,11C11A11T", "non-numeric size"},
        {"A,-1,CAT,", "negative size"},
        {"A,3,CAT,11C11A11T", "cells fewer than N x N"},
        {"A,1,CAT,11C11A11T", "cells more than N x N"},
        {"A,99999999999,CAT,", "size overflows"},
        {"A,1,C\xff,11C", "not UTF-8"},
        {"A,1,A,11A\n\n\n", "a whole cell after the cells"},
        {"A,+1,A,11A", "a sign"},
        {"A, 1,A,11A", "a space in the size"},
        {"A,0,,", "size zero"},
        {"A,33,A,11A", "a side over the limit"},
        {"A,1,A,11_", "a letter no word can hold"},
        {"A,1,A,11\x01", "a control character as letter"},
        {",1,A,11A", "an empty id"},
        {"A\tB,1,A,11A", "a control character in the id"},
        {"A\"B,1,A,11A", "a double quote in the id"},
    };
    for (const Case& c : cases) {
        WordBoard::ParseResult parsed = WordBoard::FromBoardFile(c.text);
        EXPECT_FALSE(parsed.board) << c.why;
        // A refusal must also give a reason, since callers print the error text.
        EXPECT_FALSE(parsed.error.empty()) << c.why;
    }
}

TEST(WordBoardFileTest, TheLimitsStopAt32AndAt64KiB) {
    // The largest side reads; the file size limit is checked before anything is converted.
    std::string cells;
    for (int i = 0; i < 32 * 32; ++i) cells += "11A";
    // 1024 cells take 3072 characters, well below the file limit. The one word "A" does not
    // account for 1024 letters, yet the board reads: matching letters against words is not the
    // reader's job, while Utilities::LoadWordBoard does refuse such a mismatch.
    WordBoard::ParseResult largest = WordBoard::FromBoardFile("A,32,A," + cells);
    ASSERT_TRUE(largest.board) << largest.error;
    EXPECT_EQ(largest.board->wordTiles.size(), 1024u);

    std::string huge = "A,1,A,11A";
    // One byte past the limit, 65537 in total, is the smallest size that has to be refused. The
    // text would fail on its cell count as well, so the check on the message tells the two
    // refusals apart.
    huge.resize(WordBoard::kMaxFileBytes + 1, 'A');
    WordBoard::ParseResult refused = WordBoard::FromBoardFile(huge);
    EXPECT_FALSE(refused.board);
    EXPECT_NE(refused.error.find("more than the 65536 a board file may have"), std::string::npos)
        << refused.error;
}

TEST(WordBoardWordsTest, OneRuleForWordsIdsAndLetters) {
    struct Case {
        std::u16string word;
        const char* problem;  // nullptr: a good word
    };
    const Case cases[] = {
        {u"CAT", nullptr},
        {u"\u00c9T\u00c9", nullptr},
        {u"", "is empty"},
        {u"SEA_LION", "contains \",\" or \"_\""},
        {u"A,B", "contains \",\" or \"_\""},
        {u"SAY\"HI", "contains a double quote or a backslash"},
        {u"BACK\\SLASH", "contains a double quote or a backslash"},
        {u"NEW\nLINE", "contains a control character"},
        {u"DEL\u007f", "contains a control character"},
        {std::u16string(u"NUL") + char16_t(0), "contains a control character"},
        {u"\U0001F600", "does not fit on one tile"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = WordBoard::WordProblem(c.word);
        const std::string shown = WordBoard::WordToUtf8(c.word).value_or("?");
        if (!c.problem) {
            EXPECT_FALSE(problem) << shown << ": " << problem.value_or("");
            // Ties the two checks together: the units of an accepted word must also be accepted as
            // tile letters, or a word could pass that no board can spell.
            for (char16_t letter : c.word) EXPECT_TRUE(WordBoard::IsLetter(letter)) << shown;
            continue;
        }
        ASSERT_TRUE(problem) << shown;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << shown << " -> " << *problem;
    }
    EXPECT_FALSE(WordBoard::IdProblem("Big_Cats_12"));
    // The slash is refused here though it is not among the word cases; an id doubles as a file
    // name, where a slash would point into another folder.
    for (const char* id : {"", "A,B", "A/B", "A\nB", "A\"B", "A\\B", "\xff"})
        EXPECT_TRUE(WordBoard::IdProblem(id)) << id;
}

TEST(WordBoardFileTest, WriterPutsZeroForFalseFlagsAndEmptyLetters) {
    WordBoard board;
    board.id = "Fruit_2";
    board.size = 2;
    board.words = Words({"FIG"});
    board.wordTiles.resize(4);
    const char16_t letters[] = u"FIG";
    // Region 7 and the locked flag are set on purpose: the format has no place for them, so they
    // must leave no trace in the expected text. The fourth tile keeps its default flags and is
    // written as "000".
    for (int i = 0; i < 3; ++i) board.wordTiles[i] = {true, true, letters[i], 7, true};
    board.wordTiles[3].letter = u'Q';  // stale letter of an empty cell is not written
    EXPECT_EQ(board.ToBoardFile().value(), "Fruit_2,2,FIG,11F11I11G000");
}

TEST(WordBoardFileTest, RoundTripsNonAsciiText) {
    WordBoard board;
    // The id is held as UTF-8 bytes and the words as UTF-16, so the round trip covers both
    // conversions, along with the tile letter.
    board.id = "Caf\xc3\xa9_0";
    board.size = 1;
    board.words = {u"\u00c9"};
    board.wordTiles = {{true, true, u'\u00c9', 0, false}};
    const std::string text = board.ToBoardFile().value();
    WordBoard::ParseResult back = WordBoard::FromBoardFile(text);
    ASSERT_TRUE(back.board) << back.error;
    EXPECT_EQ(back.board->id, board.id);
    EXPECT_EQ(back.board->words, board.words);
    EXPECT_EQ(back.board->wordTiles[0].letter, u'\u00c9');
}

TEST(WordBoardFileTest, WriterRefusesBoardsItCannotRepresent) {
    // Builds a fresh, smallest writable board for each case, so one change cannot leak into the
    // next.
    auto base = [] {
        auto b = std::make_unique<WordBoard>();
        b->id = "A_0";
        b->size = 1;
        b->words = {u"A"};
        b->wordTiles = {{true, true, u'A', 0, false}};
        return b;
    };
    struct Case {
        const char* why;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*change)(WordBoard&);
    };
    // Separators inside values would change the meaning on reading: "A,B" would split into two
    // fields and "A_B" into two words. Side 2 asks for four tiles where the board has one. A lone
    // surrogate has no UTF-8 form.
    const Case cases[] = {
        {"comma in a word", [](WordBoard& b) { b.words = {u"A,B"}; }},
        {"underscore in a word", [](WordBoard& b) { b.words = {u"A_B"}; }},
        {"comma in the id", [](WordBoard& b) { b.id = "A,0"; }},
        {"comma as a letter", [](WordBoard& b) { b.wordTiles[0].letter = u','; }},
        {"no words", [](WordBoard& b) { b.words.clear(); }},
        {"cell count", [](WordBoard& b) { b.size = 2; }},
        {"lone surrogate", [](WordBoard& b) { b.wordTiles[0].letter = char16_t(0xD800); }},
    };
    // Shows that the unchanged board can be written, so a refusal in the loop comes from the
    // change made there.
    ASSERT_TRUE(base()->ToBoardFile().has_value());
    for (const Case& c : cases) {
        auto b = base();
        c.change(*b);
        std::string error;
        EXPECT_FALSE(b->ToBoardFile(&error).has_value()) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

TEST(WordBoardTest, CopyDuplicatesIdSizeAndTilesOnly) {
    WordBoard board;
    board.id = "Id_3";
    board.size = 1;
    board.words = {u"A"};
    board.wordTiles = {{true, true, u'A', 5, true}};
    // The seed and state differ from their defaults so that a copy carrying them over would be
    // caught; the copy starts again from 0 and Processing.
    board.randSeed = 9;
    board.boardState = WordBoard::BoardState::DoneSuccess;
    std::unique_ptr<WordBoard> copy = board.Copy();
    EXPECT_EQ(copy->id, "Id_3");
    EXPECT_EQ(copy->size, 1);
    // Comparing whole tiles also covers the region and its lock, which do travel with the copy.
    EXPECT_EQ(copy->wordTiles, board.wordTiles);
    EXPECT_TRUE(copy->words.empty());
    EXPECT_EQ(copy->randSeed, 0);
    EXPECT_EQ(copy->boardState, WordBoard::BoardState::Processing);
    copy->wordTiles[0].region = 1;  // deep copy
    EXPECT_EQ(board.wordTiles[0].region, 5);
}

// The generator sizes its boards with these, and the tool's content rules judge sizes with them.
TEST(WordBoardTest, SidesFollowTheLetterTotal) {
    struct Case {
        int64_t letters;
        int32_t side;
        int32_t filledSquare;
    };
    // The side is the square root rounded up, the filled square the same root rounded down. Ten
    // letters need a 4 x 4 board, since 3 x 3 holds nine, but can completely fill only the 3 x 3.
    // The two agree at perfect squares, and the cases sit on both sides of those steps.
    const Case cases[] = {{0, 0, 0},  {1, 1, 1},  {9, 3, 3},  {10, 4, 3}, {16, 4, 4},
                          {17, 5, 4}, {36, 6, 6}, {37, 7, 6}, {49, 7, 7}, {50, 8, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(WordBoard::SideFor(c.letters), c.side) << c.letters;
        EXPECT_EQ(WordBoard::FilledSquareSideFor(c.letters), c.filledSquare) << c.letters;
    }
}

TEST(WordBoardTest, Utf8ConversionRejectsMalformedInput) {
    // In order: a sequence cut short, an overlong form of NUL, an encoded surrogate, a code point
    // above U+10FFFF, and a continuation byte with no lead byte.
    for (const char* bad : {"\xc3", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\x80"})
        EXPECT_FALSE(WordBoard::WordFromUtf8(bad).has_value()) << bad;
    // Beyond U+FFFF one character is four bytes in UTF-8 and a surrogate pair in UTF-16, so both
    // directions must handle the pair as a unit; half of one, as in the last check, has no
    // conversion.
    EXPECT_EQ(WordBoard::WordFromUtf8("\xf0\x9f\x98\x80").value(), u"\U0001F600");
    EXPECT_EQ(WordBoard::WordToUtf8(u"\U0001F600").value(), "\xf0\x9f\x98\x80");
    EXPECT_FALSE(WordBoard::WordToUtf8(std::u16string(1, char16_t(0xDC00))).has_value());
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
