/*
 * Checks how Tween components move, scale, rotate and tint scene nodes by advancing a headless
 * scene in chosen steps and comparing the result with values worked out by hand. A test creates a
 * tween through a static Tween function, may attach a finish handler, then calls Step with the
 * milliseconds to advance. The first frame with an active node starts the tween's clock, so tests
 * open with Step(0) and can then add up later steps as elapsed time. A finished or destroyed tween
 * is flagged at once but stays attached until the end of the frame, which is why both GetTween and
 * TweenCount are consulted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Image.h"
#include "engine/Text.h"
#include "headless_scene.h"
#include "services/Tween.h"

using namespace QuillmoorGames::WordGame;
using engine::Color;
using engine::Node;
using engine::Vec3;

namespace {

// Walks the component list itself, so a tween that is flagged as destroyed but still attached is
// counted, while GetTween would no longer return it.
int TweenCount(Node* n) {
    int count = 0;
    for (auto& c : n->Components())
        if (dynamic_cast<Tween*>(c.get())) ++count;
    return count;
}

// The tolerance is absolute and applies to each axis separately. The default leaves room for
// rounding in the sines and cosines of the rotation tests.
void ExpectNear(Vec3 actual, Vec3 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace

// GoogleTest builds a new fixture object for each test, so the node and the counter start afresh
// and no tween carries over from one test to the next.
class TweenTest : public HeadlessScene {
  protected:
    // This initialiser uses the scene, which works because the HeadlessScene base is constructed
    // before the members of this class.
    Node* node = scene->CreateNode("tile");
    int finished = 0;
    // The returned handler captures this fixture and ignores its arguments, so it must not be
    // called after the fixture is gone.
    OnTweenFinished CountFinish() {
        return [this](Node*, const std::vector<std::any>&) { ++finished; };
    }
};

TEST_F(TweenTest, ZeroDurationEndsOnFirstUpdateWithEndValueAndHandler) {
    std::vector<float> seen;
    Tween* t = Tween::PositionX(node, TweenStyle::EaseOut, 0, 10, 0, false, LoopType::None);
    t->SetFinishCallback(
        [&](Node* obj, const std::vector<std::any>& bundle) {
            EXPECT_EQ(obj, node);
            // ASSERT_EQ returns from the lambda alone, not from the test, and protects the access
            // to bundle[0] below.
            ASSERT_EQ(bundle.size(), 1u);
            EXPECT_EQ(std::any_cast<int>(bundle[0]), 42);
            seen.push_back(obj->Position().x);
        },
        {std::any(42)});
    // One frame both starts and ends a tween of zero length. The handler records 10, so the end
    // value is written before the handler runs.
    Step(0);
    EXPECT_EQ(seen, std::vector<float>{10});
    EXPECT_FLOAT_EQ(node->Position().x, 10);
    EXPECT_EQ(Tween::GetTween(node, TweenType::PositionX), nullptr);
    EXPECT_EQ(TweenCount(node), 0) << "the finished tween leaves at the end of its frame";
    // A further frame shows that the handler is not called a second time.
    Step(16);
    EXPECT_EQ(seen.size(), 1u);
}

// Expected progress for a tween from 0 to 1. The numbers fit t cubed for EaseIn (0.25 gives
// 0.015625) and 1 - (1 - t) cubed for EaseOut (0.25 gives 1 - 0.421875 = 0.578125).
struct EaseCase {
    TweenStyle style;
    // The half value comes first in the initialiser lists although the test checks the quarter
    // first. Swapping the two fields would silently exchange the expected numbers.
    float atHalf;
    float atQuarter;
};

class TweenEasing : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEasing, ProgressFollowsTheCurve) {
    const EaseCase c = GetParam();
    Tween::PositionY(node, c.style, 0, 1, 1000, false, LoopType::None);
    Step(0);
    EXPECT_FLOAT_EQ(node->Position().y, 0);
    Step(250);
    EXPECT_NEAR(node->Position().y, c.atQuarter, 1e-5);
    Step(250);
    EXPECT_NEAR(node->Position().y, c.atHalf, 1e-5);
    // Elapsed time is now 900 of 1000. Even EaseOut, the curve nearest its end here, stands at 1 -
    // 0.001 = 0.999, so no style may have reached 1 yet.
    Step(400);
    EXPECT_LT(node->Position().y, 1.0f);
    Step(100);
    EXPECT_FLOAT_EQ(node->Position().y, 1);
}

INSTANTIATE_TEST_SUITE_P(Styles, TweenEasing,
                         ::testing::Values(EaseCase{TweenStyle::Linear, 0.5f, 0.25f},
                                           EaseCase{TweenStyle::EaseIn, 0.125f, 0.015625f},
                                           EaseCase{TweenStyle::EaseOut, 0.875f, 0.578125f}));

TEST_F(TweenTest, ClockStartsAtFirstActivationAndRunsWhileInactive) {
    node->SetActive(false);
    Tween::PositionX(node, TweenStyle::Linear, 0, 100, 1000, true, LoopType::None);
    Step(5000);  // inactive: the new tween's clock has not started
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 0);
    node->SetActive(true);
    // The first frame after activation starts the clock, so the 5000 ms spent inactive count for
    // nothing and the value is still the start value.
    Step(0);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 0);
    Step(200);
    EXPECT_NEAR(node->LocalPosition().x, 20, 1e-4);
    node->SetActive(false);
    Step(400);  // no update while inactive, but the wall clock keeps going
    EXPECT_NEAR(node->LocalPosition().x, 20, 1e-4);
    node->SetActive(true);
    // The elapsed time is 200 + 400 = 600 of 1000, so the first frame after reactivation jumps
    // from 20 straight to 60.
    Step(0);
    EXPECT_NEAR(node->LocalPosition().x, 60, 1e-4);
}

TEST_F(TweenTest, ReuseKeepsClockHandlerAndRectFlag) {
    Tween* first = Tween::ScaleX(node, TweenStyle::Linear, 0, 1, 1000, LoopType::None);
    first->SetFinishCallback(CountFinish(), {});
    first->SetUseRectTransform(true);
    Step(0);
    // Saved before the second ScaleX call, because that call returns the same object and the old
    // times could not be compared afterwards.
    const double start = first->startTime, end = first->endTime;
    Step(400);
    EXPECT_NEAR(node->LocalScale().x, 0.4f, 1e-5);

    Tween* again = Tween::ScaleX(node, TweenStyle::Linear, 2, 4, 1000, LoopType::None);
    EXPECT_EQ(again, first);
    EXPECT_EQ(TweenCount(node), 1);
    // Exact equality is intended: reuse must leave the stored times untouched, not compute similar
    // ones again.
    EXPECT_EQ(again->startTime, start);
    EXPECT_EQ(again->endTime, end);
    EXPECT_TRUE(again->useRectTransform);
    // At 500 of 1000 the fraction is 0.5, which on the new range gives 2 + 0.5 * 2 = 3.
    Step(100);  // carries on at the old fraction with the new values
    EXPECT_NEAR(node->LocalScale().x, 3.0f, 1e-4);
    // This brings the clock to 999, one millisecond short of the original end, so the handler must
    // still be silent.
    Step(499);
    EXPECT_EQ(finished, 0);
    Step(1);  // ends when the old one would have ended, with the old handler
    EXPECT_FLOAT_EQ(node->LocalScale().x, 4);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, ReuseWithShorterDurationClampsAndKeepsOldEnd) {
    Tween* t = Tween::ScaleY(node, TweenStyle::Linear, 0, 1, 1000, LoopType::None);
    Step(0);
    Step(600);
    // Progress uses the new duration while the end time stays at 1000. The tween therefore reaches
    // its end value early but remains attached until the old end.
    Tween::ScaleY(node, TweenStyle::Linear, 0, 1, 300, LoopType::None);
    Step(100);  // t = 700 / 300, clamped
    EXPECT_FLOAT_EQ(node->LocalScale().y, 1);
    EXPECT_EQ(Tween::GetTween(node, TweenType::ScaleY), t);
    // The clock reaches 1000, the end set by the first call, and only then does the tween go away.
    Step(300);
    EXPECT_EQ(Tween::GetTween(node, TweenType::ScaleY), nullptr);
}

// Each leg lasts 100 ms and the steps land exactly on the ends at 100, 200 and 300. The handler
// sees the value reached by the leg just finished, hence 1, 0, 1.
TEST_F(TweenTest, ReverseLoopAlternatesAndCallsHandlerPerLeg) {
    std::vector<float> legEnds;
    Tween* t = Tween::PositionX(node, TweenStyle::Linear, 0, 1, 100, true, LoopType::Reverse);
    t->SetFinishCallback(
        [&](Node* n, const std::vector<std::any>&) { legEnds.push_back(n->LocalPosition().x); }, {});
    Step(0);
    Step(50);
    EXPECT_NEAR(node->LocalPosition().x, 0.5f, 1e-5);
    Step(50);
    Step(25);
    EXPECT_NEAR(node->LocalPosition().x, 0.75f, 1e-5);  // running back from 1
    Step(75);
    // Now 30 ms into the third leg, which runs forwards again from 0.
    Step(30);
    EXPECT_NEAR(node->LocalPosition().x, 0.3f, 1e-5);
    Step(70);
    EXPECT_EQ(legEnds, (std::vector<float>{1, 0, 1}));
    EXPECT_EQ(Tween::GetTween(node, TweenType::PositionX), t) << "looping tweens never end by themselves";
}

TEST_F(TweenTest, ResetLoopJumpsBackAndCallsHandlerEachCycle) {
    std::vector<float> cycleEnds;
    Tween* t = Tween::PositionZ(node, TweenStyle::Linear, 2, 4, 100, true, LoopType::Reset);
    t->SetFinishCallback(
        [&](Node* n, const std::vector<std::any>&) { cycleEnds.push_back(n->LocalPosition().z); }, {});
    Step(0);
    for (int cycle = 0; cycle < 3; ++cycle) {
        Step(50);
        EXPECT_NEAR(node->LocalPosition().z, 3.0f, 1e-5);
        Step(50);
    }
    // The handler records the start value 2 and not 4, because the reset has already moved the
    // node back when the handler runs.
    EXPECT_EQ(cycleEnds, (std::vector<float>{2, 2, 2}));
    EXPECT_EQ(finished, 0);
}

// The finishing tween is flagged before its handler runs, so the lookup for a tween to reuse
// passes it over and the call creates a second component. Without that order the handler would be
// given the dying tween, and the follow-up animation would vanish with it.
TEST_F(TweenTest, HandlerStartingSameTypeTweenGetsNewComponent) {
    Tween* second = nullptr;
    bool firstFlagged = false;
    Tween* first = Tween::PositionX(node, TweenStyle::Linear, 0, 5, 100, true, LoopType::None);
    first->SetFinishCallback(
        [&](Node* n, const std::vector<std::any>&) {
            // The first tween can still be read here because it is not removed until the frame
            // ends. After that the test only compares its address.
            firstFlagged = first->isDestroyed;
            second = Tween::PositionX(n, TweenStyle::Linear, 5, 0, 100, true, LoopType::None);
        },
        {});
    Step(0);
    Step(100);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(firstFlagged) << "already flagged when its handler runs";
    EXPECT_EQ(TweenCount(node), 1);
    EXPECT_EQ(Tween::GetTween(node, TweenType::PositionX), second);
    Step(0);  // the new tween starts its own clock
    Step(50);
    EXPECT_NEAR(node->LocalPosition().x, 2.5f, 1e-5);
}

TEST_F(TweenTest, GetTweenFirstOfTypeDecides) {
    Tween* first = Tween::PositionY(node, TweenStyle::Linear, 0, 1, 100, false, LoopType::None);
    Tween* scale = Tween::ScaleX(node, TweenStyle::Linear, 0, 1, 100, LoopType::None);
    // Adding the component directly bypasses the reuse done by the static functions, which is how
    // one node gets two tweens of the same type.
    Tween* later = node->AddComponent<Tween>();  // a second one of the type behind the first
    later->tweenType = TweenType::PositionY;
    // A non-zero duration keeps this tween from finishing within the Step(0) below, as a
    // zero-length one would.
    later->duration = 1000;
    EXPECT_EQ(Tween::GetTween(node, TweenType::PositionY), first);
    EXPECT_EQ(Tween::GetTween(node, TweenType::PositionZ), nullptr);
    EXPECT_EQ(Tween::GetTween(nullptr, TweenType::PositionY), nullptr);

    // The flag is set immediately, but the component keeps its place in the list until the frame
    // ends and so hides the later tween of its type.
    first->DestroyTween();
    EXPECT_TRUE(first->isDestroyed);
    EXPECT_EQ(Tween::GetTween(node, TweenType::PositionY), nullptr)
        << "the destroyed first one still decides";
    EXPECT_EQ(Tween::GetTween(node, TweenType::ScaleX), scale);
    Step(0);
    EXPECT_EQ(Tween::GetTween(node, TweenType::PositionY), later) << "removed at the end of the frame";
}

TEST_F(TweenTest, RemoveTweenDestroysWithoutHandler) {
    Tween* t = Tween::ScaleZ(node, TweenStyle::Linear, 1, 2, 100, LoopType::None);
    t->SetFinishCallback(CountFinish(), {});
    Step(0);
    Tween::RemoveTween(node, TweenType::ScaleZ);
    Tween::RemoveTween(node, TweenType::PositionX);  // none: nothing happens
    EXPECT_EQ(Tween::GetTween(node, TweenType::ScaleZ), nullptr);
    // Goes well past the 100 ms duration, so a tween that had survived its removal would have
    // changed the scale and called the handler.
    Step(200);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(TweenCount(node), 0);
    EXPECT_FLOAT_EQ(node->LocalScale().z, 1);
}

// Reuse is decided by type, so these four calls create four components. Each writes its own axis
// at half progress, and the z values stay at 0 and 1.
TEST_F(TweenTest, DifferentTypesRunSideBySide) {
    Tween::PositionX(node, TweenStyle::Linear, 0, 10, 100, false, LoopType::None);
    Tween::PositionY(node, TweenStyle::Linear, 0, 20, 100, false, LoopType::None);
    Tween::ScaleX(node, TweenStyle::Linear, 1, 2, 100, LoopType::None);
    Tween::ScaleY(node, TweenStyle::Linear, 1, 3, 100, LoopType::None);
    EXPECT_EQ(TweenCount(node), 4);
    Step(0);
    Step(50);
    ExpectNear(node->Position(), {5, 10, 0});
    ExpectNear(node->LocalScale(), {1.5f, 2, 1});
}

// One combination of the two placement flags and the coordinate reading that should receive the
// tweened value.
struct PlacementCase {
    bool useLocal;
    bool useRect;
    const char* moves;  // "local", "anchored" or "world"
};

class TweenPlacement : public TweenTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(TweenPlacement, LocalBeatsRectBeatsWorld) {
    const PlacementCase c = GetParam();
    Node* parent = scene->CreateNode("panel", nullptr, true);
    parent->SetSize({200, 200});
    // The parent's offset sets the child's world reading apart from its local one. The corner
    // anchor below does the same for the anchored reading: at local x 10 the anchored x is 110.
    parent->SetAnchoredPosition({50, 0});
    Node* child = parent->CreateChild("row", true);
    child->SetAnchors({0, 0}, {0, 0});  // anchor reference: the parent's bottom-left corner (-100, -100)
    child->SetAnchoredPosition({0, 0});
    // With zero duration, the single Step(0) below is enough to put the end value in place.
    Tween* t = Tween::PositionX(child, TweenStyle::Linear, 0, 10, 0, c.useLocal, LoopType::None);
    t->SetUseRectTransform(c.useRect);
    Step(0);
    std::string what = c.moves;
    // Any text other than "local" or "anchored" falls through to the world reading.
    const float moved = what == "local"      ? child->LocalPosition().x
                        : what == "anchored" ? child->AnchoredPosition().x
                                             : child->Position().x;
    EXPECT_FLOAT_EQ(moved, 10) << what;
    // The three readings differ, so only one of them can be 10.
    EXPECT_EQ(int(child->LocalPosition().x == 10) + int(child->AnchoredPosition().x == 10) +
                  int(child->Position().x == 10),
              1);
    EXPECT_FLOAT_EQ(child->AnchoredPosition().y, 0) << "only the tween's own axis changes";
}

// The first row sets both flags to show that the local flag wins. The last sets neither and falls
// back to world coordinates.
INSTANTIATE_TEST_SUITE_P(Flags, TweenPlacement,
                         ::testing::Values(PlacementCase{true, true, "local"},
                                           PlacementCase{true, false, "local"},
                                           PlacementCase{false, true, "anchored"},
                                           PlacementCase{false, false, "world"}));

TEST_F(TweenTest, RotateAroundPointTurnsPositionAndRotation) {
    node->SetPosition({10, 0, 0});
    Tween* t =
        Tween::RotateAround(node, TweenStyle::Linear, Vec3{0, 0, 0}, Vec3{0, 0, 1}, 90, 1000, LoopType::None);
    t->SetFinishCallback(CountFinish(), {});
    Step(0);
    Step(500);
    // Half of 90 degrees puts the node at 45 degrees on a circle of radius 10, so x and y are both
    // 10 * sqrt(0.5), about 7.07.
    const float h = 10 * std::sqrt(0.5f);
    ExpectNear(node->Position(), {h, h, 0});
    EXPECT_NEAR(t->angleSoFar, 45, 1e-3);
    Step(500);
    ExpectNear(node->Position(), {0, 10, 0});
    // The node's own orientation turns by the same angle as its position around the point.
    EXPECT_NEAR(node->EulerAngles().z, 90, 1e-2);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, RotateAroundObjectFollowsThePivotAndIgnoresPoint) {
    Node* pivot = scene->CreateNode("pivot");
    pivot->SetPosition({5, 0, 0});
    node->SetPosition({10, 0, 0});
    Tween* t = Tween::RotateAround(node, TweenStyle::Linear, pivot, Vec3{0, 0, 1}, 180, 100, LoopType::None);
    // The point is stored but has no effect while a pivot object is set. Half a turn about (5, 0,
    // 0) takes the node from x 10 to 0, whereas about this point it would end at (-210, -200).
    t->SetPoint({-100, -100, 0});
    EXPECT_EQ(t->Point(), Vec3(-100, -100, 0));
    Step(0);
    Step(100);
    ExpectNear(node->Position(), {0, 0, 0});

    // The point overload clears the pivot object.
    Tween::RotateAround(node, TweenStyle::Linear, Vec3{0, 0, 0}, Vec3{0, 0, 1}, 90, 0, LoopType::None);
    Step(0);
    ExpectNear(node->Position(), {0, 0, 0});  // turning about the point it stands on
}

TEST_F(TweenTest, RotationReverseLoopSwingsBackAndForth) {
    node->SetPosition({10, 0, 0});
    Tween::RotateAround(node, TweenStyle::Linear, Vec3{0, 0, 0}, Vec3{0, 0, 1}, 90, 100, LoopType::Reverse);
    Step(0);
    // Splitting the leg into 60 and 40 ms puts the node at 54 degrees first, so the frame that
    // ends the leg has to add just the remaining 36.
    Step(60);
    Step(40);  // first leg ends at 90 degrees
    ExpectNear(node->Position(), {0, 10, 0});
    Step(50);  // halfway back
    const float h = 10 * std::sqrt(0.5f);
    ExpectNear(node->Position(), {h, h, 0});
    Step(50);
    ExpectNear(node->Position(), {10, 0, 0});
    // A whole leg in one step has to give the same result as the divided first leg.
    Step(100);
    ExpectNear(node->Position(), {0, 10, 0});
}

TEST_F(TweenTest, RotationResetLoopReturnsExactlyToTheStart) {
    node->SetPosition({10, 0, 0});
    Tween::RotateAround(node, TweenStyle::Linear, Vec3{0, 0, 0}, Vec3{0, 0, 1}, 90, 100, LoopType::Reset);
    Step(0);
    for (int cycle = 0; cycle < 3; ++cycle) {
        Step(80);  // the last frame of the cycle stands at 72 degrees
        // The frame that ends the cycle must undo the 72 degrees and leave the node at 0, not at
        // 90. Repeating the cycle would show any error that builds up.
        Step(20);
        ExpectNear(node->Position(), {10, 0, 0});
    }
}

TEST_F(TweenTest, TweenRotationPointMovesThePivot) {
    node->SetPosition({10, 0, 0});
    // An angle of 0 keeps the node still, so the moving pivot point is the only thing animated.
    Tween* rotation =
        Tween::RotateAround(node, TweenStyle::Linear, Vec3{0, 0, 0}, Vec3{0, 0, 1}, 0, 1000, LoopType::None);
    Tween* pivot =
        rotation->TweenRotationPoint(TweenStyle::Linear, {0, 0, 0}, {4, 2, 0}, 1000, LoopType::None);
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->tweenType, TweenType::RotationPoint);
    // Reuses the pivot tween with new values. No frame has run yet, so its clock has not started
    // and the new 500 ms duration applies in full.
    EXPECT_EQ(rotation->TweenRotationPoint(TweenStyle::EaseIn, {1, 1, 0}, {2, 2, 0}, 500, LoopType::None),
              pivot);
    EXPECT_EQ(pivot->tweenStyle, TweenStyle::EaseIn);
    // Back to Linear so the expected value is a plain midpoint: 250 of 500 gives 1.5. EaseIn would
    // give 1 + 0.125 = 1.125.
    pivot->tweenStyle = TweenStyle::Linear;
    Step(0);
    Step(250);
    // Read from the rotation tween, because the pivot tween writes its progress into that tween's
    // point and not into the node.
    ExpectNear(rotation->Point(), {1.5f, 1.5f, 0});
}

TEST_F(TweenTest, TweenRotationPointOnOtherTypeWarnsAndReturnsNone) {
    // Must exist before the call below, so that the warning is captured.
    engine::LogCapture log;
    Tween* t = Tween::PositionX(node, TweenStyle::Linear, 0, 1, 100, false, LoopType::None);
    EXPECT_EQ(t->TweenRotationPoint(TweenStyle::Linear, {}, {1, 1, 1}, 100, LoopType::None), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Cannot set a TweenType.RotationPoint on a Tween that is not a TweenType.Rotation."),
              1u);
    EXPECT_EQ(Tween::GetTween(node, TweenType::RotationPoint), nullptr);
    EXPECT_EQ(TweenCount(node), 1);
}

TEST_F(TweenTest, RotationPointWithoutRotationRemovesItself) {
    Tween* rotation =
        Tween::RotateAround(node, TweenStyle::Linear, Vec3{0, 0, 0}, Vec3{0, 0, 1}, 90, 1000, LoopType::None);
    // A looping tween does not end by itself, so its disappearance can only come from the missing
    // rotation tween.
    Tween* pivot = rotation->TweenRotationPoint(TweenStyle::Linear, {}, {1, 0, 0}, 1000, LoopType::Reset);
    pivot->SetFinishCallback(CountFinish(), {});
    Tween::RemoveTween(node, TweenType::Rotation);
    // The reference turns false once the component is gone. The raw pointer must not be used after
    // the Step, as the component it points to is removed there.
    engine::ComponentRef<Tween> pivotRef(pivot);
    Step(0);
    EXPECT_FALSE(pivotRef) << "gone at the end of its first frame";
    EXPECT_EQ(TweenCount(node), 0);
    EXPECT_EQ(finished, 0);
}

TEST_F(TweenTest, ColourTweensTintTheirOwnGraphic) {
    auto* image = node->AddComponent<engine::Image>();
    Node* label = scene->CreateNode("label");
    auto* text = label->AddComponent<engine::Text>();
    Node* sprite = scene->CreateNode("sprite");
    auto* renderer = sprite->AddComponent<engine::Image>();
    const Color from{0, 0, 0, 0}, to{1, 0.5f, 0.25f, 1};
    EXPECT_EQ(Tween::Colour(image, TweenStyle::Linear, from, to, 100, LoopType::None)->tweenType,
              TweenType::ColourImage);
    EXPECT_EQ(Tween::Colour(text, TweenStyle::Linear, from, to, 100, LoopType::None)->tweenType,
              TweenType::ColourText);
    // The static type of the argument picks the overload. This object is an Image, but passed as a
    // Graphic it gets the ColourMaterial type instead of ColourImage.
    EXPECT_EQ(Tween::Colour(static_cast<engine::Graphic*>(renderer), TweenStyle::Linear, from, to, 100,
                            LoopType::Reverse)
                  ->tweenType,
              TweenType::ColourMaterial);
    Step(0);
    Step(50);
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(image), static_cast<engine::Graphic*>(text),
                               static_cast<engine::Graphic*>(renderer)}) {
        EXPECT_NEAR(g->color.r, 0.5f, 1e-5);
        EXPECT_NEAR(g->color.g, 0.25f, 1e-5);
        EXPECT_NEAR(g->color.a, 0.5f, 1e-5);
    }
    // At exactly 100 ms the two plain tweens finish and the reversing one ends its first leg, so
    // the three colours must all equal the target exactly.
    Step(50);
    EXPECT_EQ(image->color, to);
    EXPECT_EQ(text->color, to);
    EXPECT_EQ(renderer->color, to);
    // A quarter of the way back from 1 to 0 leaves alpha at 0.75.
    Step(25);  // the material tween runs back
    EXPECT_NEAR(renderer->color.a, 0.75f, 1e-5);
}

TEST_F(TweenTest, CreatingOnNoObjectGivesNone) {
    EXPECT_EQ(Tween::PositionX(nullptr, TweenStyle::Linear, 0, 1, 1, false, LoopType::None), nullptr);
    // The cast selects the Image overload, since a bare nullptr would match the other graphic
    // pointer types equally well.
    EXPECT_EQ(
        Tween::Colour(static_cast<engine::Image*>(nullptr), TweenStyle::Linear, {}, {}, 1, LoopType::None),
        nullptr);
}
