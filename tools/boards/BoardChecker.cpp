#include "BoardChecker.h"

#include <algorithm>
#include <numeric>

#include "core/BoardSolver.h"
#include "core/WordBoard.h"

namespace QuillmoorGames::WordGame {
namespace {

std::string Utf8(std::u16string_view text) {
    return WordBoard::WordToUtf8(text).value_or("?");
}

std::string CellName(int32_t index, int32_t n) {
    return "cell " + std::to_string(index) + " (row " + std::to_string(index / n) + ", column " +
           std::to_string(index % n) + ")";
}

// Characters as a designer can read them in a report: line breaks, tabs and other controls escaped.
std::string Shown(std::u16string_view text) {
    std::string out = "\"";
    for (char16_t c : text) {
        if (c == u'\n')
            out += "\\n";
        else if (c == u'\r')
            out += "\\r";
        else if (c == u'\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7F) {
            static const char* digits = "0123456789abcdef";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += Utf8(std::u16string_view(&c, 1));
        }
    }
    return out + "\"";
}

std::string AndMore(size_t more) {
    if (more == 0) return "";
    return " (and " + std::to_string(more) + " more cell" + (more == 1 ? "" : "s") + ")";
}

// What the game reads although the tool never writes it: a file that the reader accepted, in a form
// other than the one `make` prints. Reported so that designers keep their files in that form.
std::vector<std::string> UnwrittenForms(std::string_view text, int32_t n) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        fields.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    std::vector<std::string> problems;
    if (fields.size() > 4)
        problems.push_back(fields.size() == 5 ? "a fifth field follows the cells; the game ignores it"
                                              : std::to_string(fields.size() - 4) +
                                                    " fields follow the cells; the game ignores them");
    if (fields[1].size() > 1 && fields[1][0] == '0')
        problems.push_back("the size field \"" + std::string(fields[1]) + "\" has a leading zero");

    const std::u16string cells = WordBoard::WordFromUtf8(fields[3]).value_or(std::u16string());
    const std::u16string_view rest = std::u16string_view(cells).substr(cells.size() / 3 * 3);
    // The line break a redirect of `make` leaves at the end of the file is its form too.
    const bool lineBreak = fields.size() == 4 && (rest == u"\n" || rest == u"\r\n");
    if (!rest.empty() && !lineBreak)
        problems.push_back("the cell field ends in " + Shown(rest) +
                           " after its last cell; the game ignores it");

    int64_t oddFlags = -1, oddLetters = -1;
    size_t moreFlags = 0, moreLetters = 0;
    for (size_t i = 0; i + 3 <= cells.size(); i += 3) {
        const int64_t cell = int64_t(i / 3);
        const auto flag = [](char16_t c) { return c == u'0' || c == u'1'; };
        if (!flag(cells[i]) || !flag(cells[i + 1])) (oddFlags < 0 ? oddFlags = cell : ++moreFlags);
        if (cells[i + 1] != u'1' && cells[i + 2] != u'0')
            (oddLetters < 0 ? oddLetters = cell : ++moreLetters);
    }
    if (oddFlags >= 0)
        problems.push_back(CellName(int32_t(oddFlags), n) + " has flags other than \"0\" or \"1\" (" +
                           Shown(std::u16string_view(cells).substr(size_t(oddFlags) * 3, 2)) +
                           "); the game reads them as \"0\" unless \"1\"" + AndMore(moreFlags));
    if (oddLetters >= 0)
        problems.push_back(CellName(int32_t(oddLetters), n) + " has no letter but " +
                           Shown(std::u16string_view(cells).substr(size_t(oddLetters) * 3 + 2, 1)) +
                           " in its letter position instead of \"0\"" + AndMore(moreLetters));
    return problems;
}

std::string JoinWords(const std::vector<std::u16string>& words) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) out += (i ? "_" : "") + Utf8(words[i]);
    return out;
}

}  // namespace

BoardChecker::Trace BoardChecker::TraceWords(int32_t n, const std::vector<char16_t>& letters,
                                             const std::vector<std::u16string>& words, int64_t budget,
                                             std::vector<std::vector<int32_t>>* paths) {
    // The game's own solver: what the tool proves traceable is what the game can finish.
    BoardSolver solver;
    switch (solver.Solve(n, letters, words, paths, budget)) {
        case BoardSolver::Result::Solved:
            return Trace::Found;
        case BoardSolver::Result::Impossible:
            return Trace::Impossible;
        case BoardSolver::Result::GaveUp:
            break;
    }
    return Trace::GaveUp;
}

std::vector<std::string> BoardChecker::Check(std::string_view text, std::string_view fileId,
                                             const std::vector<std::u16string>* expectedWords,
                                             int64_t traceBudget) {
    // The format is the game's own reader's decision, so the tool and the game accept the same files.
    const WordBoard::ParseResult parsed = WordBoard::FromBoardFile(text);
    if (!parsed.board) return {parsed.error};
    const WordBoard& board = *parsed.board;
    const int32_t n = board.size;

    std::vector<std::string> problems = UnwrittenForms(text, n);
    auto catalogueWords = [&] {
        if (expectedWords && board.words != *expectedWords)
            problems.push_back("the words \"" + JoinWords(board.words) + "\" differ from the catalogue's \"" +
                               JoinWords(*expectedWords) + "\"");
    };

    // The tool's boards have a shape: a cell carries a letter exactly when it is part of the shape.
    bool shaped = true;
    for (int32_t i = 0; i < n * n; ++i) {
        const WordBoard::WordTile& tile = board.wordTiles[size_t(i)];
        if (tile.used == tile.hasLetter) continue;
        shaped = false;
        problems.push_back(CellName(i, n) + (tile.hasLetter ? " has a letter outside the board's shape"
                                                            : " is in the board's shape but has no letter"));
    }
    if (!shaped) {
        catalogueWords();
        return problems;
    }

    const size_t forms = problems.size();
    for (std::string& p : board.PlayProblems(fileId)) problems.push_back(std::move(p));
    catalogueWords();
    if (problems.size() > forms) return problems;  // no use tracing words that cannot be played

    std::vector<char16_t> letters(board.wordTiles.size(), 0);
    for (size_t i = 0; i < letters.size(); ++i)
        if (board.wordTiles[i].hasLetter) letters[i] = board.wordTiles[i].letter;
    switch (TraceWords(n, letters, board.words, traceBudget)) {
        case Trace::Found:
            break;
        case Trace::Impossible:
            problems.push_back(
                "the words cannot be traced as chains of adjacent cells that use every letter once");
            break;
        case Trace::GaveUp:
            problems.push_back("could not prove within " + std::to_string(traceBudget) +
                               " steps that the words can be traced");
            break;
    }
    return problems;
}

}  // namespace QuillmoorGames::WordGame
