/*
 * Draws lists of items through the renderer and checks the result by reading pixels back, by
 * comparing them with the exact outline of each shape, and by counting the images the renderer had
 * to make. Small builders produce items centred on a point, a fixture owns an offscreen target
 * with a renderer on top of it, and derived fixtures add shape parameters or picture files. Item
 * positions have y up while pixel rows run from the top, so the helpers convert between them. The
 * assets root is shared by the whole process, so each fixture sets it again before its test. The
 * last fixture replaces the offscreen target with a hidden window and an accelerated SDL renderer.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/ShapeRaster.h"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

// The centre used by most items, 100, falls on the border between pixels 99 and 100, so shapes
// with even sizes have their upright edges on whole pixels.
constexpr int kSize = 200;
// Not black, so a pixel that was never cleared or was darkened by mistake differs from it, yet
// well below the brightness that Lit counts.
const Color kBackground{0.1f, 0.1f, 0.1f, 1};

// An item centred at `centre` (screen pixels, y up), turned `degrees` and scaled `scale`.
DrawItem Item(DrawItem::Kind kind, Vec2 centre, Vec2 size, float degrees = 0, Color color = {1, 1, 1, 1},
              float scale = 1) {
    DrawItem it;
    it.kind = kind;
    it.transform = Mat4::TRS({centre.x, centre.y, 0}, Quat::FromEuler({0, 0, degrees}), {scale, scale, 1});
    // The rectangle is centred on the local origin, so the transform turns and scales the item
    // about its own centre.
    it.x = -size.x / 2;
    it.y = -size.y / 2;
    it.w = size.x;
    it.h = size.y;
    it.color = color;
    return it;
}

// Radius and thickness are in the item's local units, like its size, and stay 0 for shapes that do
// not use them.
DrawItem ShapeItem(Shape shape, Vec2 centre, Vec2 size, float degrees, Color color, float radius = 0,
                   float thickness = 0) {
    DrawItem it = Item(DrawItem::Kind::Shape, centre, size, degrees, color);
    it.shape = shape;
    it.cornerRadius = radius;
    it.thickness = thickness;
    return it;
}

DrawItem TextItem(const std::string& text, Vec2 centre, Vec2 size, float fontSize, float degrees = 0,
                  Color color = {1, 1, 1, 1}) {
    DrawItem it = Item(DrawItem::Kind::Text, centre, size, degrees, color);
    it.text = text;
    it.fontSize = fontSize;
    it.bold = true;
    return it;
}

// Screen position of a local point of an item.
Vec2 ToScreen(const DrawItem& it, Vec2 local) {
    return it.transform.TransformPoint({local.x, local.y, 0}).XY();
}

// How far a pixel went from the background towards `tint` (0 = background, 1 = tint), per the
// channel where they differ most.
float Blend(Color pixel, Color tint) {
    // The channel with the widest gap between tint and background gives the least rounding error.
    // With tint 0.9 over background 0.1, a pixel of 0.5 gives (0.5 - 0.1) / (0.9 - 0.1) = 0.5. If
    // the tint equals the background no channel is chosen and the result is 0, without a division
    // by zero.
    float best = 0, t = 0;
    for (auto [p, c, b] :
         {std::tuple{pixel.r, tint.r, kBackground.r}, std::tuple{pixel.g, tint.g, kBackground.g},
          std::tuple{pixel.b, tint.b, kBackground.b}})
        if (std::fabs(c - b) > best) best = std::fabs(c - b), t = (p - b) / (c - b);
    return t;
}

// The extents start inverted so that the first lit pixel sets both ends. With no lit pixel they
// stay that way, so check count before trusting them.
struct LitBox {
    int count = 0;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;  // pixel centres, y up
    float CentreX() const { return (minX + maxX) / 2; }
    float CentreY() const { return (minY + maxY) / 2; }
};

// Base for the tests that draw offscreen: a fresh target and renderer for each test, so image
// counts and cache sizes start from zero.
class SdlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::SetAssetsRoot(LETTERLOOM_TEST_ASSETS);
        target = std::make_unique<OffscreenTarget>(kSize, kSize);
        // A fatal failure in SetUp keeps the test body from running with an unusable target.
        ASSERT_TRUE(target->Valid());
        renderer = std::make_unique<SdlRenderer>(target->Renderer());
    }
    void TearDown() override {
        // The renderer was built on the target's SDL renderer, so it has to go first.
        renderer.reset();
        target.reset();
    }
    void Draw(const DrawList& list) { renderer->Draw(list, kSize, kSize, kBackground); }
    Color At(Vec2 p) const { return target->PixelAt(p.x, p.y); }
    // Pixels clearly brighter than the background.
    LitBox Lit() const {
        LitBox box;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                Color c = target->PixelTopDown(x, y);
                // White over the 0.1 background reaches 0.4 at one third coverage (0.1 + 0.9 / 3),
                // so the box includes edge pixels covered at least that much. Dark tints would not
                // be counted at all.
                if (std::max({c.r, c.g, c.b}) < 0.4f) continue;
                // Row 0 is the top one: it gets y 199.5, and row 199 gets 0.5.
                float cx = x + 0.5f, cy = kSize - y - 0.5f;
                ++box.count;
                box.minX = std::min(box.minX, cx), box.maxX = std::max(box.maxX, cx);
                box.minY = std::min(box.minY, cy), box.maxY = std::max(box.maxY, cy);
            }
        return box;
    }
    // The built-in defaults are evaluated at the call, so a failure names the test line that
    // called this helper. The default tolerance is two and a half steps of an 8-bit channel; alpha
    // is not compared.
    static void ExpectColor(Color actual, Color expected, float tolerance = 2.5f / 255.f,
                            const char* where = __builtin_FILE(), int line = __builtin_LINE()) {
        SCOPED_TRACE(testing::Message() << where << ":" << line);
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
    }

    // The order matters: members are destroyed in reverse, so the renderer would go before its
    // target even without TearDown.
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<SdlRenderer> renderer;
};

// ---- shapes ----

TEST_F(SdlRendererTest, RotatedTintedRoundedRectLandsWhereAndHowItShould) {
    const Color tint{0.9f, 0.35f, 0.1f, 1};
    // The corner arcs are centred at local (±36, ±16), 14 in from the edges. The point (48.5,
    // 28.5) tested below is about 17.7 from such a centre, so it lies inside the square corner but
    // outside the rounded one.
    DrawItem tile = ShapeItem(Shape::RoundedRect, {100, 100}, {100, 60}, 30, tint, 14);
    Draw({tile});

    ExpectColor(At({100, 100}), tint);
    ExpectColor(At(ToScreen(tile, {40, 0})), tint);
    // Inside only because it is turned: above the unturned rectangle's top edge (y 130).
    Vec2 turnedIn = ToScreen(tile, {45, 20});
    // Guards the test itself: local (45, 20) turned by 30 degrees lands near (129, 140), above the
    // top edge an unturned tile would have.
    ASSERT_GT(turnedIn.y, 131);
    ExpectColor(At(turnedIn), tint);
    // The square corners are cut off by the radius; the unturned corner is outside.
    ExpectColor(At(ToScreen(tile, {48.5f, 28.5f})), kBackground);
    // Turned back by 30 degrees, this point is about (55.6, 0.2) in the tile, past its right edge
    // at 50.
    ExpectColor(At({148, 128}), kBackground);
    ExpectColor(At(ToScreen(tile, {0, 34})), kBackground);
    ExpectColor(At(ToScreen(tile, {54, 0})), kBackground);

    // Every pixel is covered as much as the outline says (anti-aliased, not stepped).
    ShapeSpec spec{Shape::RoundedRect, 50, 30, 14, 0};
    // The inverse takes each pixel centre back into the tile's own frame, where the distance to
    // the outline is computed from half sizes (50 x 30). The tile is not scaled, so local
    // distances are also pixel distances.
    Mat4 inverse = tile.transform.Inverse();
    int partial = 0;
    float worst = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Vec3 local = inverse.TransformPoint({x + 0.5f, kSize - y - 0.5f, 0});
            float expected = CoverageFromDistance(ShapeDistance(spec, local.x, local.y));
            float actual = Blend(target->PixelTopDown(x, y), tint);
            // Keeping only the largest error gives one failure message instead of up to 40000.
            worst = std::max(worst, std::fabs(actual - expected));
            // Counts real edge pixels. The lower bound below would catch a renderer that draws
            // hard steps.
            if (actual > 0.1f && actual < 0.9f) ++partial;
        }
    EXPECT_LT(worst, 0.08f);
    EXPECT_GT(partial, 150);  // roughly one pixel of fringe all round the ~300-pixel outline
}

TEST_F(SdlRendererTest, UprightRoundedRectIsAntiAliasedAtItsCornersOnly) {
    const Color tint{0.2f, 0.7f, 0.9f, 1};
    DrawItem tile = ShapeItem(Shape::RoundedRect, {100, 100}, {120, 80}, 0, tint, 20);
    Draw({tile});
    ShapeSpec spec{Shape::RoundedRect, 60, 40, 20, 0};
    float worst = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Without rotation, subtracting the centre is enough: column 40 becomes -59.5, the
            // first pixel inside the left edge at -60.
            float lx = x + 0.5f - 100, ly = kSize - y - 0.5f - 100;
            float expected = CoverageFromDistance(ShapeDistance(spec, lx, ly));
            float actual = Blend(target->PixelTopDown(x, y), tint);
            worst = std::max(worst, std::fabs(actual - expected));
        }
    EXPECT_LT(worst, 0.08f);
    ExpectColor(At({41, 100}), tint);  // straight edges are crisp on whole pixels
    ExpectColor(At({39, 100}), kBackground);
}

TEST_F(SdlRendererTest, RoundedRectsOfAnySizeShareOneImage) {
    DrawList list;
    // Sizes run from 40 x 30 to 120 x 70 with the same radius of 10, so a single image is possible
    // only if it does not depend on width or height.
    for (int i = 0; i < 5; ++i)
        list.push_back(
            ShapeItem(Shape::RoundedRect, {100, 100}, {40.f + 20 * i, 30.f + 10 * i}, 0, {1, 1, 1, 1}, 10));
    Draw(list);
    EXPECT_EQ(renderer->GetStats().shapeImages, 1);
}

// One parameter set for the outline test. The two points are quick checks of the fill and the
// background; the name labels the test and its failures.
struct ShapeCase {
    const char* name;
    Shape shape;
    Vec2 size;
    float thickness;
    Vec2 inside, outside;  // local points
};

// Uses WithParamInterface because the base fixture already derives from testing::Test;
// TestWithParam would bring in a second copy.
class SdlShapeTest : public SdlRendererTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SdlShapeTest, FillsExactlyItsOutline) {
    const ShapeCase& c = GetParam();
    const Color tint{0.3f, 0.9f, 0.4f, 1};
    // Upright and turned items are both drawn, since an edge along the pixel grid and a slanted
    // one are covered differently.
    for (float degrees : {0.f, 40.f}) {
        DrawItem it = ShapeItem(c.shape, {100, 100}, c.size, degrees, tint, 0, c.thickness);
        Draw({it});
        ExpectColor(At(ToScreen(it, c.inside)), tint);
        ExpectColor(At(ToScreen(it, c.outside)), kBackground);
        ShapeSpec spec{c.shape, c.size.x / 2, c.size.y / 2, 0, c.thickness};
        Mat4 inverse = it.transform.Inverse();
        float worst = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                Vec3 l = inverse.TransformPoint({x + 0.5f, kSize - y - 0.5f, 0});
                float expected = CoverageFromDistance(ShapeDistance(spec, l.x, l.y));
                worst = std::max(worst, std::fabs(Blend(target->PixelTopDown(x, y), tint) - expected));
            }
        EXPECT_LT(worst, 0.1f) << c.name << " at " << degrees;
    }
}

// Each outside point is chosen to be telling: the rectangle's is 3 beyond its half height of 25,
// the ellipse's (45, 25) is within the bounding box but outside the curve (0.56 + 0.69 > 1), and
// the ring's is its hole. The ring's inside point, 44, is 6 in from the outer edge, half its
// thickness.
INSTANTIATE_TEST_SUITE_P(Shapes, SdlShapeTest,
                         ::testing::Values(ShapeCase{"rect", Shape::Rect, {90, 50}, 0, {43, 23}, {0, 28}},
                                           ShapeCase{
                                               "ellipse", Shape::Ellipse, {120, 60}, 0, {55, 0}, {45, 25}},
                                           ShapeCase{"ring", Shape::Ring, {100, 100}, 12, {44, 0}, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlRendererTest, ScaleAndTranslucencyApply) {
    DrawItem big = ShapeItem(Shape::Rect, {100, 100}, {40, 20}, 0, {1, 0, 0, 0.5f});
    big.transform = Mat4::TRS({100, 100, 0}, Quat{}, {2, 3, 1});  // 80 x 60 on screen
    Draw({big});
    Color half = At({100, 100});
    // Half alpha mixes evenly with the background: red (1 + 0.1) / 2 = 0.55, green 0.1 / 2 = 0.05.
    EXPECT_NEAR(half.r, (1 + kBackground.r) / 2, 0.02f);
    EXPECT_NEAR(half.g, kBackground.g / 2, 0.02f);
    // The scaled rectangle spans x 60 to 140 and y 70 to 130. This point is 2 inside its corner,
    // and the next two are 2 beyond the right and top edges.
    ExpectColor(At({138, 128}), half);
    ExpectColor(At({142, 100}), kBackground);
    ExpectColor(At({100, 132}), kBackground);
}

TEST_F(SdlRendererTest, ClipRectangleIsInScreenPixelsWithYUp) {
    const Color tint{1, 1, 1, 1};
    // The slight turn shows that the clip stays aligned to the screen and does not turn with the
    // item.
    for (float degrees : {0.f, 10.f}) {
        SCOPED_TRACE(degrees);
        DrawItem it = ShapeItem(Shape::Rect, {100, 100}, {160, 160}, degrees, tint);
        // Measured from the top instead, this clip would cover y 30 to 90, which is why (50, 60)
        // is tested below.
        it.clip = ScreenRect{20, 110, 60, 60};  // x 20..80, y 110..170
        Draw({it});
        ExpectColor(At({50, 140}), tint);
        ExpectColor(At({21, 111}), tint);
        ExpectColor(At({50, 60}), kBackground);  // where a clip read y down would have been
        ExpectColor(At({120, 140}), kBackground);
        ExpectColor(At({50, 175}), kBackground);
        // At 10 degrees the turned square does cover this point, so only the clip can keep it
        // dark.
        ExpectColor(At({19, 140}), kBackground);
    }
}

TEST_F(SdlRendererTest, ItemsThatCannotShowDrawNothing) {
    DrawItem collapsed = ShapeItem(Shape::Rect, {100, 100}, {50, 50}, 0, {1, 1, 1, 1});
    // A zero scale leaves no area and a matrix that cannot be inverted.
    collapsed.transform = Mat4::TRS({100, 100, 0}, Quat{}, {0, 1, 1});
    DrawItem invisible = ShapeItem(Shape::Rect, {100, 100}, {50, 50}, 0, {1, 1, 1, 0});
    DrawItem clippedAway = ShapeItem(Shape::Rect, {100, 100}, {50, 50}, 0, {1, 1, 1, 1});
    // An empty clip hides everything; it must not be taken for no clip.
    clippedAway.clip = ScreenRect{0, 0, 0, 0};
    DrawItem broken = ShapeItem(Shape::Rect, {100, 100}, {50, 50}, 0, {1, 1, 1, 1});
    // A single NaN in the matrix must make the item vanish, not spread into the drawing.
    broken.transform.m[12] = std::nanf("");
    DrawItem offScreen = ShapeItem(Shape::Ellipse, {-5000, 100}, {50, 50}, 20, {1, 1, 1, 1});
    DrawItem emptyText = TextItem("", {100, 100}, {100, 50}, 30);
    // Apart from the transparent one, every item is white, so if one were drawn it would show up
    // in the count.
    Draw({collapsed, invisible, clippedAway, broken, offScreen, emptyText});
    EXPECT_EQ(Lit().count, 0);
}

// ---- texts ----

TEST_F(SdlRendererTest, TextDrawsTintedInsideItsRectangle) {
    const Color tint{1, 0.8f, 0, 1};
    Draw({TextItem("HELLO", {100, 100}, {160, 50}, 32, 0, tint)});
    LitBox box = Lit();
    EXPECT_GT(box.count, 150);
    // The rectangle spans x 20 to 180 and y 75 to 125. No alignment is set, so this also checks
    // that text is centred by default.
    EXPECT_GE(box.minX, 20);
    EXPECT_LE(box.maxX, 180);
    EXPECT_GE(box.minY, 75);
    EXPECT_LE(box.maxY, 125);
    EXPECT_NEAR(box.CentreX(), 100, 2);
    // Fully covered glyph pixels carry the tint.
    float brightest = 0;
    // Red is the tint's strongest channel and is only 0.1 in the background, so the pixel with the
    // most red is one fully covered by a glyph.
    Color best;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Color c = target->PixelTopDown(x, y);
            if (c.r > brightest) brightest = c.r, best = c;
        }
    ExpectColor(best, tint, 3.f / 255.f);
}

TEST_F(SdlRendererTest, TextIsRenderedOnlyWhenItChanges) {
    DrawItem label = TextItem("SCORE", {100, 100}, {160, 50}, 30);
    Draw({label});
    Draw({label});
    // The counter is a running total of images made, not of those held, so an unchanged value
    // means the cached image was reused.
    EXPECT_EQ(renderer->GetStats().textImages, 1);
    label.color = {0, 1, 0, 1};  // a tint is not a change of the text
    label.transform = Mat4::TRS({90, 80, 0}, Quat{}, {1, 1, 1});
    Draw({label});
    EXPECT_EQ(renderer->GetStats().textImages, 1);
    label.text = "SCORE 2";
    Draw({label});
    EXPECT_EQ(renderer->GetStats().textImages, 2);
    // The weight changes the glyphs, so it needs an image of its own even when the text is the
    // same.
    label.bold = false;
    Draw({label});
    EXPECT_EQ(renderer->GetStats().textImages, 3);
}

// Texts and sizes never seen before, frame after frame (long play), keep the renderer's images
// within its budget, while a frame that needs more than the budget still draws all of it.
TEST_F(SdlRendererTest, ImagesStayWithinTheCacheBudgetAndAFrameLargerThanItStillDraws) {
    // At four bytes per pixel this holds about 65536 pixels, a 256 x 256 image, so the loop below
    // has to evict many times over.
    const size_t budget = 256 * 1024;
    renderer = std::make_unique<SdlRenderer>(target->Renderer(), budget);
    // The text is new in every frame; the ellipse widths run from 20 to 169 and then repeat.
    for (int i = 0; i < 400; ++i) {
        Draw({TextItem("LEVEL " + std::to_string(i), {100, 100}, {180, 60}, 40),
              ShapeItem(Shape::Ellipse, {100, 40}, {20.0f + float(i % 150), 30}, 0, {1, 0, 0, 1})});
        // Checked after each frame, since a total taken only at the end could hide a growth in
        // between.
        ASSERT_LE(renderer->CachedBytes(), budget) << "frame " << i;
    }
    EXPECT_GE(renderer->GetStats().textImages, 400);
    // One frame of twenty large texts: more than the budget, all drawn.
    DrawList big;
    for (int i = 0; i < 20; ++i)
        big.push_back(TextItem("W" + std::to_string(i), {100, 100}, {200, 200}, 150));
    Draw(big);
    // Going over the budget shows that images used by the current frame are not dropped to make
    // room for later ones in it.
    EXPECT_GT(renderer->CachedBytes(), budget);
    EXPECT_GT(Lit().count, 1000);
    Draw({TextItem("after", {100, 100}, {180, 60}, 40)});
    EXPECT_LE(renderer->CachedBytes(), budget) << "the next frame trims back";
}

// What cannot show (a parked screen beside the visible one, an item below the edge, a
// transparent one) makes no image.
TEST_F(SdlRendererTest, ItemsThatCannotShowMakeNoImages) {
    // Centred at x 500 with a half width of 80, so it starts at 420, well past the right edge at
    // 200. The shape below ends at y -40.
    DrawItem parked = TextItem("PARKED", {100 + 2 * kSize, 100}, {160, 50}, 30);
    DrawItem below = ShapeItem(Shape::RoundedRect, {100, -60}, {40, 40}, 0, {1, 1, 1, 1}, 8);
    DrawItem clear = TextItem("CLEAR", {100, 100}, {160, 50}, 30, 0, {1, 1, 1, 0});
    Draw({parked, below, clear});
    EXPECT_EQ(renderer->GetStats().textImages, 0);
    EXPECT_EQ(renderer->GetStats().shapeImages, 0);
    EXPECT_EQ(renderer->CachedImages(), 0u);
    // Brings the same items into view, which proves that their position was the only reason no
    // image was made.
    parked.transform = Mat4::TRS({100, 100, 0}, Quat{}, {1, 1, 1});  // slid into view
    below.transform = Mat4::TRS({100, 60, 0}, Quat{}, {1, 1, 1});
    Draw({parked, below});
    EXPECT_EQ(renderer->GetStats().textImages, 1);
    EXPECT_EQ(renderer->GetStats().shapeImages, 1);
}

TEST_F(SdlRendererTest, TextSizeFollowsTheTransformScale) {
    Draw({TextItem("M", {100, 100}, {100, 100}, 20)});
    LitBox small = Lit();
    DrawItem big = TextItem("M", {100, 100}, {100, 100}, 20);
    big.transform = Mat4::TRS({100, 100, 0}, Quat{}, {2, 2, 1});
    // Halving the local rectangle under a scale of 2 keeps it at 100 x 100 on screen, so only the
    // glyph size differs: 20 pixels against 40.
    big.x = -25, big.y = -25, big.w = 50, big.h = 50;
    Draw({big});
    LitBox large = Lit();
    // Twice the size, give or take the pixel that hinting snaps each outline to.
    EXPECT_NEAR((large.maxY - large.minY) / (small.maxY - small.minY), 2, 0.25f);
    EXPECT_NEAR((large.maxX - large.minX) / (small.maxX - small.minX), 2, 0.25f);
}

TEST_F(SdlRendererTest, ShrinkToFitKeepsLongTextInsideItsWidth) {
    DrawItem line = TextItem("ABCDEFGHIJKLMNOP", {100, 100}, {120, 60}, 40);
    Draw({line});
    LitBox shrunk = Lit();
    EXPECT_GT(shrunk.count, 50);
    // The rectangle spans x 40 to 160; one pixel is allowed for the soft edges of the glyphs.
    EXPECT_GE(shrunk.minX, 40 - 1);
    EXPECT_LE(shrunk.maxX, 160 + 1);
    // Shrinking is on by default. Without it the same line must run more than 20 pixels past both
    // sides, which shows that the first drawing really was shrunk.
    line.shrinkToFit = false;
    Draw({line});
    LitBox full = Lit();
    EXPECT_LT(full.minX, 20);
    EXPECT_GT(full.maxX, 180);
}

TEST_F(SdlRendererTest, TextInARectangleWithoutWidthIsDrawnAtItsOwnSize) {
    // A width of 0 means no limit. Fitting the text to it would shrink the glyphs to nothing.
    DrawItem label = TextItem("WIDE", {100, 100}, {0, 40}, 30);
    Draw({label});
    LitBox box = Lit();
    EXPECT_GT(box.maxX - box.minX, 60);
    EXPECT_NEAR(box.CentreX(), 100, 2);
}

TEST_F(SdlRendererTest, AlignmentPlacesTextAgainstTheNamedEdges) {
    // Draws the same two letters with one alignment, checks that they stay in the rectangle (x 10
    // to 190, y 40 to 160) and returns the middle of the lit area. It uses EXPECT because a fatal
    // assertion cannot be used in a function that returns a value.
    auto centreOf = [&](TextAlign align) {
        DrawItem t = TextItem("Ag", {100, 100}, {180, 120}, 30);
        t.align = align;
        Draw({t});
        LitBox b = Lit();
        EXPECT_GE(b.minX, 10 - 1);
        EXPECT_LE(b.maxX, 190 + 1);
        EXPECT_GE(b.minY, 40 - 1);
        EXPECT_LE(b.maxY, 160 + 1);
        return Vec2{b.CentreX(), b.CentreY()};
    };
    Vec2 centre = centreOf(TextAlign::Center);
    Vec2 left = centreOf(TextAlign::Left), right = centreOf(TextAlign::Right);
    Vec2 top = centreOf(TextAlign::Top), bottom = centreOf(TextAlign::Bottom);
    Vec2 topLeft = centreOf(TextAlign::TopLeft), bottomRight = centreOf(TextAlign::BottomRight);
    EXPECT_LT(left.x, centre.x - 40);
    EXPECT_GT(right.x, centre.x + 40);
    // Naming one edge leaves the other axis centred, and a corner combines both edges, so the
    // remaining checks compare each axis with the alignment that sets it.
    EXPECT_NEAR(left.y, centre.y, 1);
    EXPECT_GT(top.y, centre.y + 25);
    EXPECT_LT(bottom.y, centre.y - 25);
    EXPECT_NEAR(top.x, centre.x, 1);
    EXPECT_NEAR(topLeft.x, left.x, 1);
    EXPECT_NEAR(topLeft.y, top.y, 1);
    EXPECT_NEAR(bottomRight.x, right.x, 1);
    EXPECT_NEAR(bottomRight.y, bottom.y, 1);
}

TEST_F(SdlRendererTest, RotatedTextTurnsWithItsItem) {
    Draw({TextItem("IIIIIIII", {100, 100}, {180, 60}, 30)});
    LitBox upright = Lit();
    Draw({TextItem("IIIIIIII", {100, 100}, {180, 60}, 30, 90)});
    LitBox turned = Lit();
    EXPECT_GT(upright.maxX - upright.minX, 2 * (upright.maxY - upright.minY));
    EXPECT_GT(turned.maxY - turned.minY, 2 * (turned.maxX - turned.minX));
    EXPECT_NEAR(turned.maxY - turned.minY, upright.maxX - upright.minX, 3);
    // Turned glyphs are sampled differently at their edges, so the number of lit pixels may differ
    // by a quarter.
    EXPECT_NEAR(turned.count, upright.count, upright.count * 0.25);
}

TEST_F(SdlRendererTest, MultiLineTextStacksItsLines) {
    Draw({TextItem("AB", {100, 100}, {180, 160}, 30)});
    LitBox one = Lit();
    Draw({TextItem("AB\nAB", {100, 100}, {180, 160}, 30)});
    LitBox two = Lit();
    // The height of two lines is one glyph height plus one line step, so the step must be more
    // than 0.8 of the glyph height.
    EXPECT_GT(two.maxY - two.minY, 1.8f * (one.maxY - one.minY));
    EXPECT_NEAR(two.CentreY(), 100, 4);
}

TEST_F(SdlRendererTest, MissingFontIsReportedOnceAndDrawsNothing) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    fs::path empty = fs::temp_directory_path() / ("letterloom_nofonts_" + std::to_string(getpid()));
    fs::create_directories(empty);
    Resources::SetAssetsRoot(empty.string());
    // Made after the root has changed, so it cannot hold a font loaded from the real assets.
    SdlRenderer fresh(target->Renderer());
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        fresh.Draw({TextItem("HI", {100, 100}, {100, 50}, 30)}, kSize, kSize, kBackground);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(Lit().count, 0);
    // The root still names this folder afterwards; the next fixture's SetUp points it elsewhere.
    fs::remove_all(empty);
}

// ---- pictures ----

class SdlPictureTest : public SdlRendererTest {
  protected:
    // Runs once for the whole suite. The files are only read by the tests, so all of them can
    // share the folder.
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("letterloom_pictures_" + std::to_string(getpid()));
        fs::create_directories(root / "art");
        // 4x2: left half red, right half blue.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect left{0, 0, 2, 2}, right{2, 0, 2, 2};
        SDL_FillRect(s, &left, 0xFFFF0000);
        SDL_FillRect(s, &right, 0xFF0000FF);
        IMG_SavePNG(s, (root / "art" / "halves.png").c_str());
        SDL_FreeSurface(s);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test loads it.
        std::ofstream(root / "art" / "dot.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
            << R"(<circle cx="5" cy="5" r="4" fill="#00ff00"/></svg>)";
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
    void SetUp() override {
        // The base SetUp sets the root to the shared assets, so the suite's own root has to be set
        // after it.
        SdlRendererTest::SetUp();
        Resources::SetAssetsRoot(root.string());
    }
    static DrawItem Picture(const std::string& path, Vec2 size, float degrees = 0,
                            Color tint = {1, 1, 1, 1}) {
        DrawItem it = Item(DrawItem::Kind::Picture, {100, 100}, size, degrees, tint);
        it.picture = path;
        return it;
    }
    static fs::path root;
};
// A static member that is not inline needs this definition outside the class.
fs::path SdlPictureTest::root;

TEST_F(SdlPictureTest, PngIsStretchedOverItsRectangleAndTinted) {
    // Each source pixel becomes 30 x 30 on screen, with the colour change at x 100. The points at
    // 50 and 150 are far from it, so filtering cannot mix the colours there.
    Draw({Picture("art/halves.png", {120, 60})});
    ExpectColor(At({50, 100}), {1, 0, 0, 1});
    ExpectColor(At({150, 100}), {0, 0, 1, 1});
    ExpectColor(At({100, 135}), kBackground);
    // The tint multiplies the picture's colour: red 1 times 0.5 gives 0.5.
    Draw({Picture("art/halves.png", {120, 60}, 0, {0.5f, 0.5f, 0.5f, 1})});
    ExpectColor(At({50, 100}), {0.5f, 0, 0, 1}, 3.f / 255.f);
}

TEST_F(SdlPictureTest, RotatedPictureTurnsWithItsItem) {
    Draw({Picture("art/halves.png", {120, 60}, 90)});
    // Turned a quarter anticlockwise: the red half is now below, the blue above.
    ExpectColor(At({100, 60}), {1, 0, 0, 1});
    ExpectColor(At({100, 140}), {0, 0, 1, 1});
    // This point was red before the turn; the turned picture spans only x 70 to 130.
    ExpectColor(At({50, 100}), kBackground);
}

// A picture squeezed along one axis (a badge flipping like a coin) keeps one image, made at its
// full size, and is drawn narrower: the squeeze makes no image per frame.
TEST_F(SdlPictureTest, APictureSqueezedAlongOneAxisIsOneImageDrawnNarrower) {
    // The width goes from full size down to about a twentieth, one step per frame, all with one
    // renderer.
    for (float squeeze = 1.0f; squeeze > 0.05f; squeeze -= 0.05f) {
        DrawItem dot = Picture("art/dot.svg", {160, 160});
        dot.transform = Mat4::TRS({100, 100, 0}, Quat{}, {squeeze, 1, 1});
        Draw({dot});
    }
    EXPECT_EQ(renderer->GetStats().pictureImages, 1);
    // Squeezed to a quarter: green at the centre, none a little further out than its half-width.
    DrawItem dot = Picture("art/dot.svg", {160, 160});
    dot.transform = Mat4::TRS({100, 100, 0}, Quat{}, {0.25f, 1, 1});
    Draw({dot});
    ExpectColor(At({100, 100}), {0, 1, 0, 1});
    // The circle's radius is 4 of 10 units, 64 pixels at this size, so a quarter of it is 16 and a
    // point 25 out is clear of it. Upwards the radius is still 64, so 60 is inside.
    ExpectColor(At({100 + 25, 100}), kBackground);
    ExpectColor(At({100, 100 + 60}), {0, 1, 0, 1});
}

TEST_F(SdlPictureTest, SvgIsRasterizedAtItsDrawnSize) {
    Draw({Picture("art/dot.svg", {160, 160})});
    ExpectColor(At({100, 100}), {0, 1, 0, 1});
    ExpectColor(At({100, 100 + 60}), {0, 1, 0, 1});
    ExpectColor(At({30, 30}), kBackground);  // outside the circle
    // Made at 160 px, not enlarged from 10: the outline's fringe is about a pixel wide.
    int fringe = 0;
    // The row through the centre crosses the outline twice, so the limit of 4 allows two soft
    // pixels at each crossing. Enlarging a 10-pixel image 16 times would blur far more of them.
    for (int x = 0; x < kSize; ++x) {
        float g = target->PixelTopDown(x, 100).g;
        if (g > 0.2f && g < 0.9f) ++fringe;
    }
    EXPECT_LE(fringe, 4);
}

// A soft picture made at a quarter of its size: a sixteenth of the pixels, and still drawn over
// its whole rectangle.
TEST_F(SdlPictureTest, ASoftPictureIsMadeAtItsRasterScaleAndDrawnScaledUp) {
    DrawItem full = Picture("art/dot.svg", {160, 160});
    Draw({full});
    const size_t fullBytes = renderer->CachedBytes();
    // A new renderer starts with an empty cache, so the byte count below covers the soft picture
    // alone.
    renderer = std::make_unique<SdlRenderer>(target->Renderer());
    DrawItem soft = full;
    soft.rasterScale = 0.25f;
    Draw({soft});
    const size_t softBytes = renderer->CachedBytes();
    // At 40 x 40 instead of 160 x 160 the picture has a sixteenth of the pixels; the limit of a
    // twelfth leaves some room. The fixed cost per entry is taken off both sides, as it does not
    // shrink with the picture.
    EXPECT_LT(softBytes - TextureCache::kEntryOverhead, (fullBytes - TextureCache::kEntryOverhead) / 12);
    ExpectColor(At({100, 100}), {0, 1, 0, 1});
    ExpectColor(At({100, 100 + 60}), {0, 1, 0, 1}, 4.f / 255.f);
    ExpectColor(At({30, 30}), kBackground);
}

TEST_F(SdlPictureTest, MissingOrRefusedPictureIsReportedOnceAndDrawsNothing) {
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        Draw({Picture("art/nothing.png", {50, 50}), Picture("../escape.png", {50, 50})});
    // One warning for each of the two paths over three frames, so a failed load is remembered and
    // not repeated.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
    EXPECT_EQ(Lit().count, 0);
}

// On a phone's 3x screen two full-screen layers are 24 MB of pixels; the cache is sized from the
// screen, so the frame's other images stay cached and an unchanged frame makes nothing new.
TEST(SdlRendererPhone, FullScreenLayersAtThreeTimesLeaveTheOtherImagesCached) {
    // A layer of this size takes 1170 x 2532 x 4 bytes, about 11.8 MB.
    constexpr int kW = 1170, kH = 2532;
    Resources::SetAssetsRoot(LETTERLOOM_TEST_ASSETS);
    OffscreenTarget target(kW, kH);
    ASSERT_TRUE(target.Valid());
    SdlRenderer renderer(target.Renderer());
    DrawList list;
    for (const char* layer : {"art/bg.svg", "art/bg.svg"}) {
        DrawItem it;
        it.kind = DrawItem::Kind::Picture;
        it.picture = layer;
        it.w = list.empty() ? kW : kW - 2;  // two sizes: two images
        it.h = kH;
        list.push_back(it);
    }
    // Five columns and six rows, from (60, 200) to (860, 1700), keep each text on screen; one
    // outside it would make no image and upset the count.
    for (int i = 0; i < 30; ++i) {
        DrawItem t;
        t.kind = DrawItem::Kind::Text;
        t.text = "WORD " + std::to_string(i);
        t.transform =
            Mat4::TRS({float(60 + (i % 5) * 200), float(200 + (i / 5) * 300), 0}, Quat{}, {1, 1, 1});
        t.w = 180, t.h = 80, t.fontSize = 60;
        list.push_back(t);
    }
    renderer.Draw(list, kW, kH, {0, 0, 0, 1});
    const SdlRenderer::Stats first = renderer.GetStats();
    EXPECT_EQ(first.pictureImages, 2);
    EXPECT_EQ(first.textImages, 30);
    EXPECT_GT(renderer.CacheBudget(), SdlRenderer::kMinCacheBytes);
    // The same list again. The totals can stay at 2 and 30 only if the first frame's images were
    // all kept.
    renderer.Draw(list, kW, kH, {0, 0, 0, 1});
    EXPECT_EQ(renderer.GetStats().pictureImages, 2) << "the layers were made again";
    EXPECT_EQ(renderer.GetStats().textImages, 30) << "the texts were made again";
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

// A small game-like scene, written as a PNG under the build folder for a person to look at:
// rounded tiles (one turned board), letters, a selection, a progress ring, a clipped list, an
// SVG icon and a banner strip.
TEST(SdlRendererDemo, WritesAScreenshotOfATestScene) {
    constexpr int kW = 540, kH = 960;
    fs::path root = fs::temp_directory_path() / ("letterloom_demo_" + std::to_string(getpid()));
    fs::create_directories(root / "art");
    // Fonts are looked up under the same root as the pictures, so the temporary root links to the
    // real ones.
    fs::create_directory_symlink(fs::path(LETTERLOOM_TEST_ASSETS) / "fonts", root / "fonts");
    std::ofstream(root / "art" / "star.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
        << R"(<path d="M12 2l3 6.5 7 .8-5.2 4.8 1.4 7L12 17.6 5.8 21l1.4-7L2 9.3l7-.8z" fill="#ffffff"/></svg>)";
    Resources::SetAssetsRoot(root.string());

    const Color ink{0.13f, 0.16f, 0.26f, 1}, cream{0.98f, 0.95f, 0.88f, 1}, accent{0.98f, 0.58f, 0.24f, 1};
    const Color teal{0.25f, 0.71f, 0.66f, 1}, muted{0.55f, 0.6f, 0.72f, 1};
    DrawList list;
    auto at = [](float x, float y, float deg = 0, float scale = 1) {
        return Mat4::TRS({x, y, 0}, Quat::FromEuler({0, 0, deg}), {scale, scale, 1});
    };
    // Adds a shape centred on its transform and returns a pointer to it, used at once to set a
    // clip before the next item is added.
    auto box = [&](Mat4 t, float w, float h, Color c, Shape shape, float radius = 0, float thickness = 0) {
        DrawItem it;
        it.kind = DrawItem::Kind::Shape;
        it.transform = t;
        it.x = -w / 2, it.y = -h / 2, it.w = w, it.h = h;
        it.color = c;
        it.shape = shape;
        it.cornerRadius = radius;
        it.thickness = thickness;
        list.push_back(it);
        return &list.back();
    };
    auto text = [&](Mat4 t, float w, float h, const std::string& s, float size, Color c, bool bold = true,
                    TextAlign align = TextAlign::Center) {
        DrawItem it;
        it.kind = DrawItem::Kind::Text;
        it.transform = t;
        it.x = -w / 2, it.y = -h / 2, it.w = w, it.h = h;
        it.text = s;
        it.fontSize = size;
        it.color = c;
        it.bold = bold;
        it.align = align;
        list.push_back(it);
    };

    // Items are painted in list order, so a tile must be added before the letter that sits on it.
    text(at(270, 900), 500, 60, "LETTERLOOM", 44, cream);
    text(at(270, 855), 500, 30, "Animals - Level 3", 22, muted, false);
    // Word slots: two found words, one empty row.
    const char* words[] = {"CAT", "OWL", "LION"};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < int(std::strlen(words[row])); ++i) {
            // Centres the row on x 270 whatever its length: CAT gets 218, 270 and 322, while LION
            // starts at 192.
            Mat4 t = at(270 + (i - (std::strlen(words[row]) - 1) / 2.f) * 52, 780 - row * 58);
            box(t, 46, 46, row < 2 ? teal : Color{0.22f, 0.26f, 0.38f, 1}, Shape::RoundedRect, 9);
            if (row < 2) text(t, 46, 46, std::string(1, words[row][i]), 26, cream);
        }
    // The board: 4x4 tiles, turned as a whole.
    const char* letters = "LIONWOACTLXEFQRS";
    Mat4 board = at(270, 400, 12);
    box(board, 470, 470, Color{0.2f, 0.24f, 0.36f, 1}, Shape::RoundedRect, 28);
    for (int k = 0; k < 16; ++k) {
        int r = k / 4, c = k % 4;
        // The tile's offset is applied in the board's frame and then turned with it. Columns sit
        // at -165, -55, 55 and 165, and row 0 is at the top because y points up.
        Mat4 t = board * at((c - 1.5f) * 110, (1.5f - r) * 110);
        // Indices 0, 1 and 5 are the first two tiles of the top row and the second tile of the row
        // below.
        bool selected = k == 0 || k == 1 || k == 5;
        box(t, 100, 100, selected ? accent : cream, Shape::RoundedRect, 18);
        text(t, 100, 100, std::string(1, letters[k]), 54, selected ? cream : ink);
    }
    // Progress ring with its percentage, a hint button with a star and its count.
    box(at(80, 110), 96, 96, Color{0.22f, 0.26f, 0.38f, 1}, Shape::Ring, 0, 10);
    box(at(80, 110), 96, 96, teal, Shape::Ring, 0, 6);
    text(at(80, 110), 70, 40, "38%", 24, cream);
    box(at(460, 110), 96, 96, accent, Shape::Ellipse);
    DrawItem star;
    star.kind = DrawItem::Kind::Picture;
    star.transform = at(460, 110, -8);
    star.x = -28, star.y = -28, star.w = 56, star.h = 56;
    star.picture = "art/star.svg";
    star.color = cream;
    list.push_back(star);
    box(at(492, 142), 34, 34, Color{0.86f, 0.2f, 0.3f, 1}, Shape::Ellipse);
    text(at(492, 142), 30, 30, "12", 17, cream);
    // A scrolled list clipped to its viewport.
    ScreenRect viewport{170, 60, 200, 100};
    // The rows are centred at y 160, 116 and 72 and are 38 high. The viewport spans y 60 to 160,
    // so it cuts the first at the top and the last at the bottom and leaves the middle one whole.
    for (int i = 0; i < 3; ++i) {
        Mat4 t = at(270, 150 - i * 44 + 10);
        box(t, 190, 38, Color{0.26f, 0.3f, 0.44f, 1}, Shape::RoundedRect, 10)->clip = viewport;
        text(t, 170, 38, "LVL " + std::to_string(i + 1), 20, cream, true, TextAlign::Left);
        list.back().clip = viewport;
    }
    // The banner strip.
    box(at(270, 20), 540, 40, Color{0.08f, 0.1f, 0.16f, 1}, Shape::Rect);
    text(at(270, 20), 520, 40, "Your banner here - a house advert", 16, muted, false);

    OffscreenTarget target(kW, kH);
    ASSERT_TRUE(target.Valid());
    {
        // The inner scope destroys the renderer while the target it draws on still exists.
        SdlRenderer renderer(target.Renderer());
        renderer.Draw(list, kW, kH, ink);
    }
    fs::path png = fs::path(LETTERLOOM_TEST_OUTPUT) / "sdl_demo.png";
    ASSERT_TRUE(target.SavePng(png.string()));
    // Loading the file back shows that it is a readable image of the right size, not just that a
    // file was written.
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, kW);
    EXPECT_EQ(shot->h, kH);
    SDL_FreeSurface(shot);
    // The turned board's second tile (not its letter) has the selection colour.
    Vec2 tile = (board * at(-55, 165 + 30)).TransformPoint({0, 0, 0}).XY();
    Color c = target.PixelAt(tile.x, tile.y);
    EXPECT_NEAR(c.r, accent.r, 0.02f);
    EXPECT_NEAR(c.g, accent.g, 0.02f);
    std::cout << "Screenshot: " << png.string() << "\n";
    // The fonts entry is a symbolic link; remove_all deletes the link and not the folder it points
    // to.
    fs::remove_all(root);
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

// A GPU renderer (SDL's offscreen video driver draws with OpenGL through Mesa) turns textured
// quads itself: a shape or text that turns frame after frame is made once, and still lands where
// and how it should.
class SdlGpuRendererTest : public ::testing::Test {
  protected:
    // Skipping here leaves out the test body but still runs TearDown, so the pointers start as
    // null and are checked there.
    void SetUp() override {
        Resources::SetAssetsRoot(LETTERLOOM_TEST_ASSETS);
        // Must be set before video starts, which is when SDL chooses its driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Mesa keeps state of its own until the process ends; SDL unloads the GL library when video
        // quits, and the leak checker would then count that state as leaked by an unloaded module.
        static const bool keptGl = [] {
            for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLESv2.so.2",
                                    "libgbm.so.1", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
                dlopen(lib, RTLD_NOW | RTLD_NODELETE);
            return true;
        }();
        (void)keptGl;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        window = SDL_CreateWindow("gpu", 0, 0, kSize, kSize, SDL_WINDOW_HIDDEN);
        if (window) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!sdl) GTEST_SKIP() << "no accelerated renderer: " << SDL_GetError();
        renderer = std::make_unique<SdlRenderer>(sdl);
    }
    void TearDown() override {
        // Taken down in the reverse order of creation: first the renderer built on the SDL
        // renderer, then that one, then its window.
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Removes the setting so that it does not carry over to tests that run later in this
        // process.
        unsetenv("SDL_VIDEODRIVER");
    }
    Color At(int x, int yUp) {
        uint32_t p = 0;
        // Converts from y up to a row counted from the top: 0 becomes row 199.
        SDL_Rect r{x, kSize - 1 - yUp, 1, 1};
        SDL_RenderReadPixels(sdl, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        // In this format red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. Alpha is
        // not read but reported as 1.
        return {float((p >> 16) & 255) / 255.f, float((p >> 8) & 255) / 255.f, float(p & 255) / 255.f, 1};
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlGpuRendererTest, ATurningShapeAndTextAreMadeOnceAndTurnWithTheirItems) {
    for (int degrees = 10; degrees <= 80; degrees += 10) {
        DrawItem bar = ShapeItem(Shape::RoundedRect, {100, 100}, {160, 24}, float(degrees), {1, 0, 0, 1}, 6);
        DrawItem word = TextItem("TURN", {100, 100}, {120, 40}, 30, float(degrees), {0, 1, 0, 1});
        renderer->Draw({bar, word}, kSize, kSize, kBackground);
    }
    // Eight angles, yet one image each: the angle is not part of what identifies an image here.
    EXPECT_EQ(renderer->GetStats().shapeImages, 1);
    EXPECT_EQ(renderer->GetStats().textImages, 1);
    EXPECT_EQ(renderer->GetStats().bakedImages, 0);
    // The bar at 80 degrees: nearly upright through the centre, nothing of it to the sides.
    Color along =
        At(100 + int(70 * std::cos(80 * 3.14159265 / 180)), 100 + int(70 * std::sin(80 * 3.14159265 / 180)));
    // The point is 70 along the bar, inside its half length of 80 but past the word's half width
    // of 60, so only the bar's red can be there.
    EXPECT_GT(along.r, 0.8f);
    // About 59 from the bar's middle line, far beyond its half thickness of 12; an unturned bar
    // would cover this point.
    Color beside = At(160, 100);
    EXPECT_LT(beside.r, 0.3f);
}

}  // namespace
}  // namespace engine::sdl
