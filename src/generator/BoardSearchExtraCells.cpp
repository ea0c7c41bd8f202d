// The extra cells of the square: which cells of the last row and column the words fill beyond the
// top-left square, tried in a random order.
#include <algorithm>

#include "generator/BoardSearch.h"

namespace QuillmoorGames::WordGame {

bool BoardSearch::CompleteBoard(WordBoard& board, GenerationJob& job, int32_t extraTilesToPick,
                                const std::vector<std::u16string>& words) {
    BeginSearch(job, false, false);
    PrepareWords(words);
    return CompleteBoardImpl(board, extraTilesToPick, topWords_);
}

bool BoardSearch::CompleteBoardImpl(WordBoard& board, int32_t extraTilesToPick, WordList words) {
    const int32_t n = board.size;
    if (extraTilesToPick == 0) {
        const size_t cells = size_t(n) * size_t(n);
        if (allIndexes_.size() != cells) {
            allIndexes_.clear();
            allIndexes_.reserve(cells);
            const bool made = ChargedPass(&meter_, cells, 1, [&](size_t begin, size_t end) {
                for (size_t i = begin; i < end; ++i) allIndexes_.push_back(static_cast<int32_t>(i));
            });
            if (!made) {
                allIndexes_.clear();
                return false;
            }
        }
        if (!ChargedFill(&meter_, topMember_, cells, uint8_t(1))) return false;
        const uint64_t all = memory_ ? (cells == 64 ? ~uint64_t(0) : (uint64_t(1) << cells) - 1) : 0;
        return PlaceLettersImpl(board, ValidSet{allIndexes_, topMember_.data(), all}, words, WordsKey(words),
                                0, -1, 0);
    }
    // Not a placement step, but every shape below is tried again for each order of the extra cells, so a
    // stopped search must not wait for that.
    if (meter_.Charge(2 * size_t(n))) return false;

    // Bottom row (columns 0 to N-2), then right column (rows 0 to N-2); the corner is never offered.
    const size_t base = lineBuffer_.size();
    for (int32_t column = 0; column < n - 1; ++column) {
        const int32_t i = (n - 1) * n + column;
        if (!board.wordTiles[i].used) lineBuffer_.push_back(i);
    }
    const size_t bottomStart = base;
    size_t bottomLength = lineBuffer_.size() - base;
    for (int32_t row = 0; row < n - 1; ++row) {
        const int32_t i = row * n + (n - 1);
        if (!board.wordTiles[i].used) lineBuffer_.push_back(i);
    }
    const size_t rightStart = base + bottomLength;
    size_t rightLength = lineBuffer_.size() - rightStart;
    const size_t tries = bottomLength + rightLength;

    for (size_t t = 0; t < tries; ++t) {
        size_t start;
        size_t* length;
        if (bottomLength > 0) {
            start = bottomStart;
            length = &bottomLength;
        } else {
            start = rightStart;
            length = &rightLength;
        }
        if (meter_.Charge(*length)) break;
        const size_t j = static_cast<size_t>(Draw(static_cast<int32_t>(*length)));
        const int32_t cell = lineBuffer_[start + j];
        std::copy(lineBuffer_.begin() + std::ptrdiff_t(start + j + 1),
                  lineBuffer_.begin() + std::ptrdiff_t(start + *length),
                  lineBuffer_.begin() + std::ptrdiff_t(start + j));
        --*length;

        board.wordTiles[cell].used = true;
        if (memory_) freeMask_ |= uint64_t(1) << cell;
        if (CompleteBoardImpl(board, extraTilesToPick - 1, words)) {
            lineBuffer_.resize(base);
            return true;
        }
        board.wordTiles[cell].used = false;
        if (memory_) freeMask_ &= ~(uint64_t(1) << cell);
        if (meter_.Stopped()) break;
    }
    lineBuffer_.resize(base);
    return false;
}

}  // namespace QuillmoorGames::WordGame
