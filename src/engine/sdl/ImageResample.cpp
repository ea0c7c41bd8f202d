/*
 * Resizes a picture in two passes: pixels are premultiplied into floats, each row is filtered to
 * the new width, then each column to the new height. Taps works out the source indices and weights
 * once per axis, and both passes reuse them for every row or column.
 */
#include "engine/sdl/ImageResample.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

struct Tap {
    int index;
    float weight;
};

// Filter taps for each destination sample along one axis.
std::vector<std::vector<Tap>> Taps(int srcSize, int dstSize) {
    std::vector<std::vector<Tap>> taps(dstSize);
    float scale = float(srcSize) / float(dstSize);
    // When shrinking, the tent widens with the scale so that every source pixel counts; when
    // enlarging it stays at 1, which is plain bilinear. From 4 pixels to 2, sample 0 has centre 1
    // and radius 2, and takes source positions -1 to 2 with weights 0.25, 0.75, 0.75, 0.25.
    float radius = std::max(scale, 1.0f);
    for (int i = 0; i < dstSize; ++i) {
        float centre = (i + 0.5f) * scale;
        int first = int(std::floor(centre - radius)), last = int(std::ceil(centre + radius));
        float total = 0;
        for (int s = first; s <= last; ++s) {
            float w = 1.0f - std::fabs(s + 0.5f - centre) / radius;
            if (w <= 0) continue;
            // Positions past the border repeat the edge pixel, so one index may appear in several
            // taps.
            int clamped = std::clamp(s, 0, srcSize - 1);
            taps[i].push_back({clamped, w});
            total += w;
        }
        // Brings the weights to a sum of 1, which keeps flat areas at their own brightness.
        for (Tap& t : taps[i]) t.weight /= total;
    }
    return taps;
}

}  // namespace

std::vector<uint32_t> ResizeArgb(const uint32_t* src, int sw, int sh, int pitch, int dw, int dh) {
    std::vector<uint32_t> out(size_t(dw) * size_t(dh), 0);
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return out;
    // Premultiplied floats, rows first, then columns.
    std::vector<float> pre(size_t(sw) * sh * 4);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            uint32_t p = src[size_t(y) * pitch + x];
            float a = float(p >> 24) / 255.f;
            float* q = &pre[(size_t(y) * sw + x) * 4];
            q[0] = float((p >> 16) & 255) / 255.f * a;
            q[1] = float((p >> 8) & 255) / 255.f * a;
            q[2] = float(p & 255) / 255.f * a;
            q[3] = a;
        }
    auto xt = Taps(sw, dw), yt = Taps(sh, dh);
    std::vector<float> rows(size_t(dw) * sh * 4, 0.f);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < dw; ++x) {
            float* o = &rows[(size_t(y) * dw + x) * 4];
            for (const Tap& t : xt[x]) {
                const float* q = &pre[(size_t(y) * sw + t.index) * 4];
                for (int k = 0; k < 4; ++k) o[k] += q[k] * t.weight;
            }
        }
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : yt[y]) {
                const float* q = &rows[(size_t(t.index) * dw + x) * 4];
                for (int k = 0; k < 4; ++k) acc[k] += q[k] * t.weight;
            }
            float a = std::clamp(acc[3], 0.f, 1.f);
            // Alpha that would round to zero stays transparent black, which also avoids dividing
            // by zero below.
            if (a <= 0.5f / 255.f) continue;
            auto ch = [a](float v) { return uint32_t(std::lround(std::clamp(v / a, 0.f, 1.f) * 255.f)); };
            out[size_t(y) * dw + x] = (uint32_t(std::lround(a * 255.f)) << 24) | (ch(acc[0]) << 16) |
                                      (ch(acc[1]) << 8) | ch(acc[2]);
        }
    return out;
}

}  // namespace engine::sdl
