// The selection line: one piece per step of the path, the cap on the last tile, the angle and
// mirroring rules, the 3 / N scale and the piece pool.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace boardtest {
namespace {

// Walks the pool in creation order and keeps the pieces now shown, so index 0 is the oldest active
// piece. A reference that yields null is skipped.
std::vector<Node*> ActivePieces(const LetterBoard* board) {
    std::vector<Node*> out;
    for (const engine::NodeRef& r : board->LineSegmentPool()->InstantiatedObjects())
        if (r.Get() && r->ActiveSelf()) out.push_back(r.Get());
    return out;
}

class SelectionLineTest : public BoardFixture {
  protected:
    // Gives an n by n board on which all letters are X, so a path's shape matters and its spelling
    // does not. Build runs in here, so a test that changes `settings` does it before this call.
    void SetUpBoard(int n) {
        Build();
        std::vector<std::u16string> rows(size_t(n), std::u16string(size_t(n), u'X'));
        SetupBoth(MakeState(rows, {u"XX"}));
    }
    // The cell's position within its own parent; the line tests compare it directly with the
    // pieces' and the cap's local positions.
    Vec2 Point(int index) const { return board->GridCellObjects()[size_t(index)]->LocalPosition().XY(); }
};

struct StepCase {
    const char* name;
    int from, to;      // cells of a 3 x 3 board
    // Degrees, counter-clockwise with y up: a step down is -90, a step left is 180.
    float pieceAngle;  // rotation of the one piece
    float capMirror;   // h: -1 when the last step goes rightwards
    // Differs from pieceAngle because mirroring already turns the cap. The expected values fit a
    // shape that faces left when unmirrored: turned by 90 it faces down, and mirrored then turned
    // by -45 it faces down-right.
    float capAngle;    // rotation of the cap
};

// GoogleTest finds this overload by argument lookup and prints the case name; without it a failure
// would show the struct's raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class SelectionLineStepTest : public SelectionLineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SelectionLineStepTest, PieceAndCapFollowTheStep) {
    const StepCase p = GetParam();
    SetUpBoard(3);
    // Passing false leaves the tiles selected, so the line is still there to be measured.
    Trace({p.from, p.to}, false);
    ASSERT_EQ(board->SelectedLetterTiles().size(), 2u);

    std::vector<Node*> pieces = ActivePieces(board);
    // An assertion, not an expectation, because the next line indexes the vector.
    ASSERT_EQ(pieces.size(), 1u);
    Node* piece = pieces[0];
    const Vec2 A = Point(p.from), B = Point(p.to);
    const float a = 1.0f;  // 3 / N at N = 3
    EXPECT_NEAR(piece->LocalEulerAngles().z, p.pieceAngle, 1e-3f);
    EXPECT_NEAR(piece->LocalPosition().x, (A.x + B.x) / 2, 1e-3f);
    EXPECT_NEAR(piece->LocalPosition().y, (A.y + B.y) / 2, 1e-3f);
    // From centre to centre, plus one thickness so that the ends reach past both centres. The
    // distance is divided by the scale because the width is measured before scaling.
    EXPECT_NEAR(piece->Width(), (B - A).Length() / a + settings.lineThickness, 1e-3f);
    EXPECT_NEAR(piece->Height(), settings.lineThickness, 1e-3f);
    EXPECT_EQ(piece->LocalScale(), (Vec3{a, a, 1}));

    Node* cap = board->LineEnd();
    ASSERT_TRUE(cap->ActiveSelf());
    EXPECT_NEAR(cap->LocalPosition().x, B.x, 1e-3f);
    EXPECT_NEAR(cap->LocalPosition().y, B.y, 1e-3f);
    // A negative x scale flips the cap for steps to the right; y is left alone, so the flip is
    // horizontal.
    EXPECT_EQ(cap->LocalScale(), (Vec3{a * p.capMirror, a, 1}));
    EXPECT_NEAR(cap->LocalEulerAngles().z, p.capAngle, 1e-3f);
    EXPECT_EQ(cap->SiblingIndex(), view.lineContainer->ChildCount() - 1);
}

