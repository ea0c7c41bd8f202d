// The draw list: order, transforms to screen pixels, clipping, button tint and squash.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/RectMask.h"
#include "engine/Text.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

Vec2 MapCorner(const DrawItem& item, float fx, float fy) {
    return item.transform.TransformPoint({item.x + fx * item.w, item.y + fy * item.h, 0}).XY();
}

void ExpectVec(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(DrawList, DepthFirstInChildOrderWithOnlyVisibleGraphics) {
    UiScene ui;
    Node* a = ui.Panel(nullptr, "a", {100, 100});
    auto* aImg = a->GetComponent<Image>();
    aImg->shape = Shape::RoundedRect;
    aImg->cornerRadius = 12;
    aImg->color = {1, 0, 0, 1};
    auto* label = ui.Box(a, "label", {80, 30})->AddComponent<Text>();
    label->text = "HI";
    label->fontSize = 20;
    label->align = TextAlign::Left;
    label->color = {0, 0, 1, 1};
    Node* b = ui.Panel(nullptr, "b", {50, 50});
    b->GetComponent<Image>()->picture = "pictures/star.png";
    b->GetComponent<Image>()->preserveAspect = true;
    ui.Box(b, "empty", {10, 10})->AddComponent<Text>();  // no text: nothing drawn
    ui.Panel(b, "hidden", {10, 10})->SetActive(false);   // inactive
    ui.Panel(b, "off", {10, 10})->GetComponent<Image>()->SetEnabled(false);
    ui.Panel(b, "clear", {10, 10})->GetComponent<Image>()->color.a = 0;
    ui.Panel(b, "flat", {0, 10});  // no area
    Node* last = ui.Panel(nullptr, "last", {10, 10});
    b->SetSiblingIndex(0);  // b and its subtree now come before a
    ui.scene.Frame(0.016f);

    DrawList list = ui.scene.BuildDrawList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].kind, DrawItem::Kind::Picture);
    EXPECT_EQ(list[0].picture, "pictures/star.png");
    EXPECT_TRUE(list[0].preserveAspect);
    EXPECT_EQ(list[1].kind, DrawItem::Kind::Shape);
    EXPECT_EQ(list[1].shape, Shape::RoundedRect);
    EXPECT_FLOAT_EQ(list[1].cornerRadius, 12);
    EXPECT_EQ(list[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(list[2].kind, DrawItem::Kind::Text);
    EXPECT_EQ(list[2].text, "HI");
    EXPECT_FLOAT_EQ(list[2].fontSize, 20);
    EXPECT_EQ(list[2].align, TextAlign::Left);
    EXPECT_EQ(list[2].color, Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(list[2].w, 80);
    EXPECT_FLOAT_EQ(list[2].h, 30);
    ExpectVec(MapCorner(list[3], 0.5f, 0.5f), {270, 480});
    EXPECT_FALSE(list[3].clip.has_value());
    (void)last;
}

// A frame loop builds each frame into the list of an earlier one: what that list held (other
// kinds, texts, pictures, clips, raster scales, more items) leaves nothing behind.
TEST(DrawList, BuildingIntoAReusedListGivesTheFreshList) {
    UiScene ui;
    Node* masked = ui.Panel(nullptr, "masked", {200, 200});
    masked->AddComponent<RectMask>();
    Node* pic = ui.Panel(masked, "pic", {50, 50});
    pic->GetComponent<Image>()->picture = "art/bg.svg";
    pic->GetComponent<Image>()->rasterScale = 0.25f;
    auto* label = ui.Box(masked, "label", {80, 30})->AddComponent<Text>();
    label->text = "A LONGER TEXT THAN THE NEXT ONE";
    ui.scene.Frame(0.016f);
    DrawList reused = ui.scene.BuildDrawList();
    ASSERT_EQ(reused.size(), 3u);

    // The next frame: the picture is a plain shape, the text short, the mask gone, an item less.
    pic->GetComponent<Image>()->picture.clear();
    label->text = "B";
    masked->GetComponent<RectMask>()->SetEnabled(false);
    masked->GetComponent<Image>()->SetEnabled(false);
    ui.scene.Frame(0.016f);
    ui.scene.BuildDrawList(reused);
    const DrawList fresh = ui.scene.BuildDrawList();
    ASSERT_EQ(reused.size(), 2u);
    EXPECT_EQ(reused, fresh);
    EXPECT_EQ(reused[0].kind, DrawItem::Kind::Shape);
    EXPECT_TRUE(reused[0].picture.empty());
    EXPECT_FLOAT_EQ(reused[0].rasterScale, 1);
    EXPECT_FALSE(reused[0].clip.has_value());
    EXPECT_EQ(reused[1].text, "B");
}

TEST(DrawList, RotatedScaledChildLandsWhereItShould) {
    UiScene ui;
    Node* parent = ui.Box(nullptr, "parent", {100, 100}, {100, 50});  // centre (370, 530)
    parent->SetLocalEulerAngles({0, 0, 90});
    Node* child = ui.Panel(parent, "child", {20, 10}, {10, 0});
    child->SetLocalScale({2, 2, 1});
    ui.scene.ForceLayout();
    DrawList list = ui.scene.BuildDrawList();
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& it = list[0];
    EXPECT_FLOAT_EQ(it.x, -10);
    EXPECT_FLOAT_EQ(it.y, -5);
    // Child centre: (10, 0) turned a quarter counter-clockwise is (0, 10). Its 40 x 20 scaled
    // rectangle turns into 20 wide and 40 tall.
    ExpectVec(MapCorner(it, 0.5f, 0.5f), {370, 540});
    ExpectVec(MapCorner(it, 0, 0), {380, 520});
    ExpectVec(MapCorner(it, 1, 1), {360, 560});
    Vec3 corners[4];
    child->WorldCorners(corners);
    ExpectVec(MapCorner(it, 0, 1), corners[1].XY());
}

TEST(DrawList, CanvasScaleAndWorldObjectsEndInScreenPixels) {
    UiScene ui;
    ui.scene.SetScreenSize(1080, 1920);
    Node* tile = ui.Panel(nullptr, "tile", {100, 100}, {-100, 0});
    Node* piece = ui.scene.CreateNode("piece", nullptr, true);
    piece->SetSize({1, 1});
    piece->SetLocalPosition({1, 2, 0});
    piece->AddComponent<Image>();
    ui.scene.MainCamera().position = {1, 0, -10};  // camera moved right by one unit
    ui.scene.Frame(0.016f);
    DrawList list = ui.scene.BuildDrawList();
    ASSERT_EQ(list.size(), 2u);
    // Scale factor 2: the canvas tile is 200 px wide, 200 px left of centre.
    ExpectVec(MapCorner(list[0], 0, 0), {540 - 200 - 100, 960 - 100});
    ExpectVec(MapCorner(list[0], 1, 1), {540 - 200 + 100, 960 + 100});
    (void)tile;
    // 1920 px for 10 world units: 192 px per unit; the piece is at (0, 2) from the camera.
    ExpectVec(MapCorner(list[1], 0.5f, 0.5f), {540, 960 + 384});
    ExpectVec(MapCorner(list[1], 1, 1), {540 + 96, 960 + 384 + 96});
}

TEST(DrawList, GraphicsOutsideTheirMaskAreLeftOut) {
    UiScene ui;
    Node* viewport = ui.Panel(nullptr, "viewport", {200, 100});  // 170..370 x 430..530
    viewport->AddComponent<RectMask>();
    // A column of 30 rows, 40 high, the first one centred: rows 0 and +-1 overlap the mask (row 1
    // only by its edge band), the rest lie wholly above or below it.
    for (int i = 0; i < 30; ++i) ui.Panel(viewport, "row" + std::to_string(i), {180, 40}, {0, -40.0f * i});
    Node* wide = ui.Panel(viewport, "wide", {1000, 10}, {0, 45});  // sticks out on both sides
    ui.scene.ForceLayout();
    DrawList list = ui.scene.BuildDrawList();
    // The mask's own graphic, rows 0 and 1 (row 1 spans 410..450, inside from 430), and the wide bar.
    ASSERT_EQ(list.size(), 4u);
    for (size_t i = 1; i < list.size(); ++i) EXPECT_TRUE(list[i].clip.has_value());

    // Scrolling the rows moves which ones are drawn.
    for (int i = 0; i < 30; ++i) viewport->Child(i)->SetAnchoredPosition({0, -40.0f * i + 400});
    wide->SetAnchoredPosition({0, 400});
    ui.scene.ForceLayout();
    list = ui.scene.BuildDrawList();
    EXPECT_EQ(list.size(), 1u + 3u);  // rows 9, 10 and 11 now overlap 430..530
}

TEST(DrawList, NestedMasksClipByIntersection) {
    UiScene ui;
    Node* outer = ui.Panel(nullptr, "outer", {200, 200});  // 170..370 x 380..580
    outer->AddComponent<RectMask>();
    Node* inner = ui.Panel(outer, "inner", {200, 100}, {100, 0});  // 270..470 x 430..530
    inner->AddComponent<RectMask>();
    ui.Panel(inner, "content", {400, 400});
    Node* away = ui.Panel(inner, "away", {10, 10});
    ui.Panel(nullptr, "free", {10, 10});
    outer->SetLocalEulerAngles({0, 0, 0});
    ui.scene.ForceLayout();
    DrawList list = ui.scene.BuildDrawList();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_FALSE(list[0].clip.has_value());  // a mask does not clip its own graphic
    ASSERT_TRUE(list[1].clip.has_value());
    EXPECT_FLOAT_EQ(list[1].clip->x, 170);
    EXPECT_FLOAT_EQ(list[1].clip->w, 200);
    ASSERT_TRUE(list[2].clip.has_value());
    EXPECT_FLOAT_EQ(list[2].clip->x, 270);
    EXPECT_FLOAT_EQ(list[2].clip->y, 430);
    EXPECT_FLOAT_EQ(list[2].clip->w, 100);
    EXPECT_FLOAT_EQ(list[2].clip->h, 100);
    EXPECT_FALSE(list[4].clip.has_value());

    // Masks that do not overlap leave nothing to draw under them; the inner mask's own graphic, now
    // wholly outside the outer one, is left out too.
    inner->SetAnchoredPosition({400, 0});
    list = ui.scene.BuildDrawList();
    ASSERT_EQ(list.size(), 2u);
    (void)away;
}

TEST(DrawList, ButtonTintMultipliesAndPressSquashIsDrawingOnly) {
    UiScene ui;
    Node* node = ui.Panel(nullptr, "button", {100, 50}, {0, 100});
    node->GetComponent<Image>()->color = {0.5f, 1, 1, 1};
    auto* button = node->AddComponent<Button>();
    button->pressedTint = {0.8f, 0.8f, 0.8f, 1};
    button->pressedScale = 0.9f;
    ui.Panel(node, "icon", {20, 20}, {30, 0});
    ui.scene.FlushAwake();
    ui.scene.ForceLayout();

    DrawList idle = ui.scene.BuildDrawList();
    ASSERT_EQ(idle.size(), 2u);
    EXPECT_EQ(idle[0].color, Color(0.5f, 1, 1, 1));
    ExpectVec(MapCorner(idle[0], 1, 1), {320, 605});

    ui.Down({270, 580});
    DrawList pressed = ui.scene.BuildDrawList();
    EXPECT_NEAR(pressed[0].color.r, 0.4f, 1e-6f);
    EXPECT_NEAR(pressed[0].color.g, 0.8f, 1e-6f);
    EXPECT_EQ(pressed[1].color, Color(1, 1, 1, 1));  // only the target image is tinted
    // Squashed about the button's centre, children with it; the node itself has not moved.
    ExpectVec(MapCorner(pressed[0], 0.5f, 0.5f), {270, 580});
    ExpectVec(MapCorner(pressed[0], 1, 1), {270 + 45, 580 + 22.5f});
    ExpectVec(MapCorner(pressed[1], 0.5f, 0.5f), {270 + 27, 580});
    ExpectVec(node->Position().XY(), {270, 580});
    EXPECT_EQ(node->LocalScale(), Vec3(1, 1, 1));

    ui.Up({270, 580});
    EXPECT_EQ(ui.scene.BuildDrawList()[0].color, Color(0.5f, 1, 1, 1));
    button->SetInteractable(false);
    DrawList disabled = ui.scene.BuildDrawList();
    EXPECT_NEAR(disabled[0].color.r, 0.5f * button->disabledTint.r, 1e-6f);
    EXPECT_NEAR(disabled[0].color.a, button->disabledTint.a, 1e-6f);
}

}  // namespace
