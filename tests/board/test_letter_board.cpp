// The letter board: cell layout, the touch squares, the neighbour rule, the selection cycle, word
// tests on release, the word-found report and taking a board down.
#include <gtest/gtest.h>

#include <cmath>

#include "board_fixture.h"
#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/Text.h"
#include "services/Tween.h"

namespace boardtest {
namespace {

// Nine letters, three words, every cell used.
const std::vector<std::u16string> kRows3 = {u"CAT", u"EMU", u"DOG"};
// Row r spells word r, so word r lies on tiles 3r to 3r + 2: EMU is tiles 3, 4 and 5.
const std::vector<std::u16string> kWords3 = {u"CAT", u"EMU", u"DOG"};

// The letter at index k is the k-th of the alphabet counted from 0, so a path can be read straight
// from the selected word: tiles 0, 5, 10 give "AFK".
std::vector<std::u16string> Letters4() {
    return {u"ABCD", u"EFGH", u"IJKL", u"MNOP"};
}

// Nothing is built until a test calls Build(), which leaves room to change the settings or the
// screen size first.
class LetterBoardTest : public BoardFixture {};

// --- layout ---

struct LayoutCase {
    // Cells per side; the other members are in canvas units, not screen pixels.
    int n;
    float spacing;
    float width, height;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "N=" << c.n << " spacing=" << c.spacing << " " << c.width << "x" << c.height;
}

// BoardFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LetterBoardLayoutTest : public BoardFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LetterBoardLayoutTest, CellsFollowTheCellSideFormulaAndTilesFillThem) {
    const LayoutCase p = GetParam();
    // The settings must be in place before Build(), which hands them to the board builder.
    settings.tileSpacing = p.spacing;
    settings.boardWidth = p.width;
    settings.boardHeight = p.height;
    Build();
    std::vector<std::u16string> rows(size_t(p.n), std::u16string(size_t(p.n), u'X'));
    rows[0][0] = u'.';  // one empty cell keeps its place
    SetupBoth(MakeState(rows, {u"XX"}));

    // Cells are square, so the tighter direction decides. For 5 cells with spacing 12 on 960 x
    // 700, the width allows (960 - 48) / 5 = 182.4 and the height (700 - 48) / 5 = 130.4, so s is
    // 130.4.
    const float s =
        std::min((p.width - p.spacing * (p.n - 1)) / p.n, (p.height - p.spacing * (p.n - 1)) / p.n);
    EXPECT_FLOAT_EQ(board->CurrentTileSize(), s);
    auto* gridLayout = view.letterTileContainer->GetComponent<engine::GridLayoutGroup>();
    EXPECT_FLOAT_EQ(gridLayout->cellSize.x, s);
    EXPECT_FLOAT_EQ(gridLayout->spacing.y, p.spacing);
    EXPECT_EQ(gridLayout->constraintCount, p.n);

    // Both lists hold one entry for each cell, empty ones included, so an index always means row *
    // n + column. The sizes are asserted because the loops below index into them.
    ASSERT_EQ(board->GridCellObjects().size(), size_t(p.n * p.n));
    ASSERT_EQ(board->LetterTiles().size(), size_t(p.n * p.n));
    EXPECT_EQ(board->LetterTiles()[0], nullptr);
    EXPECT_EQ(view.letterTileContainer->ChildCount(), p.n * p.n);
    // The container's direct children are the placeholder cells that the grid layout arranges; the
    // tiles hang one level lower.
    for (Node* cell : view.letterTileContainer->Children()) EXPECT_EQ(cell->Name(), "grid_object");

