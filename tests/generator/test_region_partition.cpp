// Region labelling, merging and the crossroad alternatives.
#include <gtest/gtest.h>

#include <random>

#include "ReferenceGenerator.h"
#include "TestSupport.h"
#include "generator/RegionPartition.h"

namespace QuillmoorGames::WordGame {
namespace {

using reference::ReferenceGenerator;
using testing::BoardFromRows;

// Region ids as rows of digits ('.' = 0) and lock marks ('L'), for readable expectations.
std::vector<std::string> RegionRows(const WordBoard& b) {
    std::vector<std::string> rows;
    for (int32_t r = 0; r < b.size; ++r) {
        std::string row;
        for (int32_t c = 0; c < b.size; ++c) {
            const auto& t = b.wordTiles[size_t(r * b.size + c)];
            // A single character holds the id, so the picture is readable for regions 1 to 9 only.
            // The space after each cell is also added to the last one, which is why the expected
            // rows end in a space.
            row += t.region == 0 ? '.' : char('0' + t.region);
            if (t.regionLocked) row += 'L';
            row += ' ';
        }
        rows.push_back(row);
    }
    return rows;
}

// Tile indexes run row by row, index = row * size + column, so on a 3x3 board 4 is the centre and
// 0, 2, 6 and 8 are the corners.
std::vector<int32_t> AllIndexes(const WordBoard& b) {
    std::vector<int32_t> all(b.wordTiles.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = int32_t(i);
    return all;
}

// Holds text instead of board pointers, so the results can still be read after the RegionPartition
// local to Partition is gone.
struct Partitioned {
    std::vector<std::vector<std::string>> combinations;  // region rows of each alternative
    bool firstIsBoardItself = false;
};

// Runs the steps in the order they depend on: reset, label, then branch. An empty valid list
// stands for the whole board, so this helper cannot test a board without valid tiles.
Partitioned Partition(WordBoard& board, std::vector<int32_t> valid = {}) {
    if (valid.empty()) valid = AllIndexes(board);
    RegionPartition partition;
    // Lets a test pass in a board that already carries labels, as the two-corner crossroad test
    // does.
    RegionPartition::ResetRegions(board);
    partition.FillRegions(board, valid);
    const std::vector<WordBoard*>& combos = partition.GetAllBoardRegionCombinations(board);
    Partitioned out;
    // Compares addresses, not contents: the first alternative is expected to be the caller's own
    // board, relabelled in place.
    out.firstIsBoardItself = !combos.empty() && combos[0] == &board;
    for (WordBoard* c : combos) out.combinations.push_back(RegionRows(*c));
    return out;
}

TEST(RegionPartitionTest, OnePieceIsOneCombinationTheBoardItself) {
    auto boardOwner = BoardFromRows({"##A", "#B#", "###"});
    WordBoard& board = *boardOwner;
    Partitioned p = Partition(board);
    ASSERT_EQ(p.combinations.size(), 1u);
    EXPECT_TRUE(p.firstIsBoardItself);
    EXPECT_EQ(p.combinations[0], (std::vector<std::string>{"1 1 . ", "1 . 1 ", "1 1 1 "}));
}

TEST(RegionPartitionTest, DiagonalPieceMergesThroughTheCentre) {
    // The first word holds the top-middle and middle-left cells: the top-left cell is a piece of its
    // own, and the centre's single foreign corner merges it into the seven-cell region.
    auto boardOwner = BoardFromRows({"#W#", "O##", "###"});
    WordBoard& board = *boardOwner;
    Partitioned p = Partition(board);
    ASSERT_EQ(p.combinations.size(), 1u);
    // Filling gives tile 0 the id 1 and the other piece the id 2. The corner takes the centre's
    // id, so 2 survives and 1 disappears.
    EXPECT_EQ(p.combinations[0], (std::vector<std::string>{"2 . 2 ", ". 2 2 ", "2 2 2 "}));
}

TEST(RegionPartitionTest, DiagonalContactOnTheEdgeStaysSeparate) {
    // (0,1) and (1,0) touch only diagonally and neither is interior: nothing merges them.
    auto boardOwner = BoardFromRows({"A#B", "#CD", "EFG"});
    WordBoard& board = *boardOwner;
    Partitioned p = Partition(board);
    ASSERT_EQ(p.combinations.size(), 1u);
    // The centre holds a letter, so there is no free cell that has both pieces around it.
    EXPECT_EQ(p.combinations[0], (std::vector<std::string>{". 1 . ", "2 . . ", ". . . "}));
}

TEST(RegionPartitionTest, TwoCornersWithoutOwnSideMergeIntoTheCell) {
    auto boardOwner = BoardFromRows({"#AF", "B#C", "DE#"});
    WordBoard& board = *boardOwner;
    Partitioned p = Partition(board);
    ASSERT_EQ(p.combinations.size(), 1u);
    // Tiles 0, 4 and 8 start as 1, 2 and 3. The centre has two foreign corners but no side
    // neighbour in its own region, so this is a plain merge into id 2 and not a crossroad with
    // alternatives.
    EXPECT_EQ(p.combinations[0], (std::vector<std::string>{"2 . . ", ". 2 . ", ". . 2 "}));
}

TEST(RegionPartitionTest, LockedCornerIsNotOffered) {
    auto boardOwner = BoardFromRows({"#AF", "B#C", "DE#"});
    WordBoard& board = *boardOwner;
    RegionPartition partition;
    RegionPartition::ResetRegions(board);
    partition.FillRegions(board, AllIndexes(board));
    // Tile 8 is the bottom-right corner, labelled 3 by the fill. The same board without this lock
    // is the previous test, where the corner does merge.
    board.wordTiles[8].regionLocked = true;
    const RegionPartition::Corners corners = partition.GetCornerRegionIndexes(board, 4);
    // The result lists tile indexes, not region ids: tile 0 is offered and the locked tile 8 is
    // left out.
    ASSERT_EQ(corners.count, 1);
    EXPECT_EQ(corners.index[0], 0);
    partition.MergeRegions(board);
    // Tile 0 goes from 1 to the centre's 2, while the locked tile keeps both its id 3 and its
    // lock.
    EXPECT_EQ(RegionRows(board), (std::vector<std::string>{"2 . . ", ". 2 . ", ". . 3L "}));
}

TEST(RegionPartitionTest, TwoCornerCrossroadGivesThreeAlternativesInOrder) {
    // Centre region 2 (with its right side) meets region 1 (top-left) and region 3 (bottom-left).
    auto boardOwner = BoardFromRows({"#A#", "B##", "#C#"});
    WordBoard& board = *boardOwner;
    RegionPartition partition;
    RegionPartition::ResetRegions(board);
    partition.FillRegions(board, AllIndexes(board));
    // Needs the labels from FillRegions, because a crossroad is judged by the regions around the
    // cell. Here tile 5 is the centre's side neighbour in region 2, and that makes two foreign
    // corners a choice instead of a plain merge.
    EXPECT_TRUE(partition.IsCrossroad(board, 4));
    EXPECT_EQ(partition.GetAnyCrossroad(board), 4);
    Partitioned p = Partition(board);
    ASSERT_EQ(p.combinations.size(), 3u);
    // The crossroad joins both corners; then its region takes the first corner; then the second.
    EXPECT_EQ(p.combinations[0], (std::vector<std::string>{"1L . 2 ", ". 1L 2 ", "1L . 2 "}));
    // Tile 4 still touches tile 6 diagonally, yet region 3 stays separate: the locked region 2
    // takes no second corner. Without that, this alternative would end up joining both corners.
    EXPECT_EQ(p.combinations[1], (std::vector<std::string>{"2L . 2L ", ". 2L 2L ", "3 . 2L "}));
    EXPECT_EQ(p.combinations[2], (std::vector<std::string>{"1 . 2L ", ". 2L 2L ", "2L . 2L "}));
}

TEST(RegionPartitionTest, ThreeCornerCrossroadPairsTheCornersInOrder) {
    auto boardOwner = BoardFromRows({"#A#", "B#C", "#DE"});
    WordBoard& board = *boardOwner;
    Partitioned p = Partition(board);
    ASSERT_EQ(p.combinations.size(), 3u);
    // The fill gives tiles 0, 2, 4 and 6 the ids 1, 2, 3 and 4. Each alternative joins the centre
    // with two of the three corners under the first one's id, so the centre's 3 is gone; the
    // corner left out keeps its id, here 4.
    EXPECT_EQ(p.combinations[0], (std::vector<std::string>{"1L . 1L ", ". 1L . ", "4 . . "}));
    EXPECT_EQ(p.combinations[1], (std::vector<std::string>{"1L . 2 ", ". 1L . ", "1L . . "}));
    EXPECT_EQ(p.combinations[2], (std::vector<std::string>{"1 . 2L ", ". 2L . ", "2L . . "}));
}

TEST(RegionPartitionTest, EdgeCellsAreNeverCrossroads) {
    auto boardOwner = BoardFromRows({"#A#", "B#C", "#DE"});
    WordBoard& board = *boardOwner;
    RegionPartition partition;
    RegionPartition::ResetRegions(board);
    partition.FillRegions(board, AllIndexes(board));
    // These are the eight border tiles of a 3x3 board; tile 4 is the only interior one.
    for (int32_t i : {0, 1, 2, 3, 5, 6, 7, 8}) EXPECT_FALSE(partition.IsCrossroad(board, i)) << i;
    EXPECT_TRUE(partition.IsCrossroad(board, 4));
}

TEST(RegionPartitionTest, FillStartsOnlyInValidIndexesButSpreadsBeyond) {
    auto boardOwner = BoardFromRows({"#BA", "B##", "###"});
    WordBoard& board = *boardOwner;
    RegionPartition partition;
    RegionPartition::ResetRegions(board);
    // Only index 8 is valid: its piece is labelled 1, including the cells outside the list; the cell at
    // index 0 (a separate piece) stays unlabelled.
    partition.FillRegions(board, std::vector<int32_t>{8});
    // Tile 0 touches tile 4 diagonally, and still stays unlabelled, because filling spreads
    // through shared sides only. Joining over corners is left to the merge step.
    EXPECT_EQ(RegionRows(board), (std::vector<std::string>{". . . ", ". 1 1 ", "1 1 1 "}));
}

TEST(RegionPartitionTest, RegionIndexesFollowFirstTileOrder) {
    auto boardOwner = BoardFromRows({"#A#", "B##", "#C#"});
    WordBoard& board = *boardOwner;
    // Hand-made ids out of numeric order.
    const int32_t ids[] = {5, 0, 2, 0, 2, 2, 9, 0, 2};
    for (int i = 0; i < 9; ++i) board.wordTiles[size_t(i)].region = ids[i];
    RegionPartition::Regions regions;
    RegionPartition::GetRegionIndexes(board, regions);
    // The three tiles with id 0 are unlabelled and do not count as a region.
    ASSERT_EQ(regions.Count(), 3u);
    EXPECT_EQ(regions.Id(0), 5);
    EXPECT_EQ(regions.Id(1), 2);
    EXPECT_EQ(regions.Id(2), 9);
    // A region's tiles are listed in ascending index order, even though region 9 starts at tile 6,
    // between tiles 5 and 8 of this one.
    EXPECT_EQ(std::vector<int32_t>(regions.Tiles(1).begin(), regions.Tiles(1).end()),
              (std::vector<int32_t>{2, 4, 5, 8}));
}

// Random shapes, letters and valid sets: the partition must match the plain transcription exactly,
// alternative by alternative, tile by tile (regions and locks).
TEST(RegionPartitionTest, MatchesReferenceOnRandomBoards) {
    std::mt19937 rng(testing::TestSeed("RegionPartitionTest.MatchesReferenceOnRandomBoards", 20240611));
    // One object serves the 3000 rounds with changing board sizes, so state left over from an
    // earlier board would show up as a mismatch.
    RegionPartition partition;
    int withCrossroads = 0;
    for (int round = 0; round < 3000; ++round) {
        // Sizes run from 3 to 7; 3 is the smallest board that has an interior cell.
        const int32_t n = 3 + int32_t(rng() % 5);
        WordBoard fast;
        fast.size = n;
        fast.wordTiles.resize(size_t(n * n));
        const int letterPercent = 25 + int(rng() % 40);
        for (auto& t : fast.wordTiles) {
            t.used = rng() % 100 < 95;
            // An unused tile never gets a letter, so the boards contain holes as well as letters
            // and free cells.
            t.hasLetter = t.used && int(rng() % 100) < letterPercent;
            t.letter = t.hasLetter ? u'X' : 0;
        }
        // Even rounds accept the whole board; odd rounds drop about a quarter of the tiles, which
        // tests fills that may not start everywhere.
        std::vector<int32_t> valid;
        for (int32_t i = 0; i < n * n; ++i)
            if (rng() % 4 != 0 || round % 2 == 0) valid.push_back(i);
        // Both copies are taken before labelling: slow goes through the reference, and original
        // stays unlabelled for the second half of the round.
        std::unique_ptr<WordBoard> slow = fast.Copy();
        std::unique_ptr<WordBoard> original = fast.Copy();

        RegionPartition::ResetRegions(fast);
        partition.FillRegions(fast, valid);
        const std::vector<WordBoard*>& got = partition.GetAllBoardRegionCombinations(fast);
        ReferenceGenerator::ResetRegions(*slow);
        ReferenceGenerator::FillRegions(*slow, valid);
        // Passed along with the raw pointers in want and kept in the same scope, so that boards
        // the reference stores here live as long as the comparisons below.
        std::vector<std::unique_ptr<WordBoard>> keep;
        const std::vector<WordBoard*> want = ReferenceGenerator::GetAllBoardRegionCombinations(*slow, keep);

        // Must stop the test on a mismatch, because the loop below indexes want with got's count.
        ASSERT_EQ(got.size(), want.size()) << "round " << round;
        if (got.size() > 1) ++withCrossroads;
        for (size_t k = 0; k < got.size(); ++k) {
            ASSERT_EQ(got[k]->wordTiles, want[k]->wordTiles) << "round " << round << " alternative " << k;
            RegionPartition::Regions regions;
            RegionPartition::GetRegionIndexes(*got[k], regions);
            const auto wantRegions = ReferenceGenerator::GetRegionIndexes(*want[k]);
            ASSERT_EQ(regions.Count(), wantRegions.size());
            for (size_t r = 0; r < regions.Count(); ++r) {
                EXPECT_EQ(regions.Id(r), wantRegions[r].first);
                EXPECT_EQ(std::vector<int32_t>(regions.Tiles(r).begin(), regions.Tiles(r).end()),
                          wantRegions[r].second);
            }
        }

        // The search's form: the same alternatives, read as grids and applied to the board.
        std::unique_ptr<WordBoard> searched = original->Copy();
        // This form takes one byte per tile instead of an index list: valid {0, 2} on a 3x3 board
        // becomes 1 0 1 followed by six zeros.
        std::vector<uint8_t> member(searched->wordTiles.size(), 0);
        for (int32_t i : valid) member[size_t(i)] = 1;
        RegionPartition grid;
        ASSERT_EQ(grid.Partition(*searched, member.data()), want.size()) << "round " << round;
        // Both boards have been through their whole partition by now, so this compares what each
        // run leaves on the board it was given.
        EXPECT_EQ(searched->wordTiles, slow->wordTiles) << "round " << round << ": the board's own labels";
        for (size_t k = 0; k < want.size(); ++k) {
            RegionPartition::Regions regions;
            // Sizes are requested before tiles, and both calls work on the same Regions object,
            // whose ids, sizes and tile lists are then checked together.
            grid.RegionSizes(k, regions);
            grid.RegionTiles(k, regions);
            const auto wantRegions = ReferenceGenerator::GetRegionIndexes(*want[k]);
            ASSERT_EQ(regions.Count(), wantRegions.size());
            for (size_t r = 0; r < regions.Count(); ++r) {
                EXPECT_EQ(regions.Id(r), wantRegions[r].first);
                EXPECT_EQ(regions.Size(r), int32_t(wantRegions[r].second.size()));
                EXPECT_EQ(std::vector<int32_t>(regions.Tiles(r).begin(), regions.Tiles(r).end()),
                          wantRegions[r].second);
            }
            // A fresh copy for each alternative keeps the labels of alternative k from leaking
            // into k + 1.
            std::unique_ptr<WordBoard> applied = searched->Copy();
            grid.ApplyTo(k, *applied);
            EXPECT_EQ(applied->wordTiles, want[k]->wordTiles) << "round " << round << " alternative " << k;
        }
    }
    // The random boards must actually exercise the branching.
    EXPECT_GT(withCrossroads, 100);
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
