/*
 * Splits the free cells of a board into regions and lists the alternative ways to join regions
 * that touch at corners. Partition labels side-connected pieces, merges those whose corner contact
 * leaves no choice, and branches at each crossroad into copies of the grid until none is left; the
 * finished grids are the leaves. RegionSizes, RegionTiles and ApplyTo then read a leaf by number,
 * in that order for the first two. All work runs on padded grids taken from a reused pool, so a
 * new partition or board operation overwrites the earlier leaves. When the meter stops, passes end
 * early and partial results must not be used.
 */
#include "generator/RegionPartition.h"

#include <algorithm>

namespace QuillmoorGames::WordGame {

RegionPartition::RegionPartition() = default;
RegionPartition::~RegionPartition() = default;

// ---------------------------------------------------------------------------------------------------
// Grid set-up

bool RegionPartition::Prepare(int32_t n) {
    if (n == n_) return true;
    n_ = -1;  // until the tables below are complete
    // One border cell on each side lets neighbours be read without range tests: a side of 3 gives
    // a stride of 5 and 25 padded cells.
    const int32_t stride = n + 2;
    const size_t padded = size_t(stride) * size_t(stride);
    if (!ChargedFill(meter_, interior_, padded) || !ChargedFill(meter_, free_, padded)) return false;
    n_ = n;
    stride_ = stride;
    cells_.clear();
    interiorCells_.clear();
    const bool made = ChargedPass(meter_, size_t(n) * size_t(n), 2, [&](size_t begin, size_t end) {
        for (int32_t i = int32_t(begin); i < int32_t(end); ++i) {
            const int32_t p = Pad(i);
            // Appended in tile order, so cells_[i] is the padded place of tile i; the load, store
            // and counting passes rely on this match.
            cells_.push_back(p);
            const int32_t row = i / n;
            const int32_t column = i % n;
            // Only cells with all four diagonals on the board can be crossroads. A side of 4 gives
            // tiles 5, 6, 9 and 10; a side below 3 gives none.
            if (row > 0 && row < n - 1 && column > 0 && column < n - 1) {
                interior_[p] = 1;
                interiorCells_.push_back(p);
            }
        }
    });
    // Forgetting the side makes the next call build the tables again instead of trusting short
    // ones.
    if (!made) n_ = -1;
    return made;
}

bool RegionPartition::LoadFree(const WordBoard& board) {
    return Prepare(board.size) && ChargedPass(meter_, cells_.size(), 1, [&](size_t begin, size_t end) {
               for (size_t i = begin; i < end; ++i) {
                   const WordBoard::WordTile& tile = board.wordTiles[i];
                   free_[cells_[i]] = tile.used && !tile.hasLetter;
               }
           });
}

RegionPartition::Layer& RegionPartition::NewLayer() {
    // Layers are held by pointer, so references to them survive the growth of layers_. Combine
    // depends on this: it still uses its own layer and the sibling copies while deeper calls add
    // more.
    if (layersUsed_ == layers_.size()) layers_.push_back(std::make_unique<Layer>());
    Layer& layer = *layers_[layersUsed_++];
    const size_t padded = size_t(stride_) * size_t(stride_);
    // Stopped half-way, the layer is short: nothing reads it before the caller sees the stop.
    if (ChargedFill(meter_, layer.region, padded)) ChargedFill(meter_, layer.locked, padded);
    return layer;
}

RegionPartition::Layer& RegionPartition::CopyLayer(const Layer& from) {
    if (layersUsed_ == layers_.size()) layers_.push_back(std::make_unique<Layer>());
    Layer& layer = *layers_[layersUsed_++];
    if (ChargedCopy(meter_, layer.region, from.region.data(), from.region.size()))
        ChargedCopy(meter_, layer.locked, from.locked.data(), from.locked.size());
    return layer;
}

void RegionPartition::LoadLayer(const WordBoard& board, Layer& layer) const {
    for (size_t i = 0; i < cells_.size(); ++i) {
        layer.region[cells_[i]] = board.wordTiles[i].region;
        layer.locked[cells_[i]] = board.wordTiles[i].regionLocked;
    }
}

void RegionPartition::StoreLayer(const Layer& layer, WordBoard& board) const {
    ChargedPass(meter_, cells_.size(), 1, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            board.wordTiles[i].region = layer.region[cells_[i]];
            board.wordTiles[i].regionLocked = layer.locked[cells_[i]] != 0;
        }
    });
}

// ---------------------------------------------------------------------------------------------------
// The operations, on a grid

