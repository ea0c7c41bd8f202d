/*
 * Measures the pieces that the fillable cells fall into and asks the fitter whether the word sizes
 * fill them exactly. A first fill spreads by sides from the free valid cells, and a second splits
 * what it reached into pieces that also join at corners. The mask and flood routes list the sizes
 * in the same order, by each piece's lowest tile index. Both leave capacities_ incomplete when
 * they return false, so the fitter is asked only after a true.
 */
#include "generator/ComponentCheck.h"

#include <algorithm>
#include <bit>

namespace QuillmoorGames::WordGame {

bool ComponentCheck::CanFit(const WordBoard& board, const Cells& cells, int64_t regionLimit,
                            std::span<const int32_t> wordSizes, WordRegionFitter& fitter) {
    const bool found = cells.masks ? MaskComponents(board.size, board.wordTiles.size(), cells, regionLimit)
                                   : FloodComponents(board, cells, regionLimit);
    return found && fitter.Fit(capacities_, wordSizes);
}

// Up to 64 cells: the same two fills on bit masks, each at most 64 rounds.
bool ComponentCheck::MaskComponents(int32_t n, size_t tileCount, const Cells& cells, int64_t regionLimit) {
    // Both fills are paid for at once, as 128 rounds, so the loops below need no stop test.
    if (meter_ && meter_->Charge(2 * 64)) return false;
    // The masks are kept per side alone, so boards of one side must have the same tile count.
    if (maskSide_ != n) {
        maskSide_ = n;
        // Shifting a 64-bit value by 64 is undefined, so the full board has its own case; 9 tiles
        // give 0x1FF.
        allCells_ = tileCount == 64 ? ~uint64_t(0) : (uint64_t(1) << tileCount) - 1;
        notFirstColumn_ = 0;
        notLastColumn_ = 0;
        for (int32_t i = 0; i < static_cast<int32_t>(tileCount); ++i) {
            if (i % n != 0) notFirstColumn_ |= uint64_t(1) << i;
            if (i % n != n - 1) notLastColumn_ |= uint64_t(1) << i;
        }
    }
    const uint64_t all = allCells_, notFirstColumn = notFirstColumn_, notLastColumn = notLastColumn_;
    // Bits leaving a row sideways must be dropped first: on a side of 3, shifting bit 3 right
    // would land on bit 2, the end of the row above. Downward shifts are trimmed to the board by
    // `all`.
    const auto sides = [&](uint64_t x) {
        return x | ((x & notFirstColumn) >> 1) | ((x & notLastColumn) << 1) | (x >> n) | ((x << n) & all);
    };
    const auto around = [&](uint64_t x) {
        // Widening the row before shifting it up and down is what brings in the diagonal cells.
        const uint64_t row = x | ((x & notFirstColumn) >> 1) | ((x & notLastColumn) << 1);
        return row | (row >> n) | ((row << n) & all);
    };
    const uint64_t freeMask = cells.freeMask;
    uint64_t reached = freeMask & cells.validMask;
    for (uint64_t grown = sides(reached) & freeMask; grown != reached; grown = sides(reached) & freeMask)
        reached = grown;
    capacities_.clear();
    while (reached != 0) {
        if (static_cast<int64_t>(capacities_.size()) >= regionLimit) return false;
        // Isolates the lowest set bit as the seed: 10100 in binary gives 00100.
        uint64_t piece = reached & (~reached + 1);
        for (uint64_t grown = around(piece) & reached; grown != piece; grown = around(piece) & reached)
            piece = grown;
        capacities_.push_back(static_cast<int32_t>(std::popcount(piece)));
        reached &= ~piece;
    }
    return true;
}

bool ComponentCheck::FloodComponents(const WordBoard& board, const Cells& cells, int64_t regionLimit) {
    const auto& tiles = board.wordTiles;
    const int32_t n = board.size;
    auto isFree = [&](int32_t i) { return tiles[size_t(i)].used && !tiles[size_t(i)].hasLetter; };
    // In piece_, -1 is a cell not reached, -2 one reached but not yet in a piece, and 0 or more
    // its piece. The second pass depends on the first having finished its -2 marks.
    if (!ChargedFill(meter_, piece_, tiles.size(), int32_t(-1))) return false;
    // The cells the partition labels: side-connected to a free valid cell (-2 marks them).
    ChargedCount starts(meter_, 1), pops(meter_, 4);
    for (int32_t start : cells.valid) {
        if (starts.Next()) return false;
        if (!isFree(start) || piece_[size_t(start)] != -1) continue;
        stack_.assign(1, start);
        piece_[size_t(start)] = -2;
        while (!stack_.empty()) {
            if (pops.Next()) return false;
            const int32_t i = stack_.back();
            stack_.pop_back();
            const int32_t row = i / n, column = i % n;
            const int32_t next[4] = {row > 0 ? i - n : -1, row < n - 1 ? i + n : -1, column > 0 ? i - 1 : -1,
                                     column < n - 1 ? i + 1 : -1};
            for (int32_t j : next) {
                if (j < 0 || piece_[size_t(j)] != -1 || !isFree(j)) continue;
                // Marked when pushed, not when popped, so no cell enters the stack twice.
                piece_[size_t(j)] = -2;
                stack_.push_back(j);
            }
        }
    }
    // Their 8-connected components.
    capacities_.clear();
    ChargedCount tilesSeen(meter_, 1), reached(meter_, 9);
    for (size_t startIndex = 0; startIndex < tiles.size(); ++startIndex) {
        if (tilesSeen.Next()) return false;
        if (piece_[startIndex] != -2) continue;
        const int32_t id = static_cast<int32_t>(capacities_.size());
        if (static_cast<int64_t>(id) >= regionLimit) return false;
        int32_t size = 0;
        stack_.assign(1, static_cast<int32_t>(startIndex));
        piece_[startIndex] = id;
        while (!stack_.empty()) {
            if (reached.Next()) return false;
            const int32_t i = stack_.back();
            stack_.pop_back();
            ++size;
            const int32_t row = i / n, column = i % n;
            for (int32_t r = std::max(0, row - 1); r <= std::min(n - 1, row + 1); ++r)
                for (int32_t c = std::max(0, column - 1); c <= std::min(n - 1, column + 1); ++c) {
                    const int32_t j = r * n + c;
                    if (piece_[size_t(j)] != -2) continue;
                    piece_[size_t(j)] = id;
                    stack_.push_back(j);
                }
        }
        capacities_.push_back(size);
    }
    return true;
}

}  // namespace QuillmoorGames::WordGame
