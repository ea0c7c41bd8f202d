// SdlRenderer's shapes: plain and nine-slice rectangles, baked and turned shapes.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sdl/AffineBake.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlRendererParts.h"
#include "engine/sdl/ShapeRaster.h"

namespace engine::sdl {

using namespace render;

namespace {

constexpr int kPad = 2;  // transparent pixels around a nine-slice shape

}  // namespace

void SdlRenderer::DrawShape(const DrawItem& item, const Affine2& m) {
    if (item.w == 0 || item.h == 0) return;
    bool box = item.shape == Shape::Rect || item.shape == Shape::RoundedRect;
    if (box && m.AxisAligned())
        DrawNineSlice(item, m);
    else if (turnsQuads_)
        DrawTurnedShape(item, m);
    else
        DrawBakedShape(item, m);
}

// One pass (about 85 lines) that makes or finds the corner image and lays its nine quads; the quads
// share the image's measures, which a split would have to pass around whole.
void SdlRenderer::DrawNineSlice(const DrawItem& item, const Affine2& m) {
    float sx = m.ScaleX(), sy = m.ScaleY(), s = std::max(sx, sy);
    float x0 = std::min(item.x, item.x + item.w), x1 = std::max(item.x, item.x + item.w);
    float y0 = std::min(item.y, item.y + item.h), y1 = std::max(item.y, item.y + item.h);
    float half = std::min(x1 - x0, y1 - y0) * 0.5f;
    float r = item.shape == Shape::RoundedRect ? std::clamp(item.cornerRadius, 0.f, half) : 0.f;
    int radius = int(std::lround(std::min(r * s, 2048.f)));
    SDL_Color tint = ToSdlColor(item.color);

    // Screen grid lines, on whole pixels: the straight parts are solid fills and the corners are
    // copied 1:1, so they must meet exactly. Upright shapes therefore move in whole pixels.
    float rl = std::min(radius / s, half), pl = kPad / s;
    float xs[4] = {x0 - pl, x0 + rl, x1 - rl, x1 + pl};
    float ys[4] = {y0 - pl, y0 + rl, y1 - rl, y1 + pl};  // local, bottom to top
    float gx[4], gy[4];
    for (int i = 0; i < 4; ++i) {
        gx[i] = std::round(m.Apply({xs[i], 0}).x);
        gy[i] = std::round(m.Apply({0, ys[i]}).y);
    }
    // In screen order (local y up runs down the screen; a mirrored item also reverses x). The
    // corners are symmetric, so which corner lands where does not matter.
    if (gx[0] > gx[3]) std::reverse(gx, gx + 4);
    if (gy[0] > gy[3]) std::reverse(gy, gy + 4);
    float padX = std::round(kPad * sx / s), padY = std::round(kPad * sy / s);
    float ex0 = gx[0] + padX, ex1 = gx[3] - padX, ey0 = gy[0] + padY,
          ey1 = gy[3] - padY;  // the shape's edges

    // The straight middle: a cross of solid fills that do not overlap (translucent tints blend once).
    SDL_Vertex fill[12];
    int fillIdx[18];
    int nf = 0, nfi = 0;
    auto addFill = [&](float l, float t, float rgt, float btm) {
        if (rgt <= l || btm <= t) return;
        const Vec2 p[4] = {{l, t}, {rgt, t}, {rgt, btm}, {l, btm}};
        const Vec2 uv[4] = {};
        AppendUprightQuad(p, uv, tint, fill + nf, fillIdx + nfi, nf);
        nf += 4;
        nfi += 6;
    };
    addFill(ex0, gy[1], ex1, gy[2]);    // full-width band between the corners
    addFill(gx[1], ey0, gx[2], gy[1]);  // top strip between the corners
    addFill(gx[1], gy[2], gx[2], ey1);  // bottom strip
    if (nf && !preparing_) SDL_RenderGeometry(renderer_, nullptr, fill, nf, fillIdx, nfi);
    if (radius == 0) return;  // a plain rectangle has no corners to draw

    std::string key = "N|" + std::to_string(radius);
    const TextureCache::Entry* image = cache_.Find(key);
    if (!image) {
        if (!MayMake()) return;
        int side = 0;
        std::vector<uint8_t> alpha = NineSliceAlpha(radius, kPad, side);
        // A power-of-two texture keeps the corner boundaries exact in texture coordinates.
        int size = 1;
        while (size < side) size *= 2;
        std::vector<uint32_t> argb(size_t(size) * size, 0xFFFFFFu);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                argb[size_t(y) * size + x] = (uint32_t(alpha[size_t(y) * side + x]) << 24) | 0xFFFFFFu;
        image = cache_.Insert(key, {MakeTexture(argb.data(), size, size), nullptr, size, size});
        ++stats_.shapeImages;
    }
    if (!image->texture) return;
    // The four corners, each (radius + pad) texels square; the texture's right and bottom corners
    // start one texel further in (its middle row and column are the straight part).
    float tex = float(image->width);
    float cornerTexels = float(radius + kPad);
    float farStart = cornerTexels + 1;
    SDL_Vertex v[16];
    int idx[24];
    int nv = 0, ni = 0;
    auto addCorner = [&](float l, float t, float rgt, float btm, float u0, float v0) {
        if (rgt <= l || btm <= t) return;
        const Vec2 p[4] = {{l, t}, {rgt, t}, {rgt, btm}, {l, btm}};
        const Vec2 uv[4] = {{u0 / tex, v0 / tex},
                            {(u0 + cornerTexels) / tex, v0 / tex},
                            {(u0 + cornerTexels) / tex, (v0 + cornerTexels) / tex},
                            {u0 / tex, (v0 + cornerTexels) / tex}};
        AppendUprightQuad(p, uv, tint, v + nv, idx + ni, nv);
        nv += 4;
        ni += 6;
    };
    addCorner(gx[0], gy[0], gx[1], gy[1], 0, 0);
    addCorner(gx[2], gy[0], gx[3], gy[1], farStart, 0);
    addCorner(gx[0], gy[2], gx[1], gy[3], 0, farStart);
    addCorner(gx[2], gy[2], gx[3], gy[3], farStart, farStart);
    if (nv) Submit(image->texture, v, nv, idx, ni);
}

std::vector<uint32_t> SdlRenderer::ShapePixels(const DrawItem& item, const Affine2& toRegion, int width,
                                               int height) {
    float x0 = std::min(item.x, item.x + item.w), x1 = std::max(item.x, item.x + item.w);
    float y0 = std::min(item.y, item.y + item.h), y1 = std::max(item.y, item.y + item.h);
    float sx = std::max(toRegion.ScaleX(), 1e-4f), sy = std::max(toRegion.ScaleY(), 1e-4f);
    ShapeSpec spec{item.shape, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f, item.cornerRadius, item.thickness};
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    Affine2 inv = toRegion.Inverse();
    // Pixel distance = local distance / |gradient in screen space|; for a rotation with a
    // uniform scale that is simply the scale.
    float pxPerUnit = 0;
    bool isotropic = std::fabs(sx - sy) <= 0.005f * std::max(sx, sy) &&
                     std::fabs(toRegion.a * toRegion.c + toRegion.b * toRegion.d) <= 0.005f * sx * sy;
    if (isotropic) pxPerUnit = sx;
    float e = 0.25f / std::max(sx, sy);
    auto sampler = [&](float lx, float ly) {
        float px = lx - cx, py = ly - cy;
        float d = ShapeDistance(spec, px, py);
        float dpx;
        if (isotropic) {
            dpx = d * pxPerUnit;
        } else {
            float gx = (ShapeDistance(spec, px + e, py) - ShapeDistance(spec, px - e, py)) / (2 * e);
            float gy = (ShapeDistance(spec, px, py + e) - ShapeDistance(spec, px, py - e)) / (2 * e);
            float sgx = gx * inv.a + gy * inv.b, sgy = gx * inv.c + gy * inv.d;
            float g = std::sqrt(sgx * sgx + sgy * sgy);
            dpx = g > 1e-6f ? d / g : d * std::sqrt(std::fabs(toRegion.Det()));
        }
        float cov = CoverageFromDistance(dpx);
        return Premultiplied{cov, cov, cov, cov};
    };
    return BakeAffine(toRegion, width, height, sampler);
}

void SdlRenderer::DrawBakedShape(const DrawItem& item, const Affine2& m) {
    float sx = std::max(m.ScaleX(), 1e-4f), sy = std::max(m.ScaleY(), 1e-4f);
    float x0 = std::min(item.x, item.x + item.w), x1 = std::max(item.x, item.x + item.w);
    float y0 = std::min(item.y, item.y + item.h), y1 = std::max(item.y, item.y + item.h);
    float padX = 1.5f / sx, padY = 1.5f / sy;
    auto plan = PlanBake(m, x0 - padX, y0 - padY, x1 + padX, y1 + padY, screenWidth_, screenHeight_);
    if (!plan) return;
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    std::string key = "S|" + std::to_string(int(item.shape)) + "|" + Quantized((x1 - x0) * 0.5f, 1000) + "|" +
                      Quantized((y1 - y0) * 0.5f, 1000) + "|" + Quantized(item.cornerRadius, 1000) + "|" +
                      Quantized(item.thickness, 1000) + "|" + plan->key + "|" + Quantized(cx, 1000) + "," +
                      Quantized(cy, 1000);
    const TextureCache::Entry* image = cache_.Find(key);
    if (!image) {
        if (!MayMake()) return;
        std::vector<uint32_t> pixels = ShapePixels(item, plan->toRegion, plan->width, plan->height);
        image = cache_.Insert(
            key, {MakeTexture(pixels.data(), plan->width, plan->height), nullptr, plan->width, plan->height});
        ++stats_.shapeImages;
    }
    DrawImage(key, *image, Affine2{1, 0, 0, 1, float(plan->x), float(plan->y)}, item.color, false);
}

void SdlRenderer::DrawTurnedShape(const DrawItem& item, const Affine2& m) {
    // The shape upright at its size in pixels, with a transparent margin for the edge to fade
    // into; the renderer turns and places the textured quad itself, so a turning or moving shape
    // is made once.
    constexpr float kMargin = 2;
    float sx = std::max(m.ScaleX(), 1e-4f), sy = std::max(m.ScaleY(), 1e-4f);
    float x0 = std::min(item.x, item.x + item.w), x1 = std::max(item.x, item.x + item.w);
    float y0 = std::min(item.y, item.y + item.h), y1 = std::max(item.y, item.y + item.h);
    int width = int(std::ceil((x1 - x0) * sx + 2 * kMargin)),
        height = int(std::ceil((y1 - y0) * sy + 2 * kMargin));
    if (width < 1 || height < 1 || long(width) * height > kMaxBakePixels) return;
    // Local units to image pixels (y down); the image's far edges take what the rounding up added.
    const float left = x0 - kMargin / sx, top = y1 + kMargin / sy;
    const Affine2 toImage{sx, 0, 0, -sy, -sx * left, sy * top};
    std::string key = "U|" + std::to_string(int(item.shape)) + "|" + std::to_string(width) + "x" +
                      std::to_string(height) + "|" + Quantized(item.cornerRadius * sx, 64) + "|" +
                      Quantized(item.thickness * sx, 64) + "|" + Quantized((x1 - x0) * sx, 64) + "," +
                      Quantized((y1 - y0) * sy, 64);
    const TextureCache::Entry* image = cache_.Find(key);
    if (!image) {
        if (!MayMake()) return;
        std::vector<uint32_t> pixels = ShapePixels(item, toImage, width, height);
        image = cache_.Insert(key, {MakeTexture(pixels.data(), width, height), nullptr, width, height});
        ++stats_.shapeImages;
    }
    if (!image->texture) return;
    DrawImage(key, *image, m * toImage.Inverse(), item.color, false);
}

}  // namespace engine::sdl
