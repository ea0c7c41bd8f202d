/*
 * Converts word boards between their text form and the words and tiles in memory, and lists what
 * would make a board unplayable. FromBoardFile cuts the text into id, size, words and cells and
 * refuses a malformed one, but leaves judging the words to PlayProblems. ToBoardFile writes the
 * same four fields back. IsLetter, WordProblem and IdProblem hold the character rules that protect
 * the separators, and text is handled as UTF-16 so that one unit fills one tile.
 */
#include "core/WordBoard.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "engine/Utf8.h"

namespace QuillmoorGames::WordGame {
namespace {

// The pieces are views into text, which must outlive them. There is always at least one: "A__B"
// gives "A", "" and "B", and an empty text gives one empty piece.
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::u16string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Uses the lenient conversion, so that ill-formed text can still be shown in an error line.
std::string Quoted(std::u16string_view text) {
    return "\"" + engine::utf8::FromUtf16Lenient(text) + "\"";
}

// Rows and columns count from 0: index 7 on a side of 3 is row 2, column 1. n must not be 0.
std::string CellName(int64_t index, int32_t n) {
    return "cell " + std::to_string(index) + " (row " + std::to_string(index / n) + ", column " +
           std::to_string(index % n) + ")";
}

// A decimal number of plain digits (leading zeros allowed: "03" is 3), at most 1e9; nullopt otherwise.
std::optional<int32_t> ParseSize(std::u16string_view text) {
    while (text.size() > 1 && text[0] == u'0') text.remove_prefix(1);
    // Nine digits make at most 999999999, which fits int32_t, so the loop below cannot overflow.
    // The zero stripping keeps the last digit, so "00" gives 0 and the caller has to refuse it.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int32_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool IsControl(uint32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

}  // namespace

// Rounds up, for the smallest square that holds all the letters: 10 letters have a root of about
// 3.16 and need a side of 4.
int32_t WordBoard::SideFor(int64_t letters) {
    return static_cast<int32_t>(std::ceil(std::sqrt(static_cast<float>(letters))));
}

// Rounds down, for the largest square the letters can fill: 10 letters fill a side of 3 with one
// left over.
int32_t WordBoard::FilledSquareSideFor(int64_t letters) {
    return static_cast<int32_t>(std::floor(std::sqrt(static_cast<float>(letters))));
}

std::unique_ptr<WordBoard> WordBoard::Copy() const {
    auto copy = std::make_unique<WordBoard>();
    copy->id = id;
    copy->size = size;
    copy->wordTiles = wordTiles;
    return copy;
}

// A complete text is Cats_1,2,CAT_S,11C11A11T11S: id, side, words joined by "_", then per cell a
// used flag, a letter flag and the letter. Side 2 gives 4 cells and so 12 characters.
WordBoard::ParseResult WordBoard::FromBoardFile(std::string_view text) {
    ParseResult result;
    auto fail = [&result](std::string why) {
        result.error = std::move(why);
        return std::move(result);
    };
    if (text.size() > kMaxFileBytes)
        return fail("the file has " + std::to_string(text.size()) + " bytes, more than the " +
                    std::to_string(kMaxFileBytes) + " a board file may have");
    // Four fields; whatever follows a fourth "," is ignored, unread (a "," is never part of a longer
    // UTF-8 sequence, so the bytes can be cut before they are decoded).
    size_t end = 0;
    // Ends on the index of the fourth comma, or at the end of the text when there are fewer, so
    // the cut leaves at most four fields.
    for (int commas = 0; end < text.size(); ++end)
        if (text[end] == ',' && ++commas == 4) break;
    std::optional<std::u16string> wide = WordFromUtf8(text.substr(0, end));
    if (!wide) return fail("the text is not valid UTF-8");
    std::vector<std::u16string_view> fields = Split(*wide, u',');
    if (fields.size() < 4)
        return fail("expected 4 comma-separated fields, found " + std::to_string(fields.size()));

    // The id field was valid UTF-8 as part of the whole text, so it converts back.
    const std::string id = WordToUtf8(fields[0]).value_or(std::string());
    if (std::optional<std::string> problem = IdProblem(id)) return fail("the id field " + *problem);
    std::optional<int32_t> n = ParseSize(fields[1]);
    if (!n || *n == 0)
        return fail("the size field " + Quoted(fields[1]) + " is not a positive decimal number");
    if (*n > kMaxSize)
        return fail("the size " + std::to_string(*n) + " is larger than the largest board side, " +
                    std::to_string(kMaxSize));
    // Three characters a cell; one or two left over after the last cell (a line break) are ignored.
    const std::u16string_view cells = fields[3];
    const int64_t cellCount = int64_t(*n) * int64_t(*n);
    // The integer division lets a short remainder through: for 4 cells, 12, 13 or 14 characters
    // pass and 15 do not.
    if (int64_t(cells.size() / 3) != cellCount)
        return fail("the cell field has " + std::to_string(cells.size()) + " characters, expected " +
                    std::to_string(3 * cellCount) + " for " + std::to_string(*n) + " x " +
                    std::to_string(*n) + " cells");

    auto board = std::make_unique<WordBoard>();
    board->id = id;
    board->size = *n;
    // An empty word field gives one empty word, which is accepted here and reported by
    // PlayProblems.
    for (std::u16string_view word : Split(fields[2], u'_')) board->words.emplace_back(word);
    board->wordTiles.resize(static_cast<size_t>(cellCount));
    for (int64_t i = 0; i < cellCount; ++i) {
        // A flag is set only by "1"; the letter position of a cell without a letter is not read.
        const bool has = cells[3 * i + 1] == u'1';
        const char16_t letter = cells[3 * i + 2];
        if (has && !IsLetter(letter))
            return fail(CellName(i, *n) + " holds a character that no word can contain");
        WordTile& tile = board->wordTiles[static_cast<size_t>(i)];
        tile.used = cells[3 * i] == u'1';
        tile.hasLetter = has;
        tile.letter = has ? letter : u'0';
    }
    // Handed over only after the last cell, so a failure above never leaves a partial board in the
    // result.
    result.board = std::move(board);
    return result;
}

std::vector<std::string> WordBoard::PlayProblems(std::string_view expectedId) const {
    std::vector<std::string> problems;
    if (id != expectedId)
        problems.push_back("field 1 names the board \"" + id + "\" instead of \"" + std::string(expectedId) +
                           "\"");
    // A bad size or cell count ends the check at once, since the tests that follow assume a
    // well-formed grid; the other problems are gathered together.
    if (size <= 0 || size > kMaxSize) {
        problems.push_back("N must be a number from 1 to " + std::to_string(kMaxSize) + ", found " +
                           std::to_string(size));
        return problems;
    }
    const int64_t cells = int64_t(size) * int64_t(size);
    if (int64_t(wordTiles.size()) != cells) {
        problems.push_back("expected " + std::to_string(cells) + " cells, found " +
                           std::to_string(wordTiles.size()));
        return problems;
    }
    if (words.empty()) problems.push_back("the board has no words");

    std::set<std::u16string> seen;
    std::map<char16_t, int64_t> balance;  // letters on the board minus letters of the words
    for (const WordTile& tile : wordTiles)
        if (tile.hasLetter) ++balance[tile.letter];
    for (size_t i = 0; i < words.size(); ++i) {
        const std::u16string& word = words[i];
        if (std::optional<std::string> problem = WordProblem(word))
            problems.push_back("word " + std::to_string(i + 1) + " " + *problem);
        else if (!seen.insert(word).second)
            problems.push_back("the word " + Quoted(word) + " appears twice");
        // Runs for faulty and repeated words too, so the balance covers the whole list. With tiles
        // A, A, B and the word AB, A ends at 1 and is reported as one too many.
        for (char16_t c : word) --balance[c];
    }
    for (const auto& [letter, count] : balance) {
        if (count > 0)
            problems.push_back("the board has " + std::to_string(count) + " more " +
                               Quoted(std::u16string(1, letter)) + " than the words use");
        else if (count < 0)
            problems.push_back("the words use " + std::to_string(-count) + " more " +
                               Quoted(std::u16string(1, letter)) + " than the board has");
    }
    return problems;
}

bool WordBoard::IsLetter(char16_t c) {
    if (c == u',' || c == u'_' || c == u'"' || c == u'\\') return false;
    if (IsControl(c)) return false;
    // Surrogates are refused because a character made of two units cannot fit on one tile.
    return c < 0xD800 || c > 0xDFFF;
}

// Returns the end of a sentence, to which the caller adds the subject, as in "word 2 is empty". By
// the last test only surrogates are left for IsLetter to refuse.
std::optional<std::string> WordBoard::WordProblem(std::u16string_view word) {
    if (word.empty()) return "is empty";
    for (char16_t c : word) {
        if (c == u',' || c == u'_') return "contains \",\" or \"_\"";
        if (c == u'"' || c == u'\\') return "contains a double quote or a backslash";
        if (IsControl(c)) return "contains a control character";
        if (!IsLetter(c)) return "contains a character that does not fit on one tile";
    }
    return std::nullopt;
}

// Unlike a word, an id may hold "_", which FormatBoardId puts into it. A "," would end the field
// and a "/" would turn the id into a path.
std::optional<std::string> WordBoard::IdProblem(std::string_view id) {
    if (id.empty()) return "is empty";
    std::optional<std::u16string> wide = WordFromUtf8(id);
    if (!wide) return "is not valid UTF-8";
    for (char16_t c : *wide) {
        if (c == u',' || c == u'/') return "contains \",\" or \"/\"";
        if (c == u'"' || c == u'\\') return "contains a double quote or a backslash";
        if (IsControl(c)) return "contains a control character";
    }
    return std::nullopt;
}

// Returns none on failure, with the reason in error unless that is null. It tests what would break
// the file's layout, not whether the board can be played.
std::optional<std::string> WordBoard::ToBoardFile(std::string* error) const {
    auto fail = [error](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (size < 0 || wordTiles.size() != size_t(int64_t(size) * int64_t(size)))
        return fail("the board has " + std::to_string(wordTiles.size()) + " cells, expected " +
                    std::to_string(int64_t(size) * int64_t(size)));
    // An empty list would be written as an empty field, which reads back as one empty word.
    if (words.empty()) return fail("a board without words cannot be written");
    if (id.find(',') != std::string::npos) return fail("the id contains \",\"");

    std::u16string text;
    std::optional<std::u16string> wideId = WordFromUtf8(id);
    if (!wideId) return fail("the id is not valid UTF-8");
    text += *wideId;
    text += u',';
    for (char c : std::to_string(size)) text += static_cast<char16_t>(c);
    text += u',';
    for (size_t w = 0; w < words.size(); ++w) {
        // A "," would shift the later fields, and a "_" would split the word in two on reading.
        if (words[w].find_first_of(u",_") != std::u16string::npos)
            return fail("word " + std::to_string(w + 1) + " contains \",\" or \"_\"");
        if (w > 0) text += u'_';
        text += words[w];
    }
    text += u',';
    for (const WordTile& tile : wordTiles) {
        // Reading stops at the fourth comma, so such a letter would cut the cell field short.
        if (tile.hasLetter && tile.letter == u',') return fail("a cell holds the letter \",\"");
        text += tile.used ? u'1' : u'0';
        text += tile.hasLetter ? u'1' : u'0';
        // The letter position of an empty cell is never read; "0" keeps files uniform.
        text += tile.hasLetter ? tile.letter : u'0';
    }
    // Converted once at the end, so a lone surrogate in any word or tile is caught by this one
    // test.
    std::optional<std::string> utf8 = WordToUtf8(text);
    if (!utf8) return fail("a word or letter is not valid UTF-16");
    return utf8;
}

// Gives none for malformed input instead of repairing it, which is how callers detect a bad id,
// word or file.
std::optional<std::u16string> WordBoard::WordFromUtf8(std::string_view text) {
    return engine::utf8::ToUtf16(text);
}

std::optional<std::string> WordBoard::WordToUtf8(std::u16string_view text) {
    return engine::utf8::FromUtf16(text);
}

}  // namespace QuillmoorGames::WordGame
