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

    std::vector<std::string> problems;
    auto catalogueWords = [&] {
        if (expectedWords && board.words != *expectedWords)
            problems.push_back("the words \"" + JoinWords(board.words) + "\" differ from the catalogue's \"" +
                               JoinWords(*expectedWords) + "\"");
    };

    // The tool's boards have a shape: a cell carries a letter exactly when it is part of the shape.
    for (int32_t i = 0; i < n * n; ++i) {
        const WordBoard::WordTile& tile = board.wordTiles[size_t(i)];
        if (tile.used != tile.hasLetter)
            problems.push_back(CellName(i, n) + (tile.hasLetter
                                                     ? " has a letter outside the board's shape"
                                                     : " is in the board's shape but has no letter"));
    }
    if (!problems.empty()) {
        catalogueWords();
        return problems;
    }

    problems = board.PlayProblems(fileId);
    catalogueWords();
    if (!problems.empty()) return problems;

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
