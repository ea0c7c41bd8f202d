// Canvas scaling, layout groups, content-size fitting and preferred sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Layout.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// Builds small node trees in a UiScene, lays them out and compares the resulting world positions
// and sizes with hand-worked numbers. Positions are read after ForceLayout or a Frame, and a later
// change needs another pass to show, whereas preferred sizes can be asked for without one. Outside
// the canvas tests the numbers rest on a 540 x 960 canvas centred at (270, 480), with y growing
// upwards. The grid and row fixtures each give a test one container to fill with children.
struct CanvasCase {
    int screenW, screenH;
    float match;
    float expectedScale;
};

class CanvasScale : public ::testing::TestWithParam<CanvasCase> {};

TEST_P(CanvasScale, ScaleFromReferenceAndContentInScreenPixels) {
    const CanvasCase c = GetParam();
    UiScene ui;
    ui.scene.SetScreenSize(c.screenW, c.screenH);
    auto* canvas = ui.canvas->GetComponent<Canvas>();
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = c.match;
    // A child stretched over the canvas and one pinned 50 canvas units in from the top-right.
    Node* full = ui.Box(nullptr, "full", {0, 0});
    full->StretchToParent();
    Node* corner = ui.Box(nullptr, "corner", {20, 20});
    // Both anchors sit on the parent's top-right corner, so the -50 offset reaches the screen
    // multiplied by the scale: on 540 x 960 the centre lands at (540 - 25, 960 - 25).
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetAnchoredPosition({-50, -50});
    ui.scene.ForceLayout();

    EXPECT_NEAR(canvas->ScaleFactor(), c.expectedScale, 1e-4f);
    // The canvas is sized in its own units: a 1080 x 960 screen at match 1 gives 2160 x 1920 units
    // at scale 0.5.
    EXPECT_NEAR(ui.canvas->Width() * c.expectedScale, c.screenW, 1e-2f);
    EXPECT_NEAR(ui.canvas->Height() * c.expectedScale, c.screenH, 1e-2f);
    Vec3 corners[4];
    full->WorldCorners(corners);
    ExpectNear2(corners[0], {0, 0}, 1e-2f);
    ExpectNear2(corners[2], {float(c.screenW), float(c.screenH)}, 1e-2f);
    ExpectNear2(corner->Position(), {c.screenW - 50 * c.expectedScale, c.screenH - 50 * c.expectedScale},
                1e-2f);
}

// A 1080 x 960 screen has a width ratio of 1 and a height ratio of 0.5, so the three middle cases
// differ only by the blend. Halfway is the geometric mean, sqrt(1 x 0.5) = 0.7071, where a linear
// mix would give 0.75.
INSTANTIATE_TEST_SUITE_P(Resolutions, CanvasScale,
                         ::testing::Values(CanvasCase{540, 960, 0.5f, 0.5f},              // same aspect
                                           CanvasCase{1080, 960, 0.0f, 1.0f},             // width matched
                                           CanvasCase{1080, 960, 1.0f, 0.5f},             // height matched
                                           CanvasCase{1080, 960, 0.5f, std::sqrt(0.5f)},  // log blend
                                           CanvasCase{2160, 3840, 0.5f, 2.0f}));

TEST(Canvas, FollowsScreenResize) {
    UiScene ui;
    ui.scene.SetScreenSize(1080, 1920);
    // A plain frame, with no ForceLayout, has to pick up the new screen size. The canvas centre is
    // then the middle of the screen in pixels.
    ui.scene.Frame(0.016f);
    EXPECT_NEAR(ui.canvas->GetComponent<Canvas>()->ScaleFactor(), 2.0f, 1e-4f);
    ExpectNear2(ui.canvas->Position(), {540, 960});
}

// A 300 x 300 grid centred on the 540 x 960 canvas: its top-left corner is at world (120, 630).
struct GridFixture : ::testing::Test {
    UiScene ui;
    Node* grid = ui.Box(nullptr, "grid", {300, 300});
    GridLayoutGroup* layout = grid->AddComponent<GridLayoutGroup>();
    std::vector<Node*> cells;

    void SetUp() override {
        layout->cellSize = {80, 80};
        layout->spacing = {10, 10};
        layout->constraintCount = 3;
        layout->childAlignment = Alignment::MiddleCenter;
    }
    // Cells start at 5 x 5 and offset (33, -7), values that differ from what the grid assigns, so
    // a cell the layout placed can be told from one it skipped.
    void AddCells(int n) {
        for (int i = 0; i < n; ++i)
            cells.push_back(ui.Box(grid, "cell" + std::to_string(i), {5, 5}, {33, -7}));
    }
};

