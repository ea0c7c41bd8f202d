#pragma once
// RegionPartition: splits the free cells of a board (used, no letter) into regions and enumerates the
// merging alternatives where pieces touch diagonally. Every visiting order below is fixed, because
// region ids and the order of the alternatives decide which board a seed produces.
//
// The work is done on a padded grid of region ids and lock flags (a border of empty cells spares every
// bounds check), and an alternative is such a grid rather than a whole board. The operations on a
// WordBoard load its `region`/`regionLocked` fields, run on the grid and store the result back, so both
// forms share one implementation. An instance owns its grids and reuses them; it serves one level of
// the search at a time.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/WordBoard.h"
#include "generator/StopMeter.h"

namespace QuillmoorGames::WordGame {

class RegionPartition {
  public:
    // Corners of a cell that carry other, mergeable regions (at most one per region), in the order
    // top-left, top-right, bottom-left, bottom-right. Tile indexes.
    struct Corners {
        int32_t index[4] = {0, 0, 0, 0};
        int32_t count = 0;
    };

    // Regions in the order of their first tile, with their sizes and (once asked for) their ascending
    // tile lists.
    class Regions {
      public:
        size_t Count() const { return ids_.size(); }
        int32_t Id(size_t k) const { return ids_[k]; }
        int32_t Size(size_t k) const { return sizes_[k]; }
        std::span<const int32_t> Tiles(size_t k) const {
            return {tiles_.data() + starts_[k], size_t(starts_[k + 1] - starts_[k])};
        }

      private:
        friend class RegionPartition;
        // Starts a count for region ids up to maxId.
        void BeginCount(size_t maxId) {
            ids_.clear();
            sizes_.clear();
            slotOfRegion_.assign(maxId + 1, -1);
        }
        // Counts one tile of region r (0: none); regions are listed in the order first met.
        void CountTile(int32_t r) {
            if (r <= 0) return;
            int32_t& slot = slotOfRegion_[size_t(r)];
            if (slot < 0) {
                slot = static_cast<int32_t>(ids_.size());
                ids_.push_back(r);
                sizes_.push_back(0);
            }
            ++sizes_[size_t(slot)];
        }
        std::vector<int32_t> ids_;
        std::vector<int32_t> sizes_;
        std::vector<int32_t> starts_;
        std::vector<int32_t> tiles_;
        std::vector<int32_t> slotOfRegion_;  // region id -> position in ids_, or -1
        std::vector<int32_t> cursor_;
    };

    RegionPartition();
    ~RegionPartition();

    // Partition charges its work to `meter` (not owned; null: none). Once the meter stops, Partition
    // returns early with a labelling left half done and the alternatives found so far: the caller then
    // gives up.
    void SetMeter(StopMeter* meter) { meter_ = meter; }
    RegionPartition(const RegionPartition&) = delete;
    RegionPartition& operator=(const RegionPartition&) = delete;

    // ---- Operations on a board's tiles -------------------------------------------------------------

    // Every tile: region 0, unlocked.
    static void ResetRegions(WordBoard& board);
    // Labels 1, 2, 3 ... each unassigned piece met at an index of `validIndexes`, scanning upwards.
    void FillRegions(WordBoard& board, std::span<const int32_t> validIndexes);
    // Flood fill over side neighbours into unassigned cells; ignores validIndexes by design.
    void FillRegion(WordBoard& board, int32_t index, int32_t region);
    static bool IsUnassignedRegion(const WordBoard& board, int32_t i);
    void MergeRegions(WordBoard& board);
    void MergeRegion(WordBoard& board, int32_t i);
    // Only for interior cells.
    Corners GetCornerRegionIndexes(const WordBoard& board, int32_t index);
    bool IsCrossroad(const WordBoard& board, int32_t index);
    void ConvertRegion(WordBoard& board, int32_t fromRegion, int32_t toRegion);
    static void ConvertRegionForCrossroad(WordBoard& board, int32_t fromRegion, int32_t toRegion);
    // First crossroad among the interior cells in row-major order, or -1.
    int32_t GetAnyCrossroad(const WordBoard& board);
    // Merges `board` in place and returns every alternative: either just `board` itself, or boards
    // owned by this object. The pointers stay valid until the next call on this object.
    const std::vector<WordBoard*>& GetAllBoardRegionCombinations(WordBoard& board);
    static void GetRegionIndexes(const WordBoard& board, Regions& out);

