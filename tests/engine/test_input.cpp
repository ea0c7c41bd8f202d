// Pointer dispatch: raycasts, clicks, the drag threshold, drag delivery, and the scroll list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Layout.h"
#include "engine/RectMask.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// Records every pointer callback it receives as a line of text.
class Recorder : public Component,
                 public IPointerClickHandler,
                 public IPointerPressHandler,
                 public IDragHandler {
  public:
    // Entry i of this list and entry i of the data belong to the same callback; the drag test
    // indexes the data by the order seen here.
    std::vector<std::string> log;
    std::vector<PointerEventData> data;

    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }

  private:
    // Keeps a copy of the event, so the test can look at it after the dispatch is over.
    void Note(const char* what, const PointerEventData& e) {
        log.push_back(what);
        data.push_back(e);
    }
};

// Press feedback and clicks, but no drags.
class PressRecorder : public Component, public IPointerClickHandler, public IPointerPressHandler {
  public:
    // This type handles no drags, so a drag that begins on its node has to go to a handler further
    // up the tree.
    std::vector<std::string> log;
    void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
    void OnPointerDown(const PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
};

// Takes clicks without asking for press callbacks, which shows that the one does not depend on the
// other.
class ClickOnly : public Component, public IPointerClickHandler {
  public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

class DragOnly : public Component, public IDragHandler {
  public:
    std::vector<std::string> log;
    // Runs parallel to the log: one position for each callback.
    std::vector<Vec2> positions;
    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }

  private:
    void Note(const char* what, const PointerEventData& e) {
        log.push_back(what);
        positions.push_back(e.position);
    }
};

using Log = std::vector<std::string>;

// The screen is 540 x 960 with y pointing up, and the canvas centre is at (270, 480). The ranges
// noted beside the panels follow from that.
TEST(Raycast, TopmostActiveTargetInsideMasks) {
    UiScene ui;
    Node* back = ui.Panel(nullptr, "back", {200, 200});             // 170..370 x 380..580
    Node* front = ui.Panel(nullptr, "front", {100, 100}, {50, 0});  // 270..370 x 430..530
    ui.scene.ForceLayout();
    EXPECT_EQ(ui.scene.Events().Raycast({300, 480}), front);
    EXPECT_EQ(ui.scene.Events().Raycast({200, 480}), back);
    EXPECT_EQ(ui.scene.Events().Raycast({100, 480}), nullptr);

    // Sibling order is drawing order, and the raycast answers with what is drawn last at the
    // point. (300, 480) lies in both panels, so only the order changes the answer.
    front->SetAsFirstSibling();  // now drawn under back
    EXPECT_EQ(ui.scene.Events().Raycast({300, 480}), back);
    front->SetAsLastSibling();

    // An image that is no raycast target lets the pointer through to whatever lies below it.
    front->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ui.scene.Events().Raycast({300, 480}), back);
    front->GetComponent<Image>()->raycastTarget = true;

    front->SetActive(false);
    EXPECT_EQ(ui.scene.Events().Raycast({300, 480}), back);
    front->SetActive(true);
    // Switching off the canvas takes everything beneath it out of the raycast, though the panels
    // themselves stay active.
    ui.canvas->SetActive(false);
    EXPECT_EQ(ui.scene.Events().Raycast({300, 480}), nullptr);
    ui.canvas->SetActive(true);

    // A child sticking out of a masked parent is only hit inside the mask.
    Node* viewport = ui.Panel(nullptr, "viewport", {100, 100}, {-150, 200});  // 70..170 x 630..730
    viewport->AddComponent<RectMask>();
    // Spans -30..270 x 655..705, so both points tested below lie inside it and only the mask
    // separates them.
    Node* wide = ui.Panel(viewport, "wide", {300, 50});
    EXPECT_EQ(ui.scene.Events().Raycast({100, 680}), wide);
    EXPECT_EQ(ui.scene.Events().Raycast({200, 680}), nullptr);  // outside the mask: nothing there
    // A disabled mask no longer clips, so the part that sticks out can be hit again.
    viewport->GetComponent<RectMask>()->SetEnabled(false);
    EXPECT_EQ(ui.scene.Events().Raycast({200, 680}), wide);
}