TEST_F(GridFixture, CellKSitsInRowKDivNColumnKModN) {
    AddCells(9);
    ui.scene.ForceLayout();
    // Block of 3 x 80 + 2 x 10 = 260 centred in 300: 20 in from each side.
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        int row = k / 3, col = k % 3;
        // The first centre is 120 + 20 + 40 = 180 across and 630 - 20 - 40 = 570 up. Each step is
        // 80 + 10 = 90, so k = 5 (row 1, column 2) sits at (360, 480).
        ExpectNear2(cells[size_t(k)]->Position(), {180.0f + 90 * col, 570.0f - 90 * row});
        EXPECT_EQ(cells[size_t(k)]->Size(), Vec2(80, 80));
        EXPECT_EQ(cells[size_t(k)]->Rect().anchorMin, Vec2(0, 1));
        EXPECT_EQ(cells[size_t(k)]->Rect().anchorMax, Vec2(0, 1));
    }
}

TEST_F(GridFixture, RespectsChildPivotPaddingAndAlignment) {
    AddCells(4);
    cells[1]->SetPivot({0, 0});  // bottom-left pivot: Position() is the cell's bottom-left corner
    layout->childAlignment = Alignment::UpperLeft;
    // Padding is given as left, right, top, bottom: the block moves 5 right and 7 down.
    layout->padding = {5, 0, 7, 0};
    ui.scene.ForceLayout();
    ExpectNear2(cells[0]->Position(), {120 + 5 + 40, 630 - 7 - 40});
    ExpectNear2(cells[1]->Position(), {120 + 5 + 90, 630 - 7 - 80});
    ExpectNear2(cells[3]->Position(), {120 + 5 + 40, 630 - 7 - 90 - 40});  // second row, first column

    // Right and bottom padding are zero, so the block lies flush in that corner and the left 5 and
    // top 7 no longer shift it. Two rows make it 2 x 80 + 10 = 170 high.
    layout->childAlignment = Alignment::LowerRight;
    ui.scene.ForceLayout();
    // Block 260 x 170 pushed to the bottom-right corner.
    ExpectNear2(cells[0]->Position(), {120 + 300 - 260 + 40, 630 - 300 + 170 - 40});
}

TEST_F(GridFixture, InactiveAndIgnoredChildrenGiveUpTheirCells) {
    AddCells(4);
    cells[0]->SetActive(false);
    cells[1]->AddComponent<LayoutElement>()->ignoreLayout = true;
    ui.scene.FlushAwake();
    ui.scene.ForceLayout();
    // Two cells left, in one centred row of two: block 170 wide, 65 in from the left.
    ExpectNear2(cells[2]->Position(), {120 + 65 + 40, 630 - 110 - 40});
    ExpectNear2(cells[3]->Position(), {120 + 65 + 90 + 40, 630 - 110 - 40});
    // The ignored and inactive ones keep their own placement.
    EXPECT_EQ(cells[1]->Size(), Vec2(5, 5));
    EXPECT_EQ(cells[1]->AnchoredPosition(), Vec2(33, -7));
    EXPECT_EQ(cells[0]->AnchoredPosition(), Vec2(33, -7));
    // Axis 0 is width and axis 1 height. The preferred width counts the columns in use, 2 x 80 +
    // 10, not the constraint of 3.
    EXPECT_FLOAT_EQ(PreferredSizeOf(*grid, 0), 170);
    EXPECT_FLOAT_EQ(PreferredSizeOf(*grid, 1), 80);
}

TEST_F(GridFixture, SiblingOrderIsLayoutOrder) {
    AddCells(3);
    // The cells vector keeps creation order while the node's children are reordered, so cells[2]
    // must take the first slot and cells[0] the second.
    cells[2]->SetAsFirstSibling();
    ui.scene.ForceLayout();
    ExpectNear2(cells[2]->Position(), {180, 480});  // one row, centred both ways
    ExpectNear2(cells[0]->Position(), {270, 480});
}

// A 400 x 100 row centred on the canvas (top-left at world (70, 530)).
struct RowFixture : ::testing::Test {
    UiScene ui;
    Node* row = ui.Box(nullptr, "row", {400, 100});
    HorizontalLayoutGroup* layout = row->AddComponent<HorizontalLayoutGroup>();
    std::vector<Node*> items;

    // The node's own 30 x 20 differs from the preferred sizes the tests pass in, so the final size
    // shows which of the two the group used.
    Node* Item(float prefW, float prefH) {
        Node* n = ui.Box(row, "item", {30, 20});
        auto* e = n->AddComponent<LayoutElement>();
        e->preferredWidth = prefW;
        e->preferredHeight = prefH;
        items.push_back(n);
        return n;
    }
};