    // ---- The search's form -------------------------------------------------------------------------

    // ResetRegions, FillRegions (with `member`, one entry per tile, non-zero for valid indexes) and
    // GetAllBoardRegionCombinations in one go. The board's own tiles end as those steps leave them (the
    // merged labelling); the alternatives stay grids, read with the calls below. Returns their number.
    size_t Partition(WordBoard& board, const uint8_t* member);
    // Region ids and sizes of alternative `k`, in first-tile order.
    void RegionSizes(size_t k, Regions& out) const;
    // Adds the tile lists to what RegionSizes(k, out) gave.
    void RegionTiles(size_t k, Regions& out) const;
    // Gives the board alternative k's region fields: with its letters unchanged since Partition, the
    // board then equals that alternative's copy tile for tile.
    void ApplyTo(size_t k, WordBoard& board) const;

  private:
    struct Layer {
        std::vector<int32_t> region;
        std::vector<uint8_t> locked;
    };

    // False (tables not made) when the meter stopped on the way.
    bool Prepare(int32_t n);
    template <class Op>
    decltype(auto) OnBoard(const WordBoard& board, Op&& op);
    template <class Op>
    void ChangeOnBoard(WordBoard& board, Op&& op);
    bool LoadFree(const WordBoard& board);
    void LoadLayer(const WordBoard& board, Layer& layer) const;
    void StoreLayer(const Layer& layer, WordBoard& board) const;
    Layer& NewLayer();
    Layer& CopyLayer(const Layer& from);
    int32_t Pad(int32_t index) const { return (index / n_ + 1) * stride_ + index % n_ + 1; }
    int32_t Unpad(int32_t p) const { return (p / stride_ - 1) * n_ + p % stride_ - 1; }

    void FillRegions(Layer& l, const uint8_t* member);
    void FillRegion(Layer& l, int32_t p, int32_t region);
    Corners Corner(const Layer& l, int32_t p) const;  // padded indexes
    bool Crossroad(const Layer& l, int32_t p) const;
    void Merge(Layer& l, int32_t p);
    void MergeAll(Layer& l);
    void Convert(Layer& l, int32_t fromRegion, int32_t toRegion);
    void ConvertForCrossroad(Layer& l, int32_t fromRegion, int32_t toRegion) const;
    int32_t AnyCrossroad(const Layer& l) const;
    void Combine(Layer& l);

    // Charges work to the meter (a pointer, so const passes may charge too); true once it stopped.
    bool Charge(uint64_t units) const { return meter_ && meter_->Charge(units); }
    bool Stopped() const { return meter_ && meter_->Stopped(); }

    StopMeter* meter_ = nullptr;
    int32_t n_ = -1;
    int32_t stride_ = 0;
    std::vector<int32_t> cells_;          // padded index of every tile, in tile order
    std::vector<int32_t> interiorCells_;  // padded indexes of the interior tiles, in tile order
    std::vector<uint8_t> interior_;       // per padded cell
    std::vector<uint8_t> free_;           // per padded cell: used and no letter
    std::vector<int32_t> fillStack_;
    std::vector<int32_t> remembered_;  // crossroads noted by Convert; a stack shared by nested calls
    std::vector<std::unique_ptr<Layer>> layers_;
    size_t layersUsed_ = 0;
    std::vector<const Layer*> leaves_;
    std::vector<std::unique_ptr<WordBoard>> boards_;
    std::vector<WordBoard*> combinations_;
};

}  // namespace QuillmoorGames::WordGame