TEST(Raycast, UsesTheNodesOwnRotatedAndScaledRectangle) {
    UiScene ui;
    Node* bar = ui.Panel(nullptr, "bar", {200, 20});
    bar->SetLocalEulerAngles({0, 0, 90});  // now 20 wide and 200 tall around (270, 480)
    // The scale works on the node's own x axis, which the rotation has turned upright. The bar now
    // covers 260..280 x 430..530, so y = 525 hits and y = 535 misses, while x = 285 would only hit
    // the unrotated bar.
    bar->SetLocalScale({0.5f, 1, 1});      // 100 tall
    EXPECT_EQ(ui.scene.Events().Raycast({270, 525}), bar);
    EXPECT_EQ(ui.scene.Events().Raycast({270, 535}), nullptr);
    EXPECT_EQ(ui.scene.Events().Raycast({285, 480}), nullptr);
    // With a zero scale there is no way back from screen to local coordinates, so even the exact
    // centre must miss.
    bar->SetLocalScale({0, 0, 1});  // collapsed: hits nothing
    EXPECT_EQ(ui.scene.Events().Raycast({270, 480}), nullptr);
}

TEST(Raycast, WorldObjectsGoThroughTheCamera) {
    UiScene ui;
    // Camera half-height 5 on a 960 px screen: 96 pixels per world unit, centred on the origin.
    Node* piece = ui.scene.CreateNode("piece", nullptr, true);
    // One unit is 96 pixels, so the piece reaches 48 pixels from its centre: an offset of 40 hits
    // and one of 50 misses.
    piece->SetSize({1, 1});
    piece->SetLocalPosition({1, 2, 0});
    piece->AddComponent<Image>();
    ui.scene.MainCamera().position = {0, 0, -10};
    Vec3 centre = ui.scene.WorldToScreen({1, 2, 0});
    ExpectNear2(centre, {270 + 96, 480 + 192});
    EXPECT_EQ(ui.scene.Events().Raycast({centre.x + 40, centre.y - 40}), piece);
    EXPECT_EQ(ui.scene.Events().Raycast({centre.x + 50, centre.y}), nullptr);
}

struct ClickFixture : ::testing::Test {
    UiScene ui;
    // The members are initialised in this order, and each needs the one before it: the scene makes
    // the node, and the node gets the button.
    Node* buttonNode = ui.Panel(nullptr, "button", {100, 60});  // 220..320 x 450..510
    Button* button = buttonNode->AddComponent<Button>();
    int clicks = 0;
    // Registers the counting handler first, so it runs ahead of any that a test adds, then wakes
    // the components and lays them out before pointer events arrive.
    void SetUp() override {
        button->AddOnClick([this] { ++clicks; });
        ui.scene.FlushAwake();
        ui.scene.ForceLayout();
    }
};

TEST_F(ClickFixture, PressAndReleaseOnTheButtonClicksOnce) {
    // No test code sets the target; after the setup it is the image on the button's own node.
    EXPECT_EQ(button->target, buttonNode->GetComponent<Image>());
    ui.Down({270, 480});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->CurrentTint(), button->pressedTint);
    // The pointer may move a little between press and release as long as it is still on the
    // button.
    ui.Up({275, 485});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->CurrentTint(), button->normalTint);
}

