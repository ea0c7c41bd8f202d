#pragma once
// Resizing ARGB8888 pictures to the size they are drawn at, so every picture reaches the screen
// 1:1: a separable tent filter on premultiplied colour (bilinear when enlarging, an area-like
// average when shrinking, which nearest-neighbour sampling would alias).
#include <cstdint>
#include <vector>

namespace engine::sdl {

// `src` has `srcPitch` pixels per row. Returns dstWidth x dstHeight pixels, straight alpha.
std::vector<uint32_t> ResizeArgb(const uint32_t* src, int srcWidth, int srcHeight, int srcPitch, int dstWidth,
                                 int dstHeight);

}  // namespace engine::sdl