void RegionPartition::FillRegions(Layer& l, const uint8_t* member) {
    // Ids start at 1 because 0 means no region, and they follow the tile order of the cells that
    // start a piece.
    int32_t next = 1;
    ChargedCount seen(meter_, 1);
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (seen.Next()) return;
        const int32_t p = cells_[i];
        // Membership is asked only of the starting cell; the fill then spreads through free cells
        // whether or not they are valid.
        if (member[i] && free_[p] && l.region[p] == 0) {
            FillRegion(l, p, next);
            ++next;
        }
    }
}

void RegionPartition::FillRegion(Layer& l, int32_t p, int32_t region) {
    // An explicit stack, since the depth can reach N x N. The cells reached, and so the labelling, are
    // those of the recursive fill; the border is never free.
    fillStack_.clear();
    // The start is labelled without a test, so the caller answers for it being free. Labelling on
    // push keeps a cell from being stacked twice.
    l.region[p] = region;
    fillStack_.push_back(p);
    const int32_t steps[4] = {-stride_, stride_, -1, 1};
    ChargedCount pops(meter_, 4);
    while (!fillStack_.empty()) {
        if (pops.Next()) return;
        const int32_t q = fillStack_.back();
        fillStack_.pop_back();
        for (int32_t step : steps) {
            const int32_t t = q + step;
            if (free_[t] && l.region[t] == 0) {
                l.region[t] = region;
                fillStack_.push_back(t);
            }
        }
    }
}

// Gives one diagonal cell for each distinct neighbouring region, in the order above left, above
// right, below left, below right. With own region 1 and diagonals 2, 2, 0 and 3, the result is the
// above-left and below-right cells. Locked cells are passed over, so a region settled at an
// earlier crossroad offers no new choice.
RegionPartition::Corners RegionPartition::Corner(const Layer& l, int32_t p) const {
    const int32_t own = l.region[p];
    const int32_t order[4] = {p - stride_ - 1, p - stride_ + 1, p + stride_ - 1, p + stride_ + 1};
    Corners corners;
    for (int32_t q : order) {
        const int32_t r = l.region[q];
        if (r == 0 || r == own || l.locked[q]) continue;
        bool seen = false;
        for (int32_t k = 0; k < corners.count; ++k) seen |= l.region[corners.index[k]] == r;
        if (!seen) corners.index[corners.count++] = q;
    }
    return corners;
}

// Three or more corner regions make a crossroad outright. Two do so only if a side neighbour
// shares the cell's region, since joining both would then cut across that region; a lone cell
// between two corners is simply merged with both.
bool RegionPartition::Crossroad(const Layer& l, int32_t p) const {
    if (!interior_[p]) return false;
    const int32_t own = l.region[p];
    if (own == 0) return false;
    const Corners corners = Corner(l, p);
    if (corners.count > 2) return true;
    if (corners.count < 2) return false;
    // Sides: left, right, below, above.
    return l.region[p - 1] == own || l.region[p + 1] == own || l.region[p + stride_] == own ||
           l.region[p - stride_] == own;
}

// Joins corner regions into the cell's own region, which keeps its id. A corner cell that is
// itself a crossroad blocks its conversion, because its region still has a choice to make.
void RegionPartition::Merge(Layer& l, int32_t p) {
    if (l.region[p] == 0 || l.locked[p]) return;
    const int32_t r = l.region[p];
    const Corners corners = Corner(l, p);
    if (corners.count == 1) {
        const int32_t c = corners.index[0];
        if (Crossroad(l, c) || l.locked[c]) return;
        Convert(l, l.region[c], r);
    } else if (corners.count == 2) {
        // For an interior cell this is the two-corner crossroad, so it is left for Combine to
        // branch on.
        if (l.region[p - 1] == r || l.region[p + 1] == r || l.region[p + stride_] == r ||
            l.region[p - stride_] == r)
            return;
        const int32_t c0 = corners.index[0];
        const int32_t c1 = corners.index[1];
        if (!Crossroad(l, c0) && !l.locked[c0]) Convert(l, l.region[c0], r);
        // The second corner is judged, and its region read, after the first conversion.
        if (Crossroad(l, c1) || l.locked[c1]) return;
        Convert(l, l.region[c1], r);
    }
    // Three or four corners: a crossroad, left to the alternatives.
}

void RegionPartition::MergeAll(Layer& l) {
    // A merge test reads a dozen cells; the conversions it starts charge their own passes.
    ChargedCount merges(meter_, 4);
    for (int32_t p : interiorCells_) {
        if (merges.Next()) return;
        Merge(l, p);
    }
}

