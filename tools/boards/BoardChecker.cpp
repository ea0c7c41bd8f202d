#include "BoardChecker.h"

#include <algorithm>
#include <numeric>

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

// Depth-first exact cover: words longest first, each laid as a path over free matching cells.
class Tracer {
  public:
    Tracer(int32_t n, const std::vector<char16_t>& letters, const std::vector<std::u16string>& words,
           int64_t budget)
        : n_(n),
          letters_(letters),
          words_(words),
          budget_(budget),
          taken_(letters.size(), 0),
          paths_(words.size()) {
        order_.resize(words.size());
        std::iota(order_.begin(), order_.end(), size_t(0));
        std::stable_sort(order_.begin(), order_.end(),
                         [&](size_t a, size_t b) { return words[a].size() > words[b].size(); });
    }

    BoardChecker::Trace Run(std::vector<std::vector<int32_t>>* paths) {
        if (PlaceWord(0)) {
            if (paths) *paths = paths_;
            return BoardChecker::Trace::Found;
        }
        return gaveUp_ ? BoardChecker::Trace::GaveUp : BoardChecker::Trace::Impossible;
    }

  private:
    bool PlaceWord(size_t k) {
        if (k == order_.size()) return true;
        const std::u16string& word = words_[order_[k]];
        std::vector<int32_t>& path = paths_[order_[k]];
        path.clear();
        if (word.empty()) return PlaceWord(k + 1);
        for (int32_t c = 0; c < int32_t(letters_.size()); ++c) {
            if (taken_[c] || letters_[c] != word[0]) continue;
            taken_[c] = 1;
            path.push_back(c);
            if (Extend(k, word, 1, c)) return true;
            path.pop_back();
            taken_[c] = 0;
            if (gaveUp_) return false;
        }
        return false;
    }

    bool Extend(size_t k, const std::u16string& word, size_t position, int32_t last) {
        if (--budget_ < 0) {
            gaveUp_ = true;
            return false;
        }
        if (position == word.size()) return PlaceWord(k + 1);
        std::vector<int32_t>& path = paths_[order_[k]];
        const int32_t row = last / n_;
        const int32_t column = last % n_;
        for (int32_t r = std::max(0, row - 1); r <= std::min(n_ - 1, row + 1); ++r) {
            for (int32_t c = std::max(0, column - 1); c <= std::min(n_ - 1, column + 1); ++c) {
                const int32_t i = r * n_ + c;
                if (taken_[i] || letters_[i] != word[position]) continue;
                taken_[i] = 1;
                path.push_back(i);
                if (Extend(k, word, position + 1, i)) return true;
                path.pop_back();
                taken_[i] = 0;
                if (gaveUp_) return false;
            }
        }
        return false;
    }

    int32_t n_;
    const std::vector<char16_t>& letters_;
    const std::vector<std::u16string>& words_;
    int64_t budget_;
    bool gaveUp_ = false;
    std::vector<uint8_t> taken_;
    std::vector<size_t> order_;
    std::vector<std::vector<int32_t>> paths_;
};

}  // namespace

BoardChecker::Trace BoardChecker::TraceWords(int32_t n, const std::vector<char16_t>& letters,
                                             const std::vector<std::u16string>& words, int64_t budget,
                                             std::vector<std::vector<int32_t>>* paths) {
    return Tracer(n, letters, words, budget).Run(paths);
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
            problems.push_back(CellName(i, n) + (tile.hasLetter ? " has a letter outside the board's shape"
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