// Cells of the 3 x 3 board: 0 1 2 / 3 4 5 / 6 7 8, row 0 at the top (y up).
INSTANTIATE_TEST_SUITE_P(
    Steps, SelectionLineStepTest,
    ::testing::Values(StepCase{"Right", 0, 1, 0, -1, 0}, StepCase{"Left", 1, 0, 180, 1, 0},
                      StepCase{"Down", 1, 4, -90, 1, 90}, StepCase{"Up", 4, 1, 90, 1, -90},
                      StepCase{"DownRight", 0, 4, -45, -1, -45}, StepCase{"UpRight", 3, 1, 45, -1, 45},
                      StepCase{"DownLeft", 2, 4, -135, 1, 45}, StepCase{"UpLeft", 4, 0, 135, 1, -45}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// One tile gives no step and so no direction: there is no piece, and the cap keeps angle 0 and is
// not mirrored. On a 5 x 5 board the scale is 3 / 5 = 0.6.
TEST_F(SelectionLineTest, OneTileShowsTheCapAloneUnrotatedAtScaleThreeOverN) {
    SetUpBoard(5);
    Trace({7}, false);
    EXPECT_TRUE(ActivePieces(board).empty());
    Node* cap = board->LineEnd();
    ASSERT_TRUE(cap->ActiveSelf());
    EXPECT_EQ(cap->LocalScale(), (Vec3{0.6f, 0.6f, 1}));
    EXPECT_EQ(cap->LocalEulerAngles().z, 0);
    EXPECT_NEAR(cap->LocalPosition().x, Point(7).x, 1e-3f);
}

TEST_F(SelectionLineTest, PiecesShrinkWithTheBoardButStillReachBothCentres) {
    SetUpBoard(5);
    // On five columns, cell 1 is row 0, column 1 and cell 7 is row 1, column 2.
    Trace({0, 1, 7}, false);  // a right step, then a down-right diagonal
    std::vector<Node*> pieces = ActivePieces(board);
    ASSERT_EQ(pieces.size(), 2u);
    const float a = 0.6f;
    for (Node* piece : pieces) EXPECT_EQ(piece->LocalScale(), (Vec3{a, a, 1}));
    const float d = (Point(1) - Point(0)).Length();
    // With a step of 60, say, the width would be 60 / 0.6 = 100 plus the thickness, which the
    // scale brings back to 60 plus 0.6 of the thickness.
    EXPECT_NEAR(pieces[0]->Width(), d / a + settings.lineThickness, 1e-3f);
    // Drawn length after scaling: the step plus half a thickness past each centre.
    EXPECT_NEAR(pieces[0]->Width() * a, d + a * settings.lineThickness, 1e-3f);
    EXPECT_NEAR(pieces[1]->LocalEulerAngles().z, -45, 1e-3f);
    // The last step goes rightwards, so the cap is mirrored as well as shrunk.
    EXPECT_EQ(board->LineEnd()->LocalScale(), (Vec3{-a, a, 1}));
}

// Compares screen positions instead of local ones, so an offset between the line's container and
// the tiles' container would show here though the local checks pass.
TEST_F(SelectionLineTest, LineSitsOnTheTilesOnScreen) {
    SetUpBoard(4);
    Trace({5, 6}, false);
    std::vector<Node*> pieces = ActivePieces(board);
    ASSERT_EQ(pieces.size(), 1u);
    const Vec2 mid = (Centre(5) + Centre(6)) / 2.0f;
    const Vec2 onScreen = engine::LocalToScreen(*pieces[0]).TransformPoint({0, 0, 0}).XY();
    EXPECT_NEAR(onScreen.x, mid.x, 0.01f);
    EXPECT_NEAR(onScreen.y, mid.y, 0.01f);
    const Vec2 cap = engine::LocalToScreen(*board->LineEnd()).TransformPoint({0, 0, 0}).XY();
    EXPECT_NEAR(cap.x, Centre(6).x, 0.01f);
    EXPECT_NEAR(cap.y, Centre(6).y, 0.01f);
}

TEST_F(SelectionLineTest, PoolGrowsOnlyForLongerPathsAndPiecesComeInCreationOrder) {
    SetUpBoard(4);
    // The pool holds five pieces before any path is traced, so paths of up to six tiles need no
    // new ones.
    ASSERT_EQ(board->LineSegmentPool()->InstantiatedObjects().size(), 5u);
    // Along the top row, down at its right end and back along the second row: eight tiles, seven
    // steps, two pieces more than the pool started with.
    Trace({0, 1, 2, 3, 7, 6, 5, 4}, false);  // seven steps
    EXPECT_EQ(board->LineSegmentPool()->InstantiatedObjects().size(), 7u);
    EXPECT_EQ(ActivePieces(board).size(), 7u);
    // Ends the selection. Eight X's do not spell the board's word XX, and the pieces and the cap
    // must be hidden all the same.
    board->TrySelectWord();
    EXPECT_TRUE(ActivePieces(board).empty());
    EXPECT_FALSE(board->LineEnd()->ActiveSelf());

    Trace({8, 9}, false);
    std::vector<Node*> pieces = ActivePieces(board);
    ASSERT_EQ(pieces.size(), 1u);
    // The oldest piece is handed out first again, and the pool keeps the size it grew to.
    EXPECT_EQ(pieces[0], board->LineSegmentPool()->InstantiatedObjects()[0].Get());
    EXPECT_EQ(board->LineSegmentPool()->InstantiatedObjects().size(), 7u);
    // Only the cap moves to the top of the drawing order.
    EXPECT_EQ(board->LineEnd()->SiblingIndex(), view.lineContainer->ChildCount() - 1);
}

TEST_F(SelectionLineTest, DisabledLineIsNeverShown) {
    // Set before SetUpBoard, which builds the board from these settings.
    settings.enableLine = false;
    SetUpBoard(3);
    Trace({0, 1, 2, 5}, false);
    // The switch affects the drawing alone: the four tiles are selected as usual.
    EXPECT_EQ(board->SelectedLetterTiles().size(), 4u);
    EXPECT_TRUE(ActivePieces(board).empty());
    EXPECT_FALSE(board->LineEnd()->ActiveSelf());
}

}  // namespace
}  // namespace boardtest
