#include "core/WordBoard.h"

#include <limits>

#include "engine/Utf8.h"

namespace QuillmoorGames::WordGame {
namespace {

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

// Plain decimal digits only: the writer never produces a sign, spaces or other forms.
std::optional<int32_t> ParseSize(std::u16string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

void WordBoard::Stopwatch::Start() {
    if (running_) return;
    startedAt_ = std::chrono::steady_clock::now();
    running_ = true;
}

void WordBoard::Stopwatch::Stop() {
    if (!running_) return;
    accumulated_ += std::chrono::steady_clock::now() - startedAt_;
    running_ = false;
}

int64_t WordBoard::Stopwatch::ElapsedMilliseconds() const {
    auto total = accumulated_;
    if (running_) total += std::chrono::steady_clock::now() - startedAt_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(total).count();
}

std::unique_ptr<WordBoard> WordBoard::Copy() const {
    auto copy = std::make_unique<WordBoard>();
    copy->id = id;
    copy->size = size;
    copy->wordTiles = wordTiles;
    return copy;
}

WordBoard::ParseResult WordBoard::FromBoardFile(std::string_view text) {
    ParseResult result;
    std::optional<std::u16string> wide = WordFromUtf8(text);
    if (!wide) {
        result.error = "the text is not valid UTF-8";
        return result;
    }
    std::vector<std::u16string_view> fields = Split(*wide, u',');
    if (fields.size() < 4) {
        result.error = "expected 4 comma-separated fields, found " + std::to_string(fields.size());
        return result;
    }
    std::optional<int32_t> n = ParseSize(fields[1]);
    if (!n) {
        result.error = "the size field is not a non-negative decimal number";
        return result;
    }
    const std::u16string_view cells = fields[3];
    const int64_t cellCount = static_cast<int64_t>(cells.size() / 3);
    if (cellCount != int64_t(*n) * int64_t(*n)) {
        result.error = "expected " + std::to_string(int64_t(*n) * int64_t(*n)) + " cells for size " +
                       std::to_string(*n) + ", found " + std::to_string(cellCount);
        return result;
    }

    auto board = std::make_unique<WordBoard>();
    // The id field was valid UTF-8 as part of the whole text, so it converts back.
    board->id = WordToUtf8(fields[0]).value_or(std::string());
    board->size = *n;
    for (std::u16string_view word : Split(fields[2], u'_')) board->words.emplace_back(word);
    board->wordTiles.resize(static_cast<size_t>(cellCount));
    for (int64_t i = 0; i < cellCount; ++i) {
        WordTile& tile = board->wordTiles[static_cast<size_t>(i)];
        tile.used = cells[3 * i] == u'1';
        tile.hasLetter = cells[3 * i + 1] == u'1';
        tile.letter = cells[3 * i + 2];
    }
    result.board = std::move(board);
    return result;
}

std::optional<std::string> WordBoard::ToBoardFile(std::string* error) const {
    auto fail = [error](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (size < 0 || wordTiles.size() != size_t(int64_t(size) * int64_t(size)))
        return fail("the board has " + std::to_string(wordTiles.size()) + " cells, expected " +
                    std::to_string(int64_t(size) * int64_t(size)));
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
        if (words[w].find_first_of(u",_") != std::u16string::npos)
            return fail("word " + std::to_string(w + 1) + " contains \",\" or \"_\"");
        if (w > 0) text += u'_';
        text += words[w];
    }
    text += u',';
    for (const WordTile& tile : wordTiles) {
        if (tile.hasLetter && tile.letter == u',') return fail("a cell holds the letter \",\"");
        text += tile.used ? u'1' : u'0';
        text += tile.hasLetter ? u'1' : u'0';
        // The letter position of an empty cell is never read; "0" keeps files uniform.
        text += tile.hasLetter ? tile.letter : u'0';
    }
    std::optional<std::string> utf8 = WordToUtf8(text);
    if (!utf8) return fail("a word or letter is not valid UTF-16");
    return utf8;
}

std::optional<std::u16string> WordBoard::WordFromUtf8(std::string_view text) {
    return engine::utf8::ToUtf16(text);
}

std::optional<std::string> WordBoard::WordToUtf8(std::u16string_view text) {
    return engine::utf8::FromUtf16(text);
}

}  // namespace QuillmoorGames::WordGame
