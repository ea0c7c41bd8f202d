#pragma once
// The procedural shapes as signed distance fields, and their anti-aliased coverage images.
// Coverage of a pixel is the box-filtered distance from its centre to the outline:
// clamp(0.5 - distance in pixels, 0, 1), so an edge through a pixel centre gives one half.
#include <cstdint>
#include <vector>

#include "engine/DrawList.h"

namespace engine::sdl {

// A shape centred on the origin. Units are whatever the caller measures in (local units or pixels).
struct ShapeSpec {
    Shape shape = Shape::Rect;
    float halfWidth = 0, halfHeight = 0;
    float cornerRadius = 0;  // RoundedRect; clamped to the smaller half size
    float thickness = 0;     // Ring: band width; at or beyond the smaller half size it is a full ellipse
};

// Signed distance from (x, y) to the shape's outline: negative inside. Exact for rectangles,
// rounded rectangles and circles; a close first-order estimate for ellipses.
float ShapeDistance(const ShapeSpec& spec, float x, float y);

inline float CoverageFromDistance(float distancePixels) {
    float c = 0.5f - distancePixels;
    return c < 0 ? 0 : (c > 1 ? 1 : c);
}

// A square alpha image for drawing rounded rectangles of any size as nine slices: a rounded
// rectangle of corner radius `radius` pixels inside `pad` transparent pixels, with one straight
// middle row and column that stretch. The side is 2 * (radius + pad) + 1 pixels.
std::vector<uint8_t> NineSliceAlpha(int radius, int pad, int& side);

}  // namespace engine::sdl