    // Independent geometry: the board stands centred on the canvas bottom, 170 units up; the block
    // of cells is centred in it; screen pixels are canvas units x 0.5.
    const float needW = p.n * s + (p.n - 1) * p.spacing, needH = needW;
    // 540 is half the canvas width. In the 960 x 700 case the block is 5 * 130.4 + 48 = 700 wide,
    // so left is 540 - 480 + 130 = 190, and top is 170 + 700 = 870.
    const float left = 540 - p.width / 2 + (p.width - needW) / 2;
    const float top = 170 + p.height - (p.height - needH) / 2;
    // Starts at 1 because cell 0 was left empty and has no tile.
    for (int k = 1; k < p.n * p.n; ++k) {
        const int r = k / p.n, c = k % p.n;
        LetterTile* tile = TileAt(k);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->TileIndex(), k);
        EXPECT_EQ(tile->GetNode()->Parent(), board->GridCellObjects()[size_t(k)]);
        EXPECT_TRUE(tile->GetNode()->ActiveSelf());
        const Vec3 scale = tile->GetNode()->LocalScale();
        // A tile keeps its template size and is scaled to fit its cell, so letter, corners and
        // shadow shrink with it. Depth stays at 1.
        EXPECT_FLOAT_EQ(scale.x, s / settings.tileTemplateSize);
        EXPECT_FLOAT_EQ(scale.y, s / settings.tileTemplateSize);
        EXPECT_FLOAT_EQ(scale.z, 1);
        const Vec2 centre = Centre(k);
        EXPECT_NEAR(centre.x, 0.5f * (left + c * (s + p.spacing) + s / 2), 0.01f) << "cell " << k;
        // Screen y grows upwards, so later rows are subtracted from the top edge.
        EXPECT_NEAR(centre.y, 0.5f * (top - r * (s + p.spacing) - s / 2), 0.01f) << "cell " << k;
    }
}

// The first three boards are square, the fourth is limited by its height and the fifth by its
// width. Spacing 0 covers tiles that touch: 960 / 6 = 160.
INSTANTIATE_TEST_SUITE_P(Sizes, LetterBoardLayoutTest,
                         ::testing::Values(LayoutCase{2, 16, 960, 960}, LayoutCase{4, 16, 960, 960},
                                           LayoutCase{6, 0, 960, 960}, LayoutCase{5, 12, 960, 700},
                                           LayoutCase{3, 20, 600, 960}));

// One cell has no gaps, so the spacing drops out of the formula and the side is simply the smaller
// of width and height.
TEST_F(LetterBoardTest, BoardOfSizeOneIsOneCellOfTheShorterSide) {
    settings.boardHeight = 700;
    Build();
    SetupBoth(MakeState({u"A"}, {u"A"}));
    EXPECT_FLOAT_EQ(board->CurrentTileSize(), 700);
    ASSERT_EQ(board->LetterTiles().size(), 1u);
    EXPECT_EQ(TileAt(0)->LetterText()->text, "A");
}

TEST_F(LetterBoardTest, FoundAndUnusedCellsStayEmptyAndTilesShowTheirLetters) {
    Build();
    BoardState s = MakeState(kRows3, kWords3);
    // Only cells marked UsedButNotFound get a tile. CAT's three cells and the unused one in the
    // middle must stay empty without shifting the indices of the rest.
    s.tileStates[0] = s.tileStates[1] = s.tileStates[2] = TileState::Found;
    s.tileStates[4] = TileState::NotUsed;
    s.foundWords[0] = true;
    SetupBoth(s);
    const std::string expected = "CATEMUDOG";
    for (int k = 0; k < 9; ++k) {
        if (k <= 2 || k == 4) {
            EXPECT_EQ(board->LetterTiles()[size_t(k)], nullptr) << k;
            continue;
        }
        ASSERT_NE(TileAt(k), nullptr) << k;
        EXPECT_EQ(TileAt(k)->Letter(), char16_t(expected[size_t(k)]));
        EXPECT_EQ(TileAt(k)->LetterText()->text, std::string(1, expected[size_t(k)]));
    }
    EXPECT_EQ(board->CurrentWords(), kWords3);
    EXPECT_EQ(board->FoundWords(), std::vector<std::u16string>{u"CAT"});
}

// Every entry of foundWords is still false here, so FoundAllWords() must answer from the tiles
// left on the board, not from those flags.
TEST_F(LetterBoardTest, BoardWithoutTilesShowsEmptyCellsAndCountsAsAllFound) {
    Build();
    BoardState s = MakeState(kRows3, kWords3);
    for (auto& t : s.tileStates) t = TileState::Found;
    SetupBoth(s);
    EXPECT_EQ(board->GridCellObjects().size(), 9u);
    for (LetterTile* t : board->LetterTiles()) EXPECT_EQ(t, nullptr);
    EXPECT_TRUE(board->FoundAllWords());
}