// Renames a whole region, then tries again to merge the cells that were crossroads before the
// change, since two of their corner regions may now be one. Merge calls back into this method, so
// remembered_ serves as a stack shared by the nested calls.
void RegionPartition::Convert(Layer& l, int32_t fromRegion, int32_t toRegion) {
    const size_t base = remembered_.size();
    const bool converted = ChargedPass(meter_, cells_.size(), 1, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const int32_t p = cells_[i];
            if (l.region[p] != fromRegion) continue;
            // Judged as the tile is reached, with the earlier tiles already renamed.
            if (Crossroad(l, p)) remembered_.push_back(p);
            l.region[p] = toRegion;
        }
    });
    if (!converted) {
        // Drops only this call's entries, so the outer calls keep their own part of the stack.
        remembered_.resize(base);
        return;
    }
    const size_t end = remembered_.size();
    ChargedCount merges(meter_, 4);
    for (size_t k = base; k < end; ++k) {
        if (merges.Next()) break;
        // Read by index, because nested conversions may reallocate the vector. They start above
        // `end` and shrink back to it: with base 2 and three cells remembered, a nested call works
        // from 5 upwards and leaves 2 to 4 intact.
        Merge(l, remembered_[k]);
    }
    remembered_.resize(base);
}

// Equal ids are a valid call that renames nothing and only locks the region. The lock keeps later
// corner tests and merges from undoing the choice made at a crossroad.
void RegionPartition::ConvertForCrossroad(Layer& l, int32_t fromRegion, int32_t toRegion) const {
    ChargedPass(meter_, cells_.size(), 1, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const int32_t p = cells_[i];
            if (l.region[p] == fromRegion) {
                l.region[p] = toRegion;
                l.locked[p] = 1;
            }
        }
    });
}

int32_t RegionPartition::AnyCrossroad(const Layer& l) const {
    int32_t found = -1;
    // A crossroad test reads a dozen cells.
    ChargedPass(meter_, interiorCells_.size(), 4, [&](size_t begin, size_t end) {
        // Takes the first crossroad in tile order, which fixes the order of the alternatives; the
        // result is a padded position, or -1 for none.
        for (size_t i = begin; i < end && found < 0; ++i)
            if (Crossroad(l, interiorCells_[i])) found = interiorCells_[i];
    });
    return found;
}

