/*
 * Checks two shape routines by numbers. The first half feeds a table of shapes centred on the
 * origin to `ShapeDistance`, which is negative inside, zero on the edge and positive outside. The
 * second half inspects the row-major alpha mask from `NineSliceAlpha`, which also reports its side
 * length through its last argument.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sdl/ShapeRaster.h"

namespace engine::sdl {
namespace {

struct DistanceCase {
    const char* name;
    // Sizes are half extents: a 50 x 30 rect has its right edge at x = 50. Corner radius and ring
    // thickness follow.
    ShapeSpec spec;
    float x, y;
    float expected;
};

class ShapeDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(ShapeDistanceTest, MatchesGeometry) {
    const DistanceCase& c = GetParam();
    EXPECT_NEAR(ShapeDistance(c.spec, c.x, c.y), c.expected, 0.05f) << c.name;
}

// The rounded point (46, 28) lies (6, 8) from the arc centre (40, 20), so exactly 10 away, on the
// edge. Radius 99 is cut to 30, which moves that centre to (20, 0) and leaves the corner 30√2 - 30
// outside.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeDistanceTest,
    ::testing::Values(DistanceCase{"rect centre", {Shape::Rect, 50, 30}, 0, 0, -30},
                      DistanceCase{"rect right edge", {Shape::Rect, 50, 30}, 50, 0, 0},
                      DistanceCase{"rect outside corner", {Shape::Rect, 50, 30}, 53, 34, 5},
                      DistanceCase{"rounded corner arc", {Shape::RoundedRect, 50, 30, 10}, 40 + 6, 20 + 8, 0},
                      DistanceCase{"rounded square corner is outside",
                                   {Shape::RoundedRect, 50, 30, 10},
                                   50,
                                   30,
                                   std::sqrt(200.f) - 10},
                      DistanceCase{"radius clamped to half height",
                                   {Shape::RoundedRect, 50, 30, 99},
                                   50,
                                   30,
                                   std::sqrt(2.f) * 30 - 30},
                      DistanceCase{"circle", {Shape::Ellipse, 20, 20}, 0, 25, 5},
                      DistanceCase{"ellipse on its long axis", {Shape::Ellipse, 60, 30}, 60, 0, 0},
                      DistanceCase{"ellipse on its short axis", {Shape::Ellipse, 60, 30}, 0, 33, 3},
                      DistanceCase{"ring hole", {Shape::Ring, 20, 20, 0, 5}, 0, 0, 15},
                      DistanceCase{"ring band middle", {Shape::Ring, 20, 20, 0, 4}, 18, 0, -2},
                      DistanceCase{
                          "ring thicker than radius is a disc", {Shape::Ring, 20, 20, 0, 30}, 0, 0, -20}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in a parameter name, so "rect centre"
        // becomes "rect_centre".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum((unsigned char)ch)) ch = '_';
        return n;
    });

TEST(NineSliceAlpha, CornersAreSmoothAndTheMiddleIsSolid) {
    int side = 0;
    auto alpha = NineSliceAlpha(8, 2, side);
    // Radius plus padding on both sides of one middle pixel: 21, with the middle at index 10.
    ASSERT_EQ(side, 2 * (8 + 2) + 1);
    auto at = [&](int x, int y) { return int(alpha[size_t(y) * side + x]); };
    EXPECT_EQ(at(side / 2, side / 2), 255);
    EXPECT_EQ(at(0, 0), 0);           // the padding
    EXPECT_EQ(at(2, side / 2), 255);  // straight left edge: fully inside...
    EXPECT_EQ(at(1, side / 2), 0);    // ...and fully outside next to it
    int partial = 0;                  // the arc is anti-aliased
    // The margins keep nearly clear and nearly solid pixels out of the count.
    for (uint8_t a : alpha) partial += (a > 20 && a < 235) ? 1 : 0;
    EXPECT_GE(partial, 12);
    // Symmetric, so the four corners look alike.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) ASSERT_EQ(at(x, y), at(side - 1 - x, side - 1 - y));
}

TEST(NineSliceAlpha, ZeroRadiusIsAHardEdgedSquare) {
    int side = 0;
    auto alpha = NineSliceAlpha(0, 2, side);
    // 2 * (0 + 2) + 1: only the middle pixel is left inside the padding.
    ASSERT_EQ(side, 5);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            EXPECT_EQ(int(alpha[size_t(y) * side + x]), (x == 2 && y == 2) ? 255 : 0) << x << "," << y;
}

}  // namespace
}  // namespace engine::sdl
