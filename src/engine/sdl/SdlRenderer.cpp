/*
 * Turns a DrawList into SDL geometry calls. Draw and Prepare share Walk, which drops items that
 * cannot show, builds each remaining item's matrix, applies its clip and hands it to the method
 * for its kind. Finished images live in cache_, and MayMake decides whether a missing one may be
 * made now. While preparing_ is set, Submit and the clip calls leave the target alone, so the same
 * walk only fills the cache. DrawImage reaches the screen in one of three ways: an upright quad, a
 * turned quad, or a copy resampled to the pixel grid.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ScreenSpace.h"
#include "engine/sdl/AffineBake.h"
#include "engine/sdl/ImageResample.h"
#include "engine/sdl/SdlRendererParts.h"
#include "engine/sdl/ShapeRaster.h"

namespace engine::sdl::render {

// Clamping comes first so that a value outside 0..1 cannot wrap around in Uint8. Halves round up:
// 0.5 gives 127.5 and so 128.
SDL_Color ToSdlColor(Color c) {
    auto ch = [](float v) { return Uint8(std::lround(Clamp01(v) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Gives the whole number of steps as text, so nearly equal values usually share a cache key: with
// 16 steps, 3.30 (52.8) and 3.32 (53.12) both give "53".
std::string Quantized(float v, float steps) {
    return std::to_string(std::lround(double(v) * steps));
}

// Finds the pixel region that the transformed box covers on screen and the matrix from local units
// into that region. The key holds the offset relative to the region, not the region's place, so an
// item moved by whole pixels with the same part visible finds its old image again.
std::optional<BakePlan> PlanBake(const Affine2& m, float x0, float y0, float x1, float y1, int screenW,
                                 int screenH) {
    Vec2 c[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Only the visible part (with a margin) is made: a huge rotated item costs no more than the screen.
    float vx0 = std::max(minX, -2.f), vy0 = std::max(minY, -2.f);
    float vx1 = std::min(maxX, screenW + 2.f), vy1 = std::min(maxY, screenH + 2.f);
    // The negated test rejects an empty region and also NaN bounds, for which both comparisons are
    // false.
    if (!(vx1 > vx0 && vy1 > vy0)) return std::nullopt;
    BakePlan plan;
    // The region is rounded outwards, with one more pixel at the far side: from 10.4 to 20.2 it
    // starts at 10 and is 21 - 10 + 1 = 12 wide.
    plan.x = int(std::floor(vx0));
    plan.y = int(std::floor(vy0));
    plan.width = int(std::ceil(vx1)) - plan.x + 1;
    plan.height = int(std::ceil(vy1)) - plan.y + 1;
    if (long(plan.width) * plan.height > kMaxBakePixels) return std::nullopt;
    // The matrix is rounded by the same steps as the key, so an image found by its key matches
    // whichever nearly equal transform made it. The linear part needs finer steps because its
    // error grows with distance: half a step over 2000 units is about 0.015 pixel, while the
    // offset is at most 1/32 pixel off.
    constexpr float kLinearSteps = 65536.f, kOffsetSteps = 16.f;
    auto q = [](float v, float steps) { return float(std::lround(double(v) * steps) / steps); };
    plan.toRegion = {q(m.a, kLinearSteps), q(m.b, kLinearSteps),           q(m.c, kLinearSteps),
                     q(m.d, kLinearSteps), q(m.tx - plan.x, kOffsetSteps), q(m.ty - plan.y, kOffsetSteps)};
    plan.key = Quantized(m.a, kLinearSteps) + "," + Quantized(m.b, kLinearSteps) + "," +
               Quantized(m.c, kLinearSteps) + "," + Quantized(m.d, kLinearSteps) + "," +
               Quantized(m.tx - plan.x, kOffsetSteps) + "," + Quantized(m.ty - plan.y, kOffsetSteps) + "," +
               std::to_string(plan.width) + "x" + std::to_string(plan.height);
    return plan;
}

// Appends an axis-aligned textured quad with its corners in screen order (top-left first,
// clockwise). The software renderer draws such quads as plain rectangle copies; given in any
// other order (a y flip, a mirror) it takes a flipped copy path that lands a pixel off.
void AppendUprightQuad(const Vec2 p[4], const Vec2 uv[4], SDL_Color color, SDL_Vertex* out, int* indices,
                       int base) {
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int k = 1; k < 4; ++k) {
        minX = std::min(minX, p[k].x), maxX = std::max(maxX, p[k].x);
        minY = std::min(minY, p[k].y), maxY = std::max(maxY, p[k].y);
    }
    // Each output corner takes the texture coordinate of the input corner in the same half of the
    // box, so a mirrored image stays mirrored while its corners are reordered. In a box from (10,
    // 20) to (30, 60) the middle is (20, 40), and an input corner at (10, 60) goes to slot 3,
    // bottom left.
    float midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
    Vec2 target[4] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < 4; ++k)
            if ((p[k].x < midX) == (target[t].x < midX) && (p[k].y < midY) == (target[t].y < midY)) {
                out[t] = {{target[t].x, target[t].y}, color, {uv[k].x, uv[k].y}};
                break;
            }
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k) indices[k] = base + order[k];
}

}  // namespace engine::sdl::render

namespace engine::sdl {

using namespace render;

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, size_t cacheBytes)
    : renderer_(renderer),
      cache_(cacheBytes ? cacheBytes : kMinCacheBytes),
      sizedFromScreen_(cacheBytes == 0) {
    // A GPU renderer filters turned textured quads well; SDL's software one does not.
    SDL_RendererInfo info;
    // If the renderer's info cannot be read this stays false, and turned images are resampled as
    // for the software renderer.
    turnsQuads_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0 &&
                  std::string(info.name ? info.name : "") != "software";
}

SdlRenderer::~SdlRenderer() {
    // SDL textures belong to their renderer and are destroyed with it, so the cache is emptied
    // while renderer_ still exists.
    cache_.Clear();
}

void SdlRenderer::Draw(const DrawList& list, int screenWidth, int screenHeight, Color clear) {
    preparing_ = false;
    Walk(list, screenWidth, screenHeight, &clear);
}

// What a walk made before running out of time stays in cache_, so calling again with the same list
// carries on from there as long as those images are not evicted.
bool SdlRenderer::Prepare(const DrawList& list, int screenWidth, int screenHeight, double budgetSeconds,
                          const DrawList* made) {
    preparing_ = true;
    incomplete_ = false;
    deadline_ = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()) + budgetSeconds;
    Walk(list, screenWidth, screenHeight, nullptr, made);
    preparing_ = false;
    return !incomplete_;
}

// Once the deadline has passed, incomplete_ stays set and refuses the rest of this walk without
// reading the clock again. The time is checked before an image is made, not during, so one slow
// image can overrun the budget.
bool SdlRenderer::MayMake() {
    if (!preparing_) return true;
    if (!incomplete_ &&
        double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()) > deadline_)
        incomplete_ = true;
    return !incomplete_;
}

void SdlRenderer::Walk(const DrawList& list, int screenWidth, int screenHeight, const Color* clear,
                       const DrawList* made) {
    // Four screens at 4 bytes a pixel: 540 x 960 comes to 8,294,400 bytes, so the 16 MiB minimum
    // applies, while 1170 x 2532 gets 47,399,040. Negative sizes become 0 before the conversion to
    // size_t, which would make them huge.
    if (sizedFromScreen_)
        cache_.SetMaxBytes(std::max(kMinCacheBytes, kCachedScreens * size_t(std::max(screenWidth, 0)) *
                                                        size_t(std::max(screenHeight, 0)) * 4));
    cache_.BeginFrame();
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    if (clear) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // for the untextured fills
        SDL_Color c = ToSdlColor(*clear);
        // The clear colour's own alpha is ignored; the background is opaque.
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer_);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawItem& item = list[i];
        if (made && i < made->size() && item == (*made)[i]) continue;  // its images are there
        // Off screen (a parked screen) or invisible: nothing to make or draw.
        if (!ShowsOnScreen(item, screenWidth, screenHeight)) continue;
        Affine2 m = Affine2::FromScreenTransform(item.transform, float(screenHeight));
        float det = m.Det();
        // A scale of zero on either axis gives determinant 0 and covers no area. Values that are
        // not finite must stop here too, because converting them to int pixel positions further on
        // is undefined.
        if (!std::isfinite(det) || std::fabs(det) < 1e-8f || !std::isfinite(m.tx) || !std::isfinite(m.ty))
            continue;
        if (!ApplyClip(item)) continue;
        switch (item.kind) {
            case DrawItem::Kind::Shape:
                DrawShape(item, m);
                break;
            case DrawItem::Kind::Picture:
                DrawPicture(item, m);
                break;
            case DrawItem::Kind::Text:
                DrawText(item, m);
                break;
        }
        if (incomplete_) break;
    }
    // The clip rectangle is renderer state and would otherwise still apply to whatever is drawn
    // next.
    if (!preparing_) SDL_RenderSetClipRect(renderer_, nullptr);
}

// Returns false when the clip leaves nothing on screen, so Walk skips the item. Clip rectangles
// count y upwards from the bottom and SDL counts downwards from the top: on a 960 pixel high
// screen, y 100 with height 50 becomes rows 810 to 860.
bool SdlRenderer::ApplyClip(const DrawItem& item) {
    if (!item.clip) {
        if (!preparing_) SDL_RenderSetClipRect(renderer_, nullptr);
        return true;
    }
    const ScreenRect& r = *item.clip;
    // The edges are rounded rather than the width, so clips that share an edge meet without a gap
    // or overlap: x 0.4 with width 10.2 ends at 11, where a neighbour starting at 10.6 begins.
    int left = int(std::lround(r.x)), right = int(std::lround(r.x + r.w));
    int top = int(std::lround(screenHeight_ - (r.y + r.h))), bottom = int(std::lround(screenHeight_ - r.y));
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, screenWidth_), bottom = std::min(bottom, screenHeight_);
    if (right <= left || bottom <= top) return false;  // nothing of the item can show
    SDL_Rect rect{left, top, right - left, bottom - top};
    if (!preparing_) SDL_RenderSetClipRect(renderer_, &rect);
    return true;
}

void SdlRenderer::DrawImage(const std::string& key, const TextureCache::Entry& image, const Affine2& p,
                            Color tint, bool snap, const std::function<SDL_Surface*()>& pixels) {
    if (!image.texture || image.width <= 0 || image.height <= 0) return;
    SDL_Color color = ToSdlColor(tint);
    float w = float(image.width), h = float(image.height);
    int idx[6] = {0, 1, 2, 0, 2, 3};
    if (p.AxisAligned()) {
        Vec2 c[4] = {p.Apply({0, 0}), p.Apply({w, 0}), p.Apply({w, h}), p.Apply({0, h})};
        // Drawn 1:1: land on whole pixels, so a linear-filtering renderer keeps it sharp.
        if (snap && std::fabs(std::fabs(p.a) - 1) < 1e-3f && std::fabs(std::fabs(p.d) - 1) < 1e-3f) {
            // All four corners move by the same amount, which keeps the size: a 50 pixel wide
            // image from 10.3 to 60.3 lands on 10 to 60.
            float dx = std::round(c[0].x) - c[0].x, dy = std::round(c[0].y) - c[0].y;
            for (Vec2& v : c) v = v + Vec2{dx, dy};
        }
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        AppendUprightQuad(c, uv, color, v, idx, 0);
        Submit(image.texture, v, 4, idx, 6);
        return;
    }
    if (turnsQuads_) {
        // The renderer samples the texture under the turn itself.
        const Vec2 c[4] = {p.Apply({0, 0}), p.Apply({w, 0}), p.Apply({w, h}), p.Apply({0, h})};
        SDL_Vertex v[4] = {{{c[0].x, c[0].y}, color, {0, 0}},
                           {{c[1].x, c[1].y}, color, {1, 0}},
                           {{c[2].x, c[2].y}, color, {1, 1}},
                           {{c[3].x, c[3].y}, color, {0, 1}}};
        Submit(image.texture, v, 4, idx, 6);
        return;
    }
    // Rotated or sheared: resample onto the screen grid (one pixel of margin so edges fade).
    auto plan = PlanBake(p, -1, -1, w + 1, h + 1, screenWidth_, screenHeight_);
    if (!plan) return;
    // Neither the tint nor the screen position is part of the key: the tint is applied through the
    // vertices and plan->x and plan->y place the quad, so one resampled image serves them all.
    std::string bakedKey = "B|" + plan->key + "|" + key;
    const TextureCache::Entry* baked = cache_.Find(bakedKey);
    if (!baked) {
        // Asked before the pixels are fetched, since rendering them again and resampling are the
        // costly steps. An image already cached is still used after the budget is spent.
        if (!MayMake()) return;
        // The image's own pixels are kept only while something is drawn turned: made again here
        // when needed, not held for every text and picture on screen.
        const std::string pixelsKey = "PX|" + key;
        const TextureCache::Entry* source = cache_.Find(pixelsKey);
        if (!source) {
            TextureCache::Entry kept;
            kept.surface = pixels ? pixels() : nullptr;
            if (kept.surface) kept.width = kept.surface->w, kept.height = kept.surface->h;
            // Inserted even without a surface, so a failure is remembered and pixels() is not
            // called again while the entry lasts. The entry holds the surface from here on; this
            // method does not free it.
            source = cache_.Insert(pixelsKey, kept);
        }
        if (!source->surface) return;
        const SDL_Surface* s = source->surface;
        const uint32_t* px = Pixels(s);
        // SDL gives the pitch in bytes and the sampler indexes 32-bit pixels. Rows may be padded,
        // so the width cannot stand in for it.
        int pitch = s->pitch / 4;
        std::vector<uint32_t> pixels =
            BakeAffine(plan->toRegion, plan->width, plan->height,
                       [&](float u, float v) { return SampleBilinear(px, s->w, s->h, pitch, u, v); });
        // The resampled pixels have their own buffer, so source is no longer needed when this
        // insert changes the cache. A null texture is stored as well, which keeps a failed image
        // from being resampled each time.
        baked = cache_.Insert(bakedKey, {MakeTexture(pixels.data(), plan->width, plan->height), nullptr,
                                         plan->width, plan->height});
        ++stats_.bakedImages;
    }
    if (!baked->texture) return;
    // The corners are whole pixels and the quad is as large as its texture, so it is copied 1:1
    // and not filtered a second time.
    float x0 = float(plan->x), y0 = float(plan->y), x1 = x0 + plan->width, y1 = y0 + plan->height;
    SDL_Vertex v[4] = {{{x0, y0}, color, {0, 0}},
                       {{x1, y0}, color, {1, 0}},
                       {{x1, y1}, color, {1, 1}},
                       {{x0, y1}, color, {0, 1}}};
    Submit(baked->texture, v, 4, idx, 6);
}

// `vertices` must point to SDL_Vertex values; it is untyped because the header does not declare
// that type. Returning here while preparing lets the drawing code run unchanged up to this point.
void SdlRenderer::Submit(SDL_Texture* texture, const void* vertices, int vertexCount, const int* indices,
                         int indexCount) {
    if (preparing_) return;
    SDL_RenderGeometry(renderer_, texture, static_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                       indexCount);
}

// `argb` must be tightly packed, width * 4 bytes a row. A size outside 1..kMaxImageSide gives
// null, which DrawImage treats as nothing to draw.
SDL_Texture* SdlRenderer::MakeTexture(const uint32_t* argb, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, argb, width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

TextureCache::Entry SdlRenderer::TextureOf(SDL_Surface* surface) {
    TextureCache::Entry entry;
    if (!surface) return entry;
    entry.width = surface->w;
    entry.height = surface->h;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The surface is freed whether or not the texture was made, so the caller must not use it
    // afterwards. After a failure the entry keeps its size with a null texture.
    SDL_FreeSurface(surface);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    return entry;
}

// The caller owns the result. Rows are copied one by one because the surface's pitch may be larger
// than width * 4.
SDL_Surface* SdlRenderer::MakeSurface(const uint32_t* argb, int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < height; ++y)
        std::copy(argb + size_t(y) * width, argb + size_t(y + 1) * width,
                  reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch));
    return s;
}

void SdlRenderer::WarnOnce(const std::string& what, const std::string& message) {
    // insert reports true only for a new `what`, so a second message under the same key is dropped
    // even if its text differs.
    if (warned_.insert(what).second) Log::Warning(message);
}

}  // namespace engine::sdl
