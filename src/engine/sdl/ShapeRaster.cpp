/*
 * Computes signed distances to rectangles, rounded rectangles, ellipses and rings, and builds the
 * alpha image for nine-slice corners. ShapeDistance clamps the sizes before it picks a formula, so
 * the helpers get no negative half size and no corner radius larger than the shape. NineSliceAlpha
 * samples that same function at pixel centres.
 */
#include "engine/sdl/ShapeRaster.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// (qx, qy) is measured from the centre of the corner arc. With hw 10, hh 5 and r 2, the point (11,
// 0) gives q = (3, -3) and a distance of 3 + 0 - 2 = 1.
float BoxDistance(float x, float y, float hw, float hh, float r) {
    float qx = std::fabs(x) - (hw - r), qy = std::fabs(y) - (hh - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

float EllipseDistance(float x, float y, float rx, float ry) {
    if (rx <= 0 || ry <= 0) return std::sqrt(x * x + y * y);
    if (std::fabs(rx - ry) < 1e-4f * std::max(rx, ry)) return std::sqrt(x * x + y * y) - rx;
    // f / |grad f| with f = |p / r| - 1: first-order distance, exact on the outline.
    float k0 = std::sqrt((x / rx) * (x / rx) + (y / ry) * (y / ry));
    float k1 = std::sqrt((x / (rx * rx)) * (x / (rx * rx)) + (y / (ry * ry)) * (y / (ry * ry)));
    // Only the exact centre gets here, where the quotient below would be 0 / 0.
    if (k1 <= 0) return -std::min(rx, ry);
    return k0 * (k0 - 1) / k1;
}

}  // namespace

float ShapeDistance(const ShapeSpec& s, float x, float y) {
    float hw = std::max(s.halfWidth, 0.f), hh = std::max(s.halfHeight, 0.f);
    switch (s.shape) {
        case Shape::Rect:
            return BoxDistance(x, y, hw, hh, 0);
        case Shape::RoundedRect:
            return BoxDistance(x, y, hw, hh, std::clamp(s.cornerRadius, 0.f, std::min(hw, hh)));
        case Shape::Ellipse:
            return EllipseDistance(x, y, hw, hh);
        case Shape::Ring: {
            float outer = EllipseDistance(x, y, hw, hh);
            float t = std::max(s.thickness, 0.f);
            if (t >= std::min(hw, hh)) return outer;
            // The outer ellipse minus the inner one: at radius 10 and thickness 3, a point 5 from
            // the centre gives max(-5, 2) = 2, so it lies in the hole.
            return std::max(outer, -EllipseDistance(x, y, hw - t, hh - t));
        }
    }
    return 0;
}

std::vector<uint8_t> NineSliceAlpha(int radius, int pad, int& side) {
    radius = std::max(radius, 0);
    pad = std::max(pad, 0);
    // Radius 8 and pad 2 give side 21 and a half size of 8.5: the corner plus half of the one
    // straight pixel.
    side = 2 * (radius + pad) + 1;
    ShapeSpec spec{Shape::RoundedRect, (side - 2 * pad) * 0.5f, (side - 2 * pad) * 0.5f, float(radius), 0};
    std::vector<uint8_t> alpha(size_t(side) * side);
    float centre = side * 0.5f;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            float d = ShapeDistance(spec, i + 0.5f - centre, j + 0.5f - centre);
            alpha[size_t(j) * side + i] = uint8_t(std::lround(CoverageFromDistance(d) * 255.f));
        }
    return alpha;
}

}  // namespace engine::sdl
