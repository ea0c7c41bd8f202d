#pragma once
// Drawing an item under a rotation or shear exactly, on any renderer: the item is resampled
// into an axis-aligned image on the screen's own pixel grid, which is then drawn 1:1. (The
// software renderer samples rotated textures nearest-neighbour with aliased triangle edges;
// baking keeps rotated edges anti-aliased there too.)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/sdl/Affine2.h"

namespace engine::sdl {

struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

// Pixels (ARGB8888, straight alpha) of a `width` x `height` image. `toRegion` maps local units to
// the image's pixels; `sampler(localX, localY)` returns the premultiplied colour at a local point.
template <class Sampler>
std::vector<uint32_t> BakeAffine(const Affine2& toRegion, int width, int height, Sampler&& sampler) {
    std::vector<uint32_t> out(size_t(width) * size_t(height), 0);
    Affine2 inv = toRegion.Inverse();
    for (int j = 0; j < height; ++j) {
        float py = j + 0.5f;
        for (int i = 0; i < width; ++i) {
            float px = i + 0.5f;
            float lx = inv.a * px + inv.c * py + inv.tx;
            float ly = inv.b * px + inv.d * py + inv.ty;
            Premultiplied p = sampler(lx, ly);
            if (p.a <= 0.5f / 255.f) continue;
            float a = std::min(p.a, 1.f);
            auto channel = [a](float v) {
                return uint32_t(std::lround(std::clamp(v / a, 0.f, 1.f) * 255.f));
            };
            out[size_t(j) * width + i] = (uint32_t(std::lround(a * 255.f)) << 24) | (channel(p.r) << 16) |
                                         (channel(p.g) << 8) | channel(p.b);
        }
    }
    return out;
}

// Bilinear sample of an ARGB8888 image at (u, v) in pixels from its top-left corner; outside the
// image is transparent, so edges fade over one pixel instead of being cut.
inline Premultiplied SampleBilinear(const uint32_t* pixels, int width, int height, int pitchPixels, float u,
                                    float v) {
    float fx = u - 0.5f, fy = v - 0.5f;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Premultiplied acc;
    for (int k = 0; k < 4; ++k) {
        int x = x0 + (k & 1), y = y0 + (k >> 1);
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        float w = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
        uint32_t p = pixels[size_t(y) * pitchPixels + x];
        float a = float(p >> 24) / 255.f * w;
        acc.a += a;
        acc.r += float((p >> 16) & 255) / 255.f * a;
        acc.g += float((p >> 8) & 255) / 255.f * a;
        acc.b += float(p & 255) / 255.f * a;
    }
    return acc;
}

}  // namespace engine::sdl