TEST_F(LetterBoardTest, ShortTileArraysAndNonPositiveSizesDoNotCrash) {
    Build();
    BoardState s = MakeState(kRows3, kWords3);
    // Leaves states for cells 0 to 3 only. Cells past the end of the array count as empty, while
    // the board keeps its full nine entries.
    s.tileStates.resize(4);
    SetupBoth(s);
    EXPECT_EQ(board->LetterTiles().size(), 9u);
    EXPECT_NE(board->LetterTiles()[3], nullptr);
    EXPECT_EQ(board->LetterTiles()[4], nullptr);

    // A size of 0 is logged and refused, but the tiles of the earlier board must still be cleared
    // away.
    s.wordBoardSize = 0;
    SetupBoth(s);
    EXPECT_TRUE(board->LetterTiles().empty());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[LetterBoard] Cannot set up board \"Test_0\" of size 0."));
}

// --- the touch squares ---

struct HitCase {
    const char* name;
    int screenWidth, screenHeight;  // 540 x 960: scale factor 0.5; 1080 x 1920: 1
    float touchOffset;
    // Positive dy points up the screen, towards the row above.
    float dx, dy;  // offset from tile 5's centre, in units of h
    int expected;  // tile selected, -1 for none
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class LetterBoardHitTest : public BoardFixture, public ::testing::WithParamInterface<HitCase> {};

// Probes one point near tile 5, which has neighbours on all sides, and checks which tile, if any,
// takes it. The comparison is strict: a point exactly on the edge is outside.
TEST_P(LetterBoardHitTest, StrictTouchSquareAroundTheScreenCentre) {
    const HitCase p = GetParam();
    screenWidth = p.screenWidth;
    screenHeight = p.screenHeight;
    settings.tileTouchOffset = p.touchOffset;
    Build();
    SetupBoth(MakeState(Letters4(), {u"AB"}));
    const float scale = canvas->ScaleFactor();
    ASSERT_FLOAT_EQ(scale, p.screenWidth / 1080.0f);
    // Half the side of the touch square in screen pixels. A tile of 200 canvas units at scale
    // factor 0.5 and offset 0.8 gives 200 * 0.5 * 0.8 / 2 = 40.
    const float h = board->CurrentTileSize() * scale * p.touchOffset * 0.5f;
    const Vec2 c = Centre(5);
    board->UpdateSelectedTiles({c.x + p.dx * h, c.y + p.dy * h});
    if (p.expected < 0) {
        EXPECT_TRUE(board->SelectedLetterTiles().empty());
    } else {
        ASSERT_EQ(board->SelectedLetterTiles().size(), 1u);
        EXPECT_EQ(board->SelectedLetterTiles()[0]->TileIndex(), p.expected);
    }
}

// In tile sides s, with offset 0.8 h is 0.4 s: 1.1 h to the right is 0.44 s from tile 5 and at
// least 0.56 s from tile 6, so neither responds. With offset 1.5 h is 0.75 s: 0.9 h to the left is
// 0.675 s from tile 5 but only 0.325 s plus the spacing from tile 4. Both squares hold the point
// and the lower index takes it.
INSTANTIATE_TEST_SUITE_P(
    Edges, LetterBoardHitTest,
    ::testing::Values(
        HitCase{"Centre", 540, 960, 0.8f, 0, 0, 5}, HitCase{"JustInsideRight", 540, 960, 0.8f, 0.999f, 0, 5},
        HitCase{"OnRightEdge", 540, 960, 0.8f, 1, 0, -1}, HitCase{"OnLeftEdge", 540, 960, 0.8f, -1, 0, -1},
        HitCase{"OnTopEdge", 540, 960, 0.8f, 0, 1, -1}, HitCase{"OnBottomEdge", 540, 960, 0.8f, 0, -1, -1},
        HitCase{"JustInsideCorner", 540, 960, 0.8f, -0.999f, 0.999f, 5},
        // Between two touch squares (offset below 1) no tile responds.
        HitCase{"GapToTheRight", 540, 960, 0.8f, 1.1f, 0, -1},
        // Scale factor 1: the same canvas-unit offset now lies inside.
        HitCase{"ScaleOneCentre", 1080, 1920, 0.8f, 0, 0, 5},
        HitCase{"ScaleOneOnEdge", 1080, 1920, 0.8f, 0, 1, -1},
        // Overlapping squares (offset above 1): the first tile in index order wins.
        HitCase{"OverlapGoesToLowerIndex", 540, 960, 1.5f, -0.9f, 0, 4},
        HitCase{"OverlapAboveGoesToRowAbove", 540, 960, 1.5f, 0, 0.9f, 1}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(LetterBoardTest, HalfSideInScreenPixelsFollowsTheCanvasScaleFactor) {
    Build();
    SetupBoth(MakeState(Letters4(), {u"AB"}));
    const float s = board->CurrentTileSize();
    const Vec2 c = Centre(0);
    // At offset 0.8 and scale factor 0.5, h is 0.2 s screen pixels: 0.195 s pixels away is inside,
    // 0.39 s pixels (what forgetting the scale factor would allow) is outside.
    board->UpdateSelectedTiles({c.x, c.y + 0.39f * s * 0.5f});  // upwards: no tile above row 0
    EXPECT_EQ(board->SelectedLetterTiles().size(), 1u);
    // Empties the selection; otherwise tile 0 would still be in it and the second probe could not
    // show a miss.
    board->TrySelectWord();
    board->UpdateSelectedTiles({c.x, c.y + 0.39f * s});
    EXPECT_TRUE(board->SelectedLetterTiles().empty());
}

// --- the neighbour rule ---

struct NeighbourCase {
    // Tile indices on the 4 x 4 board: row is index / 4, column is index % 4.
    int last, candidate;
    bool accepted;
};

void PrintTo(const NeighbourCase& c, std::ostream* os) {
    *os << c.last << " -> " << c.candidate << (c.accepted ? " accepted" : " refused");
}

class LetterBoardNeighbourTest : public BoardFixture, public ::testing::WithParamInterface<NeighbourCase> {};

// Asks the rule directly, then makes the same move through UpdateSelectedTiles, so the query and
// the real selection can't drift apart. CheckCanSelectTile only answers; it must not add the tile
// itself.
TEST_P(LetterBoardNeighbourTest, EightNeighboursOfTheLastTileOnly) {
    Build();
    SetupBoth(MakeState(Letters4(), {u"AB"}));
    EXPECT_TRUE(board->CheckCanSelectTile(GetParam().candidate));  // an empty selection takes any tile
    board->UpdateSelectedTiles(Centre(GetParam().last));
    ASSERT_EQ(board->SelectedLetterTiles().size(), 1u);
    EXPECT_EQ(board->CheckCanSelectTile(GetParam().candidate), GetParam().accepted);
    board->UpdateSelectedTiles(Centre(GetParam().candidate));
    EXPECT_EQ(board->SelectedLetterTiles().size(), GetParam().accepted ? 2u : 1u);
}

// The index difference alone can't decide: 5 to 10 differs by 5 and is diagonal, while 3 to 4
// differs by 1 but runs from column 3 to column 0. Rows and columns have to be compared apart,
// each at most one step away.
INSTANTIATE_TEST_SUITE_P(
    Grid4, LetterBoardNeighbourTest,
    ::testing::Values(NeighbourCase{5, 0, true}, NeighbourCase{5, 1, true}, NeighbourCase{5, 2, true},
                      NeighbourCase{5, 4, true}, NeighbourCase{5, 6, true}, NeighbourCase{5, 8, true},
                      NeighbourCase{5, 9, true}, NeighbourCase{5, 10, true}, NeighbourCase{5, 3, false},
                      NeighbourCase{5, 7, false}, NeighbourCase{5, 13, false}, NeighbourCase{5, 15, false},
                      // Row wrap: the end of one row does not touch the start of the next.
                      NeighbourCase{3, 4, false}, NeighbourCase{4, 3, false}, NeighbourCase{7, 8, false},
                      NeighbourCase{11, 8, false}, NeighbourCase{3, 7, true}, NeighbourCase{3, 6, true},
                      NeighbourCase{12, 9, true}, NeighbourCase{0, 15, false}),
    [](const ::testing::TestParamInfo<NeighbourCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, so the arrow
        // used by PrintTo can't appear here.
        return "From" + std::to_string(info.param.last) + "To" + std::to_string(info.param.candidate) +
               (info.param.accepted ? "Accepted" : "Refused");
    });

// --- the selection cycle ---

TEST_F(LetterBoardTest, ReenteringAnyTileOfThePathChangesNothing) {
    Build();
    SetupBoth(MakeState(Letters4(), {u"AB"}));
    std::vector<std::u16string> changes;
    board->OnSelectedWordChanged.Subscribe([&](const std::u16string& w) { changes.push_back(w); });
    // Without the release the path stays open, ready for the moves below.
    Trace({0, 1, 2}, false);
    // Covers the last tile, the one before it and the first. Moving back does not shorten the
    // path, and a refused tile raises no change event and plays no sound.
    for (int again : {2, 1, 0, 2}) board->UpdateSelectedTiles(Centre(again));
    EXPECT_EQ(Selected(), u"ABC");
    EXPECT_EQ(board->SelectedLetterTiles().size(), 3u);
    EXPECT_EQ(changes, (std::vector<std::u16string>{u"A", u"AB", u"ABC"}));
    Frame();
    EXPECT_EQ(Plays("SelectLetter"), 3);
    // Going back to the first tile and on to a neighbour of the last one still extends the path.
    board->UpdateSelectedTiles(Centre(0));
    board->UpdateSelectedTiles(Centre(6));
    EXPECT_EQ(Selected(), u"ABCG");
}

// A skipped tile is not filled in: from tile 0 the jump to tile 2 is refused and "A" stays. Once
// tile 1 is touched, tile 2 is a neighbour of the last tile and is accepted.
TEST_F(LetterBoardTest, NonAdjacentMoveIsIgnoredAndThePathContinuesLater) {
    Build();
    SetupBoth(MakeState(Letters4(), {u"AB"}));
    board->UpdateSelectedTiles(Centre(0));
    board->UpdateSelectedTiles(Centre(2));   // skipped over tile 1
    board->UpdateSelectedTiles(Centre(10));  // far away
    EXPECT_EQ(Selected(), u"A");
    board->UpdateSelectedTiles(Centre(1));
    board->UpdateSelectedTiles(Centre(2));
    EXPECT_EQ(Selected(), u"ABC");
}

TEST_F(LetterBoardTest, DragStartingBetweenTilesStartsAtTheFirstTileEntered) {
    Build();
    SetupBoth(MakeState(Letters4(), {u"AB"}));
    // With a touch offset below 1 the squares of tiles 0 and 1 don't meet, so their midpoint
    // belongs to neither.
    const Vec2 gap = (Centre(0) + Centre(1)) / 2.0f;
    board->UpdateSelectedTiles(gap);
    EXPECT_TRUE(board->SelectedLetterTiles().empty());
    board->UpdateSelectedTiles(Centre(1));
    EXPECT_EQ(Selected(), u"B");
}

TEST_F(LetterBoardTest, SelectedLookAndNormalLookAfterRelease) {
    Build();
    SetupBoth(MakeState(Letters4(), {u"AB"}));
    LetterTile* tile = TileAt(0);
    board->UpdateSelectedTiles(Centre(0));
    EXPECT_TRUE(tile->Selected());
    EXPECT_EQ(tile->backgroundImage->color, settings.tileSelectedColor);
    EXPECT_EQ(tile->LetterText()->color, settings.letterSelectedColor);
    // Guards the test itself: with equal colours the checks before and after the release would
    // pass even if nothing changed.
    EXPECT_NE(settings.tileSelectedColor, settings.tileNormalColor);
    board->TrySelectWord();
    EXPECT_FALSE(tile->Selected());
    EXPECT_EQ(tile->backgroundImage->color, settings.tileNormalColor);
    EXPECT_EQ(tile->LetterText()->color, settings.letterNormalColor);
}

// The empty word is sent even though the selection was already empty, so listeners must accept a
// repeated "". No word test and no sound follow.
TEST_F(LetterBoardTest, ReleaseWithNothingSelectedOnlyReportsTheEmptyWord) {
    Build();
    SetupBoth(MakeState(Letters4(), {u"AB"}));
    std::vector<std::u16string> changes;
    int found = 0;
    board->OnSelectedWordChanged.Subscribe([&](const std::u16string& w) { changes.push_back(w); });
    board->OnWordFound.Subscribe(
        [&](const std::u16string&, const std::vector<LetterTile*>&, bool) { ++found; });
    board->TrySelectWord();
    Frame();
    EXPECT_EQ(changes, std::vector<std::u16string>{u""});
    EXPECT_EQ(found, 0);
    EXPECT_EQ(Plays("DeSelectLetter") + Plays("SelectLetter") + Plays("WordDone"), 0);
}

TEST_F(LetterBoardTest, ReleaseOnAnUnlistedWordDeselectsOncePerTile) {
    Build();
    SetupBoth(MakeState(Letters4(), {u"AB"}));
    int found = 0;
    board->OnWordFound.Subscribe(
        [&](const std::u16string&, const std::vector<LetterTile*>&, bool) { ++found; });
    // A valid diagonal path spelling "AFK", which is not in the word list; being adjacent is not
    // enough to count as found.
    Trace({0, 5, 10});
    Frame();
    EXPECT_EQ(found, 0);
    EXPECT_EQ(Plays("DeSelectLetter"), 3);
    EXPECT_EQ(Selected(), u"");
    // No null check is needed, since all sixteen cells of this board hold a letter.
    for (LetterTile* t : board->LetterTiles()) EXPECT_FALSE(t->Selected() || t->Found());
}

// --- found words (through the game manager's real level start) ---

TEST_F(LetterBoardTest, FoundWordIsReportedWithTheLiveSelectionThenCleared) {
    Build();
    // Goes through the game manager rather than SetupBoth, so that there is an active board state
    // for it to book the word in.
    StartCategory({{{"CAT", "EMU", "DOG"}, {"CAT", "EMU", "DOG"}}});
    std::vector<int> reportedTiles;
    bool wasLiveList = false;
    bool allFound = true;
    std::u16string word;
    std::vector<std::u16string> changes;
    board->OnSelectedWordChanged.Subscribe([&](const std::u16string& w) { changes.push_back(w); });
    board->OnWordFound.Subscribe(
        [&](const std::u16string& w, const std::vector<LetterTile*>& tiles, bool all) {
            word = w;
            allFound = all;
            // Compares addresses: handlers get a reference to the board's own selection, which is
            // emptied right after the report. A handler that needs the tiles later must copy them,
            // as the loop below does with the indices.
            wasLiveList = &tiles == &board->SelectedLetterTiles();
            for (LetterTile* t : tiles) reportedTiles.push_back(t->TileIndex());
            EXPECT_EQ(board->FoundWords().back(), u"CAT");  // booked before the report
            for (LetterTile* t : tiles) EXPECT_TRUE(t->Found());
        });
    Trace({0, 1, 2});
    Frame();
    EXPECT_EQ(word, u"CAT");
    EXPECT_EQ(reportedTiles, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(wasLiveList);
    EXPECT_FALSE(allFound);
    EXPECT_TRUE(board->SelectedLetterTiles().empty());
    EXPECT_EQ(changes.back(), u"");
    EXPECT_EQ(Plays("WordDone"), 1);
    // A found word clears its selection by the same route as a failed one, so its three tiles
    // still play the deselect sound beside the single WordDone.
    EXPECT_EQ(Plays("DeSelectLetter"), 3);
    // The game manager booked it in the play state.
    ASSERT_NE(gm->ActiveBoardState(), nullptr);
    EXPECT_TRUE(gm->ActiveBoardState()->foundWords[0]);
    EXPECT_EQ(gm->ActiveBoardState()->tileStates[1], TileState::Found);
    // Only one frame has run since the release, so the word is still on its way to the grid.
    EXPECT_TRUE(gm->AnimatingWord());
}

TEST_F(LetterBoardTest, FoundTilesCannotBeSelectedAgain) {
    Build();
    StartCategory({{{"CAT", "EMU", "DOG"}, {"CAT", "EMU", "DOG"}}});
    Trace({0, 1, 2});
    Frame();
    clock.AdvanceMs(500);
    Frame(2);
    // Centre() follows the tile's node to wherever the flight has taken it, so this point lies on
    // the found tile itself and the refusal comes from its Found flag, not from a miss.
    board->UpdateSelectedTiles(Centre(0));
    EXPECT_TRUE(board->SelectedLetterTiles().empty());
}

TEST_F(LetterBoardTest, ListedWordSpelledThroughOtherTilesIsAcceptedAndAnAlreadyFoundOneIsNot) {
    Build();
    // Row 1 read right to left also spells CAT.
    StartCategory({{{"CAT", "TAC", "DOG"}, {"CAT", "TAC", "DOG"}}});
    std::vector<std::vector<int>> reports;
    board->OnWordFound.Subscribe([&](const std::u16string&, const std::vector<LetterTile*>& tiles, bool) {
        reports.emplace_back();
        for (LetterTile* t : tiles) reports.back().push_back(t->TileIndex());
    });
    // Row 1 is T, A, C on tiles 3, 4, 5, so this path reads "CAT". The tiles marked as found are
    // the ones traced, not those of row 0.
    Trace({5, 4, 3});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (std::vector<int>{5, 4, 3}));
    EXPECT_TRUE(TileAt(3)->Found());
    EXPECT_FALSE(TileAt(0)->Found());
    Frame();
    // The first CAT already played three deselects, so the second attempt is measured as a
    // difference.
    const int deselectsBefore = Plays("DeSelectLetter");

    Trace({0, 1, 2});  // CAT again, through the tiles it was hidden in
    Frame();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(Plays("DeSelectLetter") - deselectsBefore, 3);
    EXPECT_EQ(Plays("WordDone"), 1);
    EXPECT_FALSE(TileAt(0)->Found());
}

// The flag counts the word being reported, so it turns true on the third report itself. No frame
// runs between the traces: a word still in flight must not block the next selection.
TEST_F(LetterBoardTest, LastWordReportsAllFound) {
    Build();
    StartCategory({{{"CAT", "EMU", "DOG"}, {"CAT", "EMU", "DOG"}}});
    std::vector<bool> flags;
    board->OnWordFound.Subscribe(
        [&](const std::u16string&, const std::vector<LetterTile*>&, bool all) { flags.push_back(all); });
    Trace({0, 1, 2});
    Trace({3, 4, 5});
    EXPECT_FALSE(board->FoundAllWords());
    Trace({6, 7, 8});
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(board->FoundAllWords());
}

TEST_F(LetterBoardTest, PlayerDragThroughThePointerFindsAWordAndAPlainTapSelectsNothing) {
    Build();
    StartCategory({{{"CAT", "EMU", "DOG"}, {"CAT", "EMU", "DOG"}}});
    std::vector<std::u16string> found;
    board->OnWordFound.Subscribe(
        [&](const std::u16string& w, const std::vector<LetterTile*>&, bool) { found.push_back(w); });

    // A press and release without a move never becomes a drag, so the selection step isn't
    // reached.
    Pointer(engine::PointerEvent::Type::Down, Centre(3));
    Pointer(engine::PointerEvent::Type::Up, Centre(3));
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(TileAt(3)->Selected());

    // Drag() first moves 12 pixels inside tile 6 to pass the drag threshold, then crosses the
    // centres one frame at a time, as real input would.
    Drag({6, 7, 8});
    EXPECT_EQ(found, std::vector<std::u16string>{u"DOG"});
    EXPECT_TRUE(board->SelectedLetterTiles().empty());
}

TEST_F(LetterBoardTest, AQuickFirstMoveOntoTheNextTileKeepsThePressedTile) {
    Build();
    StartCategory({{{"CAT", "EMU", "DOG"}, {"CAT", "EMU", "DOG"}}});
    std::vector<std::u16string> found;
    board->OnWordFound.Subscribe(
        [&](const std::u16string& w, const std::vector<LetterTile*>&, bool) { found.push_back(w); });
    // The first move event is already over the second tile: no event lands inside the first one.
    Pointer(engine::PointerEvent::Type::Down, Centre(6));
    Pointer(engine::PointerEvent::Type::Move, Centre(7));
    // One move event yields two letters: the press position is tried before the current one, so D
    // is taken first and O follows as its neighbour.
    EXPECT_EQ(Selected(), u"DO");
    Pointer(engine::PointerEvent::Type::Move, Centre(8));
    Pointer(engine::PointerEvent::Type::Up, Centre(8));
    EXPECT_EQ(found, std::vector<std::u16string>{u"DOG"});
}

// --- taking the board down ---

TEST_F(LetterBoardTest, ResetBringsEveryTileBackIncludingTheOnesThatFlew) {
    Build();
    StartCategory({{{"CAT", "EMU", "DOG"}, {"CAT", "EMU", "DOG"}}, {{"AB", "CD"}, {"AB", "CD"}}});
    Trace({0, 1, 2});
    Frame();
    clock.AdvanceMs(450);
    Frame(2);
    // Kept before the level change, because the board's own list is replaced by the four tiles of
    // the new level.
    std::vector<Node*> old;
    for (LetterTile* t : board->LetterTiles()) old.push_back(t->GetNode());
    // Tile 0 has left its cell for the animation container, so clearing the cells alone would not
    // bring it back.
    EXPECT_EQ(old[0]->Parent(), view.animationContainer);
    board->UpdateSelectedTiles(Centre(3));  // a selection in progress is dropped too

    // Measured to show that the second level creates no tile: nine exist and only four are needed.
    const size_t poolSize = gm->LetterTilePool()->InstantiatedObjects().size();
    gm->StartLevel("Test", 1);
    // Every old tile was deselected, unfound, hidden and parented to the board, keeping its local
    // placement; the new board took four of them back from the pool.
    int reused = 0;
    for (Node* n : old) {
        LetterTile* t = n->GetComponent<LetterTile>();
        EXPECT_FALSE(t->Selected());
        EXPECT_FALSE(t->Found());
        const bool inNewBoard = std::find(board->LetterTiles().begin(), board->LetterTiles().end(), t) !=
                                board->LetterTiles().end();
        // A reused tile is active and sits in a new cell, so the checks for hidden tiles below
        // don't apply to it.
        if (inNewBoard) {
            ++reused;
            continue;
        }
        EXPECT_FALSE(n->ActiveSelf());
        EXPECT_EQ(n->Parent(), board->GetNode());
    }
    // Four of the nine are in use again; the other five passed the checks for hidden tiles above.
    EXPECT_EQ(reused, 4);
    EXPECT_EQ(gm->LetterTilePool()->InstantiatedObjects().size(), poolSize);
    EXPECT_EQ(board->CurrentWords(), (std::vector<std::u16string>{u"AB", u"CD"}));
    EXPECT_TRUE(board->FoundWords().empty());
    EXPECT_EQ(Selected(), u"");
    // The children are counted after a frame, so that old cells whose removal waits for the end of
    // a frame are no longer included.
    Frame();
    EXPECT_EQ(view.letterTileContainer->ChildCount(), 4);  // the nine old placeholders are gone
}

TEST_F(LetterBoardTest, TileTakenBackMidFlightStaysOnItsNewCell) {
    Build();
    StartCategory({{{"CAT", "EMU", "DOG"}, {"CAT", "EMU", "DOG"}}});
    Trace({0, 1, 2});
    Frame();
    // Stops partway through the flight, while the tweens that move the tiles are still live.
    clock.AdvanceMs(100);
    Frame();
    // Restarting the board while the word is still in the air puts its tiles back on the board.
    gm->RestartBoard();
    Frame();
    // Read after a frame has laid out the restarted board. TileAt(1) is looked up afresh, because
    // the restart may fill the cell with a different tile from the pool.
    const Vec2 before = Centre(1);
    // Gives a leftover tween ample time to drag the tile away from its cell, which the position
    // checks would catch.
    clock.AdvanceMs(1000);
    Frame(3);
    EXPECT_EQ(TileAt(1)->GetNode()->Parent(), board->GridCellObjects()[1]);
    EXPECT_NEAR(Centre(1).x, before.x, 0.01f);
    EXPECT_NEAR(Centre(1).y, before.y, 0.01f);
    // Standing still is not enough: a tween left on the node could still act later, so it must
    // have been removed.
    EXPECT_EQ(Tween::GetTween(TileAt(1)->GetNode(), TweenType::PositionY), nullptr);
}

}  // namespace
}  // namespace boardtest