TEST_F(ClickFixture, ReleaseElsewhereOrOnAnotherButtonDoesNotClick) {
    Node* other = ui.Panel(nullptr, "other", {100, 60}, {0, 200});
    int otherClicks = 0;
    other->AddComponent<Button>()->AddOnClick([&] { ++otherClicks; });
    ui.scene.FlushAwake();
    // A click needs press and release on the same button. The three pairs release on empty screen,
    // on the other button, and the other way round. There is no drag handler here, so the distance
    // alone is not what prevents the clicks.
    ui.Down({270, 480});
    ui.Up({10, 10});
    ui.Down({270, 480});
    ui.Up({270, 680});
    ui.Down({270, 680});  // pressed on the other, released on the first
    ui.Up({270, 480});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ClickFixture, ChildGraphicsClickTheButtonAboveThem) {
    Node* label = ui.Box(buttonNode, "label", {80, 40});
    label->AddComponent<Text>()->text = "PLAY";  // texts catch nothing by default
    Node* icon = ui.Panel(buttonNode, "icon", {20, 20}, {-30, 0});
    // The label covers this point but lets the press through to the button's own image.
    ui.Down({270, 480});
    ui.Up({270, 480});
    ui.Down({240, 480});  // on the icon
    ui.Up({240, 480});
    // The hit is the icon, not the button, so the click must have been passed up the tree to reach
    // it.
    EXPECT_EQ(ui.scene.Events().Raycast({240, 480}), icon);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ClickFixture, NotInteractableOrDisabledButtonsDoNothing) {
    button->SetInteractable(false);
    ui.Down({270, 480});
    EXPECT_FALSE(button->IsPressed());
    ui.Up({270, 480});
    // A direct call is subject to the same check as a pointer click.
    button->Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->CurrentTint(), button->disabledTint);
    button->SetInteractable(true);
    // Interactable again but disabled as a component: either of the two is enough to keep the
    // button quiet.
    button->SetEnabled(false);
    ui.Down({270, 480});
    ui.Up({270, 480});
    EXPECT_EQ(clicks, 0);
    button->SetEnabled(true);
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickFixture, HandlerThatHidesTheButtonStillRunsTheOthers) {
    int second = 0;
    // Runs between the counting handler and the one added next. Hiding the node must not cut the
    // round of handlers short.
    button->AddOnClick([&] { buttonNode->SetActive(false); });
    button->AddOnClick([&] { ++second; });
    ui.Down({270, 480});
    ui.Up({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1);
}

// A press on a button that sits on a draggable panel, then moves by `distance` before release.
struct ThresholdCase {
    float dx, dy;
    bool drags;
};

class DragThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(DragThreshold, MovingPastTheThresholdTurnsThePressIntoADrag) {
    const ThresholdCase c = GetParam();
    UiScene ui;
    // The panel covers the button on all sides, and the button reaches from 170..370 x 380..580.
    // Even the longest case releases at (198, 576), still on the button, so a missing click comes
    // from the drag and not from where the pointer ended.
    Node* panel = ui.Panel(nullptr, "panel", {400, 400});
    auto* drag = panel->AddComponent<DragOnly>();
    Node* b = ui.Panel(panel, "button", {200, 200});
    auto* click = b->AddComponent<PressRecorder>();
    ui.scene.FlushAwake();
    ui.scene.ForceLayout();

    ui.Down({270, 480});
    ui.Move({270 + c.dx, 480 + c.dy});
    // Decided by the one move before it; the same move delivers both the beginning and the first
    // drag step.
    EXPECT_EQ(ui.scene.Events().IsDragging(), c.drags);
    ui.Up({270 + c.dx, 480 + c.dy});
    EXPECT_FALSE(ui.scene.Events().IsDragging());
    if (c.drags) {
        EXPECT_EQ(drag->log, (Log{"begin", "drag", "end"}));
        // The press feedback ends when the drag starts; no click follows.
        EXPECT_EQ(click->log, (Log{"down", "up"}));
    } else {
        EXPECT_TRUE(drag->log.empty());
        EXPECT_EQ(click->log, (Log{"down", "up", "click"}));
    }
}

// The straight-line distance counts and must exceed 10 pixels: (6, 8) is exactly 10 and still
// clicks, 10.5 drags, and (-72, 96) is 120.
INSTANTIATE_TEST_SUITE_P(Distances, DragThreshold,
                         ::testing::Values(ThresholdCase{0, 0, false}, ThresholdCase{0, -9.5f, false},
                                           ThresholdCase{6, 8, false},  // exactly 10 px
                                           ThresholdCase{10.5f, 0, true}, ThresholdCase{-72, 96, true}));

TEST(Drag, GoesToTheNearestHandlerWithPositionsAndDeltas) {
    UiScene ui;
    Node* outer = ui.Panel(nullptr, "outer", {400, 400});
    auto* outerDrag = outer->AddComponent<DragOnly>();
    Node* middle = ui.Box(outer, "middle", {300, 300});
    auto* inner = middle->AddComponent<Recorder>();
    // The search for a handler starts at the hit node and goes up through its parents, so this one
    // is met before the outer panel.
    inner->SetEnabled(false);  // a disabled handler is passed over ...
    Node* target = ui.Panel(middle, "target", {100, 100});
    ui.scene.FlushAwake();
    ui.scene.ForceLayout();

    ui.Down({270, 480});
    // 5 pixels from the press: nothing is delivered yet.
    ui.Move({275, 480});
    // (20, 10) from the press, about 22 pixels, so the drag begins here.
    ui.Move({290, 490});
    ui.Move({300, 470});
    ui.Up({310, 470});
    EXPECT_EQ(outerDrag->log, (Log{"begin", "drag", "drag", "end"}));
    EXPECT_TRUE(inner->log.empty());

    inner->SetEnabled(true);  // ... an enabled one nearer the hit takes the drag
    ui.Down({270, 480});
    ui.Move({275, 480});
    ui.Move({290, 490});
    ui.Move({300, 470});
    ui.Up({310, 470});
    // The recorder also handles presses, so it gets its release just before the drag begins, and
    // no click at the end.
    EXPECT_EQ(inner->log, (Log{"down", "up", "begin", "drag", "drag", "end"}));
    // Begin and the first drag come at the move that crossed the threshold.
    const auto& d = inner->data;
    // Index 0 is the press and 1 the release, so 2 is the beginning, 3 and 4 are the drag steps
    // and 5 is the end.
    EXPECT_EQ(d[2].position, Vec2(290, 490));
    EXPECT_EQ(d[2].pressPosition, Vec2(270, 480));
    // Measured from the previous move at (275, 480), not from the press, although that move was
    // not delivered.
    EXPECT_EQ(d[2].delta, Vec2(15, 10));
    EXPECT_EQ(d[3].position, Vec2(290, 490));
    EXPECT_EQ(d[4].position, Vec2(300, 470));
    EXPECT_EQ(d[4].delta, Vec2(10, -20));
    // The end carries the position of the release, which no move had reported before.
    EXPECT_EQ(d[5].position, Vec2(310, 470));
    // Still the four entries of the first round: one drag goes to one handler and is not passed
    // further up.
    EXPECT_EQ(outerDrag->log.size(), 4u);
    (void)target;
}

TEST(Drag, ClickIsNeverFiredAfterADragEvenWhenReleasedOnTheButton) {
    UiScene ui;
    Node* list = ui.Panel(nullptr, "list", {400, 400});
    list->AddComponent<DragOnly>();
    Node* row = ui.Panel(list, "row", {300, 100});
    auto* click = row->AddComponent<ClickOnly>();
    ui.scene.FlushAwake();
    ui.scene.ForceLayout();
    ui.Down({270, 480});
    ui.Move({270, 500});
    // The distance from the press is zero again, but a drag that has begun stays one until the
    // release.
    ui.Move({270, 480});  // back over the press point
    ui.Up({270, 480});
    EXPECT_EQ(click->clicks, 0);
    // The next press starts afresh; the earlier drag leaves nothing behind that would swallow this
    // click.
    ui.Down({270, 480});
    ui.Up({270, 480});
    EXPECT_EQ(click->clicks, 1);
}

TEST(Drag, WithoutAHandlerAMovedPressStillClicksWhereReleased) {
    UiScene ui;
    Node* b = ui.Panel(nullptr, "b", {200, 200});
    auto* click = b->AddComponent<ClickOnly>();
    ui.scene.FlushAwake();
    ui.scene.ForceLayout();
    ui.Down({270, 480});
    // 60 pixels is far past the threshold, but no node above the hit handles drags, so the press
    // remains a press. The point is still on the panel, which spans 170..370.
    ui.Move({330, 480});
    EXPECT_FALSE(ui.scene.Events().IsDragging());
    ui.Up({330, 480});
    EXPECT_EQ(click->clicks, 1);
}

TEST(Drag, PointerInputQueuedOnTheSceneIsDispatchedInTheFrame) {
    UiScene ui;
    Node* board = ui.Panel(nullptr, "board", {400, 400});
    auto* drag = board->AddComponent<DragOnly>();
    // A first frame gets the components ready, so the next one has only the queued input to show
    // for itself.
    ui.scene.Frame(0.016f);
    ui.scene.PushPointer({PointerEvent::Type::Down, {200, 400}});
    ui.scene.PushPointer({PointerEvent::Type::Move, {250, 420}});
    ui.scene.PushPointer({PointerEvent::Type::Up, {250, 420}});
    // Queueing alone calls nobody; the three events wait for the next frame and are then handled
    // in order, all within it.
    EXPECT_TRUE(drag->log.empty());
    ui.scene.Frame(0.016f);
    EXPECT_EQ(drag->log, (Log{"begin", "drag", "end"}));
    // The drag begins at the place of the move that crossed the threshold, not at the press.
    EXPECT_EQ(drag->positions[0], Vec2(250, 420));
}

TEST(Drag, DestroyedOrDeactivatedHandlersAreNotCalled) {
    UiScene ui;
    Node* board = ui.Panel(nullptr, "board", {400, 400});
    auto* drag = board->AddComponent<DragOnly>();
    ui.scene.FlushAwake();
    ui.Down({270, 480});
    ui.Move({300, 480});
    // The move to 310 is dropped while the node is inactive, but the drag is not cancelled: after
    // reactivation the move to 320 arrives again.
    board->SetActive(false);
    ui.Move({310, 480});
    board->SetActive(true);
    ui.Move({320, 480});
    drag->Destroy();  // gone for events at once, removed at the end of the frame
    ui.Move({330, 480});
    ui.Up({330, 480});
    // The handler was destroyed before the release, so the log has no end entry.
    EXPECT_EQ(drag->log, (Log{"begin", "drag", "drag"}));
    EXPECT_EQ(drag->positions.back(), Vec2(320, 480));
    ui.scene.Frame(0.016f);
    // Takes effect by the end of the frame that follows, after which the raycast finds nothing
    // there.
    board->Destroy();
    ui.scene.Frame(0.016f);
    EXPECT_EQ(ui.scene.Events().Raycast({270, 480}), nullptr);
}

// A 200 x 300 viewport centred on the canvas (top at y = 630) over content 800 tall.
struct ScrollFixture : ::testing::Test {
    UiScene ui;
    Node* viewport = ui.Panel(nullptr, "viewport", {200, 300});
    ScrollList* scroll = viewport->AddComponent<ScrollList>();
    Node* content = ui.Box(viewport, "content", {200, 800});
    Node* row = ui.Panel(content, "row", {200, 50});

    void SetUp() override {
        viewport->AddComponent<RectMask>();
        // Anchors and pivot at the top make an anchored y of 0 mean "scrolled to the top", and
        // larger values move the content up. The size is set afterwards because the anchors now
        // stretch across the viewport's width.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSize({200, 800});
        content->SetAnchoredPosition({0, 0});
        row->SetAnchors({0.5f, 1}, {0.5f, 1});
        // With a height of 50 the row's top edge meets the content's, so it covers y = 580..630 on
        // the screen while the list is unscrolled.
        row->SetAnchoredPosition({0, -25});
        scroll->content = content;
        ui.scene.FlushAwake();
        ui.scene.Frame(0.016f);
    }
    // The scroll offset in canvas units, from 0 at the top to 500 at the bottom.
    float Y() const { return content->AnchoredPosition().y; }
};

TEST_F(ScrollFixture, DragMovesTheContentAndClampsAtBothEnds) {
    // Content height minus viewport height: 800 - 300.
    EXPECT_FLOAT_EQ(scroll->MaxScroll(), 500);
    ui.Down({270, 480});
    ui.Move({270, 500});
    EXPECT_FLOAT_EQ(Y(), 0);  // the drag starts here: no jump by the threshold distance
    // 120 pixels above the point where the drag began at y = 500, not the 140 from the press.
    ui.Move({270, 620});
    EXPECT_FLOAT_EQ(Y(), 120);
    // Would scroll by 900; the content stops at its lower end.
    ui.Move({270, 1400});
    EXPECT_FLOAT_EQ(Y(), 500);
    ui.Move({270, 0});
    EXPECT_FLOAT_EQ(Y(), 0);
    ui.Up({270, 0});
    // Frames after the release must not carry the content out of range or away from the end it was
    // dragged to.
    for (int i = 0; i < 30; ++i) ui.scene.Frame(0.016f);
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollFixture, CanvasScaleConvertsPixelsToCanvasUnits) {
    // Twice the base size, so 100 pixels are 50 canvas units. The first move only begins the drag,
    // and the second scrolls.
    ui.scene.SetScreenSize(1080, 1920);  // scale factor 2
    ui.scene.Frame(0.016f);
    ui.Down({540, 960});
    ui.Move({540, 1060});
    ui.Move({540, 1160});
    EXPECT_FLOAT_EQ(Y(), 50);
    ui.Up({540, 1160});
}

TEST_F(ScrollFixture, KeepsGlidingAfterAFlickThenStops) {
    ui.Down({270, 480});
    for (int i = 1; i <= 5; ++i) {
        ui.Move({270, 480 + 20.0f * i});
        // A frame after each move gives the list time to measure its speed; moves without any time
        // between them would have none.
        ui.scene.Frame(0.016f);
    }
    ui.Up({270, 580});
    float released = Y();
    // Five steps of 20 make 100, less the first, which only began the drag.
    EXPECT_FLOAT_EQ(released, 80);
    ui.scene.Frame(0.016f);
    float next = Y();
    EXPECT_GT(next, released);
    // 600 frames of 0.016 s are 9.6 s, enough for the glide to die out. The next frame must then
    // leave the content exactly where it is.
    for (int i = 0; i < 600; ++i) ui.scene.Frame(0.016f);
    float settled = Y();
    ui.scene.Frame(0.016f);
    EXPECT_FLOAT_EQ(Y(), settled);
    EXPECT_GT(settled, next);
    EXPECT_LE(settled, 500);
}

TEST_F(ScrollFixture, CodeThatResetsTheContentStopsTheGlideAndOutOfRangeIsClamped) {
    ui.Down({270, 480});
    for (int i = 1; i <= 5; ++i) {
        ui.Move({270, 480 + 20.0f * i});
        ui.scene.Frame(0.016f);
    }
    ui.Up({270, 580});
    // One frame of gliding, so the list still has speed when the content is moved from outside.
    ui.scene.Frame(0.016f);
    content->SetLocalPosition({0, 0, 0});  // viewport pivot is centred: anchored y -150
    ui.scene.Frame(0.016f);
    EXPECT_FLOAT_EQ(Y(), 0);
    // A second frame, because leftover speed would push the content away from 0 again.
    ui.scene.Frame(0.016f);
    EXPECT_FLOAT_EQ(Y(), 0);
    // A press on a clickable row scrolls the list; the row does not click.
    auto* rowClick = row->AddComponent<ClickOnly>();
    EXPECT_EQ(ui.scene.Events().Raycast({270, 610}), row);
    ui.Down({270, 610});
    // Begins the drag at y = 640; the next move adds the 30 units checked below.
    ui.Move({270, 640});
    ui.Move({270, 670});
    EXPECT_TRUE(ui.scene.Events().IsDragging());
    EXPECT_FLOAT_EQ(Y(), 30);
    ui.Up({270, 670});
    EXPECT_EQ(rowClick->clicks, 0);
}

}  // namespace