TEST_F(RowFixture, CentresTheRunWithSpacing) {
    layout->childAlignment = Alignment::MiddleCenter;
    layout->spacing = 10;
    Item(50, 40);
    Item(60, 20);
    Item(50, 40);
    ui.scene.FlushAwake();
    ui.scene.ForceLayout();
    // Run 50 + 60 + 50 + 2 x 10 = 180, centred in 400: starts 110 in.
    ExpectNear2(items[0]->Position(), {70 + 110 + 25, 480});
    ExpectNear2(items[1]->Position(), {70 + 110 + 60 + 30, 480});
    ExpectNear2(items[2]->Position(), {70 + 110 + 130 + 25, 480});
    EXPECT_EQ(items[1]->Size(), Vec2(60, 20));
    EXPECT_FLOAT_EQ(PreferredSizeOf(*row, 0), 180);
    EXPECT_FLOAT_EQ(PreferredSizeOf(*row, 1), 40);
}

TEST_F(RowFixture, WithoutControlKeepsChildSizes) {
    // With control off the group only positions its children. Their preferred 50 x 40 is ignored
    // even in the row's own preferred width: 30 + 2 + 30, plus 6 of right padding, is 68.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childAlignment = Alignment::UpperRight;
    layout->padding = {0, 6, 4, 0};
    layout->spacing = 2;
    Item(50, 40);
    Item(50, 40);
    ui.scene.FlushAwake();
    ui.scene.ForceLayout();
    // Own sizes 30 x 20: run 62, right-aligned inside 6 of padding, 4 from the top.
    EXPECT_EQ(items[0]->Size(), Vec2(30, 20));
    ExpectNear2(items[0]->Position(), {70 + 400 - 6 - 62 + 15, 530 - 4 - 10});
    ExpectNear2(items[1]->Position(), {70 + 400 - 6 - 15, 530 - 4 - 10});
    EXPECT_FLOAT_EQ(PreferredSizeOf(*row, 0), 6 + 62);
}

TEST_F(RowFixture, ForceExpandStretchesToTheAvailableSpace) {
    // Spare width is split evenly, not in proportion to the preferred widths, so the difference of
    // 60 between the two items survives the stretch.
    layout->childForceExpandWidth = layout->childForceExpandHeight = true;
    layout->padding = {10, 10, 5, 5};
    layout->spacing = 20;
    Item(50, 40);
    Item(110, 40);
    ui.scene.FlushAwake();
    ui.scene.ForceLayout();
    // 380 available, 180 used: each gets 100 more; heights fill the 90 between the paddings.
    EXPECT_EQ(items[0]->Size(), Vec2(150, 90));
    EXPECT_EQ(items[1]->Size(), Vec2(210, 90));
    ExpectNear2(items[0]->Position(), {70 + 10 + 75, 480});
    ExpectNear2(items[1]->Position(), {70 + 10 + 150 + 20 + 105, 480});
}

TEST(VerticalLayout, StacksTopToBottomAndFitterSetsHeight) {
    UiScene ui;
    Node* list = ui.Box(nullptr, "list", {300, 10});
    list->SetPivot({0.5f, 1});  // grows downwards from its top edge at y = 480
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->spacing = 5;
    v->padding = {4, 6, 10, 10};
    // Rows fill 300 - 4 - 6 = 290 although their elements set only a height, which puts their
    // centres at 120 + 4 + 145 = 269.
    v->childForceExpandWidth = true;
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Node*> rows;
    for (float h : {40.0f, 20.0f, 30.0f}) {
        Node* r = ui.Box(list, "r", {10, 10});
        r->AddComponent<LayoutElement>()->preferredHeight = h;
        rows.push_back(r);
    }
    ui.scene.FlushAwake();
    ui.scene.ForceLayout();
    // The sum is 120. Because the pivot is on the top edge, that edge stays at 480 whatever the
    // height, and the row offsets are measured from it.
    EXPECT_FLOAT_EQ(list->Height(), 10 + 40 + 5 + 20 + 5 + 30 + 10);
    EXPECT_FLOAT_EQ(list->Width(), 300);  // horizontal fit left unconstrained
    const float top = 480, left = 270 - 150;
    ExpectNear2(rows[0]->Position(), {left + 4 + 145, top - 10 - 20});
    ExpectNear2(rows[1]->Position(), {left + 4 + 145, top - 10 - 45 - 10});
    ExpectNear2(rows[2]->Position(), {left + 4 + 145, top - 10 - 70 - 15});
    EXPECT_EQ(rows[2]->Size(), Vec2(290, 30));

    // A hidden row leaves no gap and the fitter shrinks the list.
    rows[1]->SetActive(false);
    ui.scene.ForceLayout();
    EXPECT_FLOAT_EQ(list->Height(), 10 + 40 + 5 + 30 + 10);
    // The last row moves up by the hidden row's 20 and one gap of 5, from 385 to 410.
    ExpectNear2(rows[2]->Position(), {left + 4 + 145, top - 10 - 45 - 15});
}

