#pragma once
// ComponentCheck: the search's quick refusal before a partition. Every alternative of the partition
// splits the same cells: the free cells side-connected to a valid one. Each of its regions lies inside
// one 8-connected component of those cells (merges and crossroad moves only join diagonal neighbours),
// so an exact fit of the words to an alternative's regions, summed per component, is an exact fit to
// the components. When the components admit none, or outnumber the words, no alternative fits: the
// partition, which makes no draws and no steps, need not run.
//
// An instance keeps its buffers between calls; it serves one nesting level of the search at a time.
#include <cstdint>
#include <span>
#include <vector>

#include "core/WordBoard.h"
#include "generator/StopMeter.h"
#include "generator/WordRegionFitter.h"

namespace QuillmoorGames::WordGame {

class ComponentCheck {
  public:
    // Every pass is charged to `meter` (not owned; null: none). Once it stops, CanFit returns false.
    void SetMeter(StopMeter* meter) { meter_ = meter; }

    // The cells the search may still fill, as the search holds them: `valid` (tile indexes) with
    // `member` (one entry per tile, non-zero for valid tiles). With `masks`, for boards of at most 64
    // cells, `freeMask` and `validMask` give the same sets as bits and the components are found on them.
    struct Cells {
        std::span<const int32_t> valid;
        uint64_t freeMask = 0;
        uint64_t validMask = 0;
        bool masks = false;
    };

    // False when the components of the free cells reachable from the valid ones are more than
    // `regionLimit`, or `fitter` finds no exact fit of `wordSizes` to their sizes (or the meter stopped).
    bool CanFit(const WordBoard& board, const Cells& cells, int64_t regionLimit,
                std::span<const int32_t> wordSizes, WordRegionFitter& fitter);

  private:
    // Each fills capacities_ with the component sizes; false when there are too many or the meter stopped.
    bool MaskComponents(int32_t n, size_t tileCount, const Cells& cells, int64_t regionLimit);
    bool FloodComponents(const WordBoard& board, const Cells& cells, int64_t regionLimit);

    StopMeter* meter_ = nullptr;
    std::vector<int32_t> capacities_;
    std::vector<int32_t> piece_;  // per tile: component of the free cells the partition will see, or -1
    std::vector<int32_t> stack_;
    int32_t maskSide_ = -1;  // the board side the column masks below were made for
    uint64_t allCells_ = 0;
    uint64_t notFirstColumn_ = 0;
    uint64_t notLastColumn_ = 0;
};

}  // namespace QuillmoorGames::WordGame
