#include "BoardChecker.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "core/WordBoard.h"

namespace QuillmoorGames::WordGame {
namespace {

std::string Utf8(std::u16string_view text) {
    return WordBoard::WordToUtf8(text).value_or("?");
}

std::string Quoted(std::u16string_view text) {
    return "\"" + Utf8(text) + "\"";
}

std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::u16string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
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
    std::vector<std::string> problems;
    const std::optional<std::u16string> wide = WordBoard::WordFromUtf8(text);
    if (!wide) return {"the file is not valid UTF-8"};
    const std::vector<std::u16string_view> fields = Split(*wide, u',');
    if (fields.size() != 4)
        return {"expected exactly 4 comma-separated fields, found " + std::to_string(fields.size())};

    // Field 1: the id under which the file is stored.
    if (Utf8(fields[0]) != fileId)
        problems.push_back("the id field " + Quoted(fields[0]) + " differs from the file name \"" +
                           std::string(fileId) + "\"");

    // Field 2: N in plain decimal.
    const std::u16string_view sizeText = fields[1];
    const bool digits =
        !sizeText.empty() && sizeText.size() <= 4 &&
        std::all_of(sizeText.begin(), sizeText.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
    if (!digits || (sizeText.size() > 1 && sizeText[0] == u'0') || sizeText == u"0") {
        problems.push_back("the size field " + Quoted(sizeText) + " is not a positive decimal number");
        return problems;
    }
    int32_t n = 0;
    for (char16_t c : sizeText) n = n * 10 + (c - u'0');

    // Field 3: words.
    std::vector<std::u16string> words;
    for (std::u16string_view w : Split(fields[2], u'_')) words.emplace_back(w);
    std::set<std::u16string> seen;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].empty())
            problems.push_back("word " + std::to_string(i + 1) + " is empty");
        else if (!seen.insert(words[i]).second)
            problems.push_back("the word " + Quoted(words[i]) + " appears twice");
    }
    if (expectedWords && words != *expectedWords)
        problems.push_back("the words \"" + JoinWords(words) + "\" differ from the catalogue's \"" +
                           JoinWords(*expectedWords) + "\"");

    // Field 4: exactly N x N cells of three characters, nothing after them.
    const std::u16string_view cells = fields[3];
    const size_t expectedLength = size_t(n) * size_t(n) * 3;
    if (cells.size() != expectedLength) {
        problems.push_back("the cell field has " + std::to_string(cells.size()) + " characters, expected " +
                           std::to_string(expectedLength) + " for " + std::to_string(n) + " x " +
                           std::to_string(n) + " cells");
        return problems;
    }
    std::vector<char16_t> letters(size_t(n) * size_t(n), 0);
    bool cellsOk = true;
    for (int32_t i = 0; i < n * n; ++i) {
        const char16_t used = cells[3 * i];
        const char16_t has = cells[3 * i + 1];
        const char16_t letter = cells[3 * i + 2];
        if ((used != u'0' && used != u'1') || (has != u'0' && has != u'1')) {
            problems.push_back(CellName(i, n) + " has flags other than \"0\" or \"1\"");
            cellsOk = false;
            continue;
        }
        if (used != has) {
            problems.push_back(CellName(i, n) + (has == u'1' ? " has a letter outside the board's shape"
                                                             : " is in the board's shape but has no letter"));
            cellsOk = false;
        }
        if (has == u'1') {
            if (letter == u'_' || letter < 0x20) {
                problems.push_back(CellName(i, n) + " holds a character that no word can contain");
                cellsOk = false;
            }
            letters[i] = letter;
        } else if (letter != u'0') {
            problems.push_back(CellName(i, n) + " has no letter but \"" + Utf8(std::u16string(1, letter)) +
                               "\" in its letter position instead of \"0\"");
            cellsOk = false;
        }
    }
    if (!cellsOk || !problems.empty()) return problems;

    // The words use the board's letters exactly.
    std::map<char16_t, int64_t> balance;
    for (char16_t c : letters)
        if (c) ++balance[c];
    for (const std::u16string& w : words)
        for (char16_t c : w) --balance[c];
    for (const auto& [letter, count] : balance) {
        if (count > 0)
            problems.push_back("the board has " + std::to_string(count) + " more \"" +
                               Utf8(std::u16string(1, letter)) + "\" than the words use");
        else if (count < 0)
            problems.push_back("the words use " + std::to_string(-count) + " more \"" +
                               Utf8(std::u16string(1, letter)) + "\" than the board has");
    }
    if (!problems.empty()) return problems;

    switch (TraceWords(n, letters, words, traceBudget)) {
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