// Rows of fixed-size slots inside a list that fits its height: preferred sizes bubble up.
TEST(NestedLayout, RowsOfSlotsInAFittedList) {
    UiScene ui;
    Node* area = ui.Box(nullptr, "area", {300, 0});
    area->SetPivot({0.5f, 1});
    auto* v = area->AddComponent<VerticalLayoutGroup>();
    v->spacing = 8;
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandWidth = true;
    area->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Node*> firstSlots;
    for (int letters : {3, 5}) {
        // The rows start with no size of their own. Each takes its height from its group's
        // preferred size, which comes from the slots, and the outer list adds those heights up
        // before the fitter applies the total.
        Node* row = ui.Box(area, "tile_row", {0, 0});
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->childAlignment = Alignment::MiddleCenter;
        h->spacing = 4;
        h->childControlWidth = h->childControlHeight = false;
        for (int i = 0; i < letters; ++i) {
            Node* slot = ui.Box(row, "slot", {30, 30});
            auto* e = slot->AddComponent<LayoutElement>();
            e->preferredWidth = e->preferredHeight = 30;
            if (i == 0) firstSlots.push_back(slot);
        }
    }
    ui.scene.FlushAwake();
    ui.scene.ForceLayout();
    EXPECT_FLOAT_EQ(area->Height(), 30 + 8 + 30);
    // Row one: 3 x 30 + 2 x 4 = 98 wide, centred in 300; row two: 166 wide.
    const float top = 480, left = 120;
    ExpectNear2(firstSlots[0]->Position(), {left + 101 + 15, top - 15});
    ExpectNear2(firstSlots[1]->Position(), {left + 67 + 15, top - 38 - 15});
}

TEST_F(RowFixture, PlainNodeWithALayoutElementIsPlacedAsASpacer) {
    layout->childForceExpandWidth = false;
    Item(40, 40);
    // Created between the two items, so it is the middle sibling and lands between them. The pass
    // has to give it a rectangle before it can have a width.
    Node* space = ui.scene.CreateNode("word_space", row);  // no rectangle of its own
    space->AddComponent<LayoutElement>()->preferredWidth = 25;
    Item(40, 40);
    // Appended after both items, which keeps items[1] as the second item rather than the spacer.
    items.push_back(space);
    ui.scene.FlushAwake();
    ui.scene.ForceLayout();
    EXPECT_TRUE(space->HasRect());
    EXPECT_FLOAT_EQ(space->Width(), 25);
    ExpectNear2(items[1]->Position(), {70 + 40 + 25 + 20, 530 - 20});
    EXPECT_FLOAT_EQ(PreferredSizeOf(*row, 0), 105);
}

TEST(PreferredSize, LayoutElementThenGroupThenZero) {
    UiScene ui;
    Node* plain = ui.Box(nullptr, "plain", {70, 70});
    EXPECT_FLOAT_EQ(PreferredSizeOf(*plain, 0), 0);
    auto* g = plain->AddComponent<VerticalLayoutGroup>();
    g->padding = {1, 2, 3, 4};
    ui.Box(plain, "child", {10, 10})->AddComponent<LayoutElement>()->preferredWidth = 25;
    // The child's 25 plus 1 left and 2 right. The node's own 70 x 70 never counts as a preference.
    EXPECT_FLOAT_EQ(PreferredSizeOf(*plain, 0), 28);
    EXPECT_FLOAT_EQ(PreferredSizeOf(*plain, 1), 7);  // the child prefers no height
    auto* e = plain->AddComponent<LayoutElement>();
    e->preferredHeight = 90;
    EXPECT_FLOAT_EQ(PreferredSizeOf(*plain, 0), 28);  // width not set on the element: the group's
    EXPECT_FLOAT_EQ(PreferredSizeOf(*plain, 1), 90);
    e->SetEnabled(false);
    EXPECT_FLOAT_EQ(PreferredSizeOf(*plain, 1), 7);
}

TEST(LayoutPass, RunsEveryFrameAndSkipsInactiveSubtrees) {
    UiScene ui;
    Node* holder = ui.Box(nullptr, "holder", {200, 200});
    auto* grid = holder->AddComponent<GridLayoutGroup>();
    grid->cellSize = {50, 50};
    Node* cell = ui.Box(holder, "cell", {10, 10});
    // The grid is now in an inactive subtree, so the first frame must leave the cell at 10 x 10.
    // Turning the holder on is enough for the next frame to size it.
    holder->SetActive(false);
    ui.scene.Frame(0.016f);
    EXPECT_EQ(cell->Size(), Vec2(10, 10));
    holder->SetActive(true);
    ui.scene.Frame(0.016f);
    EXPECT_EQ(cell->Size(), Vec2(50, 50));
}

}  // namespace