// Merges what is forced, then either records the layer as a leaf or branches on one crossroad.
// Each branch makes at least one region id disappear, so the recursion ends. The layer itself is
// not changed after the merge, so all copies start from the same state.
void RegionPartition::Combine(Layer& l) {
    if (Charge(1)) return;
    MergeAll(l);
    const int32_t x = AnyCrossroad(l);
    // Stopped, the layer is half merged: it is no alternative.
    if (Stopped()) return;
    if (x == -1) {
        leaves_.push_back(&l);
        return;
    }
    const Corners corners = Corner(l, x);
    const int32_t rx = l.region[x];
    if (corners.count == 2) {
        // With the crossroad in region 1 and corners in 2 and 3, the first copy moves the
        // crossroad to 2 and turns 3 into 2, the second turns 2 into 1, and the third turns 3 into
        // 1.
        const int32_t rA = l.region[corners.index[0]];
        const int32_t rB = l.region[corners.index[1]];
        Layer& first = CopyLayer(l);
        Layer& second = CopyLayer(l);
        Layer& third = CopyLayer(l);
        if (Stopped()) return;  // the copies may be short
        // The crossroad joins the union of both corner regions.
        first.region[x] = rA;
        first.locked[x] = 1;
        ConvertForCrossroad(first, rA, rA);
        ConvertForCrossroad(first, rB, rA);
        // The crossroad's own region joins one corner region.
        ConvertForCrossroad(second, rx, rx);
        ConvertForCrossroad(second, rA, rx);
        ConvertForCrossroad(third, rx, rx);
        ConvertForCrossroad(third, rB, rx);
        Combine(first);
        Combine(second);
        Combine(third);
        return;
    }
    // One alternative per pair of corner regions, with the crossroad moved into the joined pair:
    // three corners give 3 copies and four give 6.
    for (int32_t i = 0; i < corners.count; ++i) {
        for (int32_t j = i + 1; j < corners.count; ++j) {
            const int32_t rI = l.region[corners.index[i]];
            const int32_t rJ = l.region[corners.index[j]];
            Layer& copy = CopyLayer(l);
            if (Stopped()) return;
            copy.region[x] = rI;
            copy.locked[x] = 1;
            ConvertForCrossroad(copy, rI, rI);
            ConvertForCrossroad(copy, rJ, rI);
            Combine(copy);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// The search's form

size_t RegionPartition::Partition(WordBoard& board, const uint8_t* member) {
    // Hands all layers back for reuse, so leaf numbers from an earlier call lose their meaning
    // here.
    layersUsed_ = 0;
    leaves_.clear();
    if (!LoadFree(board)) return 0;
    Layer& root = NewLayer();  // all zero: the reset
    FillRegions(root, member);
    Combine(root);
    // A stop returns the number of leaves found so far and leaves the board's region fields as
    // they were.
    if (Stopped()) return leaves_.size();
    // The board receives the forced merges even when crossroads remain; those choices live only in
    // the leaves.
    StoreLayer(root, board);
    return leaves_.size();
}

void RegionPartition::RegionSizes(size_t k, Regions& out) const {
    const Layer& l = *leaves_[k];
    // Ids never exceed the number of pieces labelled, which is at most the number of tiles.
    out.ids_.clear();
    out.sizes_.clear();
    // The table is indexed by region id, with a place for 0 as well: 9 tiles need 10 entries.
    if (!ChargedFill(meter_, out.slotOfRegion_, cells_.size() + 1, int32_t(-1))) return;
    ChargedPass(meter_, cells_.size(), 1, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) out.CountTile(l.region[cells_[i]]);
    });
}

// Groups the tile indexes by region with a counting sort, using the ids, sizes and slots that
// RegionSizes left in `out` for the same leaf. Sizes 3, 2 and 4 give starts 0, 3, 5 and a closing
// 9.
void RegionPartition::RegionTiles(size_t k, Regions& out) const {
    const Layer& l = *leaves_[k];
    const size_t count = out.ids_.size();
    out.starts_.resize(count + 1);
    int32_t offset = 0;
    if (!ChargedPass(meter_, count, 2, [&](size_t begin, size_t end) {
            for (size_t s = begin; s < end; ++s) {
                out.starts_[s] = offset;
                offset += out.sizes_[s];
            }
        }))
        return;
    out.starts_.back() = offset;
    if (!ChargedFill(meter_, out.tiles_, size_t(offset)) ||
        !ChargedCopy(meter_, out.cursor_, out.starts_.data(), count))
        return;
    ChargedPass(meter_, cells_.size(), 1, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const int32_t r = l.region[cells_[i]];
            // Each slot's cursor moves on as it is filled, so the tiles of a region come out in
            // ascending order; cells without a region are left out.
            if (r > 0) out.tiles_[out.cursor_[out.slotOfRegion_[r]]++] = static_cast<int32_t>(i);
        }
    });
}

void RegionPartition::ApplyTo(size_t k, WordBoard& board) const {
    // The root is a leaf only when it had no crossroad, and then it is the sole leaf, so Partition
    // has already stored it and no other leaf can have replaced it.
    if (leaves_[k] == layers_[0].get()) return;  // the board itself
    StoreLayer(*leaves_[k], board);
}

// ---------------------------------------------------------------------------------------------------
// Operations on a board's tiles: load, run on the grid, store.

void RegionPartition::ResetRegions(WordBoard& board) {
    // The locks go with the ids, since a lock left behind would keep its cell out of later merges.
    for (WordBoard::WordTile& tile : board.wordTiles) {
        tile.region = 0;
        tile.regionLocked = false;
    }
}

bool RegionPartition::IsUnassignedRegion(const WordBoard& board, int32_t i) {
    const WordBoard::WordTile& tile = board.wordTiles[i];
    return tile.used && !tile.hasLetter && tile.region == 0;
}

void RegionPartition::ConvertRegionForCrossroad(WordBoard& board, int32_t fromRegion, int32_t toRegion) {
    for (WordBoard::WordTile& tile : board.wordTiles) {
        if (tile.region == fromRegion) {
            tile.region = toRegion;
            tile.regionLocked = true;
        }
    }
}

// The one way in for the operations below: the board's free cells and region fields become a fresh
// grid, and `op` runs on it.
template <class Op>
decltype(auto) RegionPartition::OnBoard(const WordBoard& board, Op&& op) {
    // Must come before NewLayer, which sizes its grids by the stride set here.
    LoadFree(board);
    layersUsed_ = 0;
    Layer& l = NewLayer();
    LoadLayer(board, l);
    return op(l);
}

// The operations that change regions: run on the grid, then stored back into the board.
template <class Op>
void RegionPartition::ChangeOnBoard(WordBoard& board, Op&& op) {
    OnBoard(board, [&](Layer& l) {
        op(l);
        StoreLayer(l, board);
    });
}

void RegionPartition::FillRegions(WordBoard& board, std::span<const int32_t> validIndexes) {
    ChangeOnBoard(board, [&](Layer& l) {
        std::vector<uint8_t> member(board.wordTiles.size(), 0);
        // Flags are per tile, so every valid index must be below the tile count. Cells that
        // already have a region keep it, and numbering starts at 1 again.
        for (int32_t i : validIndexes) member[size_t(i)] = 1;
        FillRegions(l, member.data());
    });
}

void RegionPartition::FillRegion(WordBoard& board, int32_t index, int32_t region) {
    ChangeOnBoard(board, [&](Layer& l) { FillRegion(l, Pad(index), region); });
}

void RegionPartition::MergeRegions(WordBoard& board) {
    ChangeOnBoard(board, [&](Layer& l) { MergeAll(l); });
}

void RegionPartition::MergeRegion(WordBoard& board, int32_t i) {
    ChangeOnBoard(board, [&](Layer& l) { Merge(l, Pad(i)); });
}

void RegionPartition::ConvertRegion(WordBoard& board, int32_t fromRegion, int32_t toRegion) {
    ChangeOnBoard(board, [&](Layer& l) { Convert(l, fromRegion, toRegion); });
}

RegionPartition::Corners RegionPartition::GetCornerRegionIndexes(const WordBoard& board, int32_t index) {
    return OnBoard(board, [&](const Layer& l) {
        Corners corners = Corner(l, Pad(index));
        // Corners are found as padded positions and turned back into tile indexes for the caller;
        // entries past count are not touched.
        for (int32_t k = 0; k < corners.count; ++k) corners.index[k] = Unpad(corners.index[k]);
        return corners;
    });
}

bool RegionPartition::IsCrossroad(const WordBoard& board, int32_t index) {
    return OnBoard(board, [&](const Layer& l) { return Crossroad(l, Pad(index)); });
}

int32_t RegionPartition::GetAnyCrossroad(const WordBoard& board) {
    return OnBoard(board, [&](const Layer& l) {
        const int32_t p = AnyCrossroad(l);
        // The -1 for no crossroad is not a position and must bypass Unpad.
        return p < 0 ? -1 : Unpad(p);
    });
}

const std::vector<WordBoard*>& RegionPartition::GetAllBoardRegionCombinations(WordBoard& board) {
    leaves_.clear();
    // The reference return matters: `root` has to be the pooled layer itself, so that its address
    // can be matched against the leaves below. The regions already on the board are the starting
    // point; nothing is labelled here.
    Layer& root = OnBoard(board, [](Layer& l) -> Layer& { return l; });
    Combine(root);
    StoreLayer(root, board);
    combinations_.clear();
    size_t used = 0;
    for (const Layer* leaf : leaves_) {
        if (leaf == &root) {
            combinations_.push_back(&board);
            continue;
        }
        // Copies are reused by later calls, so the returned pointers serve only until the next
        // one. The list may also point to the caller's own board.
        if (used == boards_.size()) boards_.push_back(std::make_unique<WordBoard>());
        WordBoard& copy = *boards_[used++];
        copy.id = board.id;
        copy.size = board.size;
        // Brings over letters and the other tile fields; StoreLayer then replaces the region
        // fields with the leaf's.
        copy.wordTiles = board.wordTiles;
        StoreLayer(*leaf, copy);
        combinations_.push_back(&copy);
    }
    return combinations_;
}

void RegionPartition::GetRegionIndexes(const WordBoard& board, Regions& out) {
    int32_t maxRegion = 0;
    // A board's ids may have gaps or exceed the number of regions, so the slot table is sized by
    // the largest id found.
    for (const WordBoard::WordTile& tile : board.wordTiles) maxRegion = std::max(maxRegion, tile.region);
    out.BeginCount(size_t(maxRegion));
    for (const WordBoard::WordTile& tile : board.wordTiles) out.CountTile(tile.region);
    int32_t offset = 0;
    out.starts_.resize(out.ids_.size() + 1);
    for (size_t s = 0; s < out.ids_.size(); ++s) {
        out.starts_[s] = offset;
        offset += out.sizes_[s];
    }
    out.starts_.back() = offset;
    out.tiles_.resize(size_t(offset));
    // Leaves out the closing start, which belongs to no slot; with no regions, starts_ is a single
    // 0 and the cursor list is empty.
    out.cursor_.assign(out.starts_.begin(), out.starts_.end() - 1);
    for (size_t i = 0; i < board.wordTiles.size(); ++i) {
        const int32_t r = board.wordTiles[i].region;
        if (r > 0) out.tiles_[out.cursor_[out.slotOfRegion_[r]]++] = static_cast<int32_t>(i);
    }
}

}  // namespace QuillmoorGames::WordGame
