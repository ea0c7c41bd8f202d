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
#include "engine/sdl/ShapeRaster.h"

namespace engine::sdl {
namespace {

constexpr int kPad = 2;              // transparent pixels around a nine-slice shape
constexpr int kMaxImageSide = 8192;  // larger than any texture a renderer must support
constexpr long kMaxBakePixels = 4096L * 4096L;

SDL_Color ToSdlColor(Color c) {
    auto ch = [](float v) { return Uint8(std::lround(Clamp01(v) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

std::string Quantized(float v, float steps) {
    return std::to_string(std::lround(double(v) * steps));
}

// Where a baked (resampled) image of a local rectangle goes: its screen pixels and the map from
// local units into them, quantized so that a still item finds its image again next frame.
struct BakePlan {
    int x = 0, y = 0, width = 0, height = 0;
    Affine2 toRegion;
    std::string key;
};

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
    if (!(vx1 > vx0 && vy1 > vy0)) return std::nullopt;
    BakePlan plan;
    plan.x = int(std::floor(vx0));
    plan.y = int(std::floor(vy0));
    plan.width = int(std::ceil(vx1)) - plan.x + 1;
    plan.height = int(std::ceil(vy1)) - plan.y + 1;
    if (long(plan.width) * plan.height > kMaxBakePixels) return std::nullopt;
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

bool EndsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower((unsigned char)s[s.size() - suffix.size() + i]) != suffix[i]) return false;
    return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

int WidestLine(TTF_Font* font, const std::vector<std::string>& lines) {
    int widest = 0;
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    return widest;
}

enum class HAlign { Left, Center, Right };
enum class VAlign { Bottom, Middle, Top };

HAlign Horizontal(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Left:
        case TextAlign::BottomLeft:
            return HAlign::Left;
        case TextAlign::TopRight:
        case TextAlign::Right:
        case TextAlign::BottomRight:
            return HAlign::Right;
        default:
            return HAlign::Center;
    }
}

VAlign Vertical(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Top:
        case TextAlign::TopRight:
            return VAlign::Top;
        case TextAlign::BottomLeft:
        case TextAlign::Bottom:
        case TextAlign::BottomRight:
            return VAlign::Bottom;
        default:
            return VAlign::Middle;
    }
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

const uint32_t* Pixels(const SDL_Surface* s) {
    return static_cast<const uint32_t*>(s->pixels);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, size_t cacheBytes)
    : renderer_(renderer),
      cache_(cacheBytes ? cacheBytes : kMinCacheBytes),
      sizedFromScreen_(cacheBytes == 0) {
    // A GPU renderer filters turned textured quads well; SDL's software one does not.
    SDL_RendererInfo info;
    turnsQuads_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0 &&
                  std::string(info.name ? info.name : "") != "software";
}

SdlRenderer::~SdlRenderer() {
    cache_.Clear();
}

void SdlRenderer::Draw(const DrawList& list, int screenWidth, int screenHeight, Color clear) {
    preparing_ = false;
    Walk(list, screenWidth, screenHeight, &clear);
}

bool SdlRenderer::Prepare(const DrawList& list, int screenWidth, int screenHeight, double budgetSeconds,
                          const DrawList* made) {
    preparing_ = true;
    incomplete_ = false;
    deadline_ = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()) + budgetSeconds;
    Walk(list, screenWidth, screenHeight, nullptr, made);
    preparing_ = false;
    return !incomplete_;
}

bool SdlRenderer::MayMake() {
    if (!preparing_) return true;
    if (!incomplete_ &&
        double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()) > deadline_)
        incomplete_ = true;
    return !incomplete_;
}

void SdlRenderer::Walk(const DrawList& list, int screenWidth, int screenHeight, const Color* clear,
                       const DrawList* made) {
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
    if (!preparing_) SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderer::ApplyClip(const DrawItem& item) {
    if (!item.clip) {
        if (!preparing_) SDL_RenderSetClipRect(renderer_, nullptr);
        return true;
    }
    const ScreenRect& r = *item.clip;
    int left = int(std::lround(r.x)), right = int(std::lround(r.x + r.w));
    int top = int(std::lround(screenHeight_ - (r.y + r.h))), bottom = int(std::lround(screenHeight_ - r.y));
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, screenWidth_), bottom = std::min(bottom, screenHeight_);
    if (right <= left || bottom <= top) return false;  // nothing of the item can show
    SDL_Rect rect{left, top, right - left, bottom - top};
    if (!preparing_) SDL_RenderSetClipRect(renderer_, &rect);
    return true;
}

// ---- shapes ----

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

// ---- texts ----

std::string SdlRenderer::TextKey(const DrawItem& item, int pixelSize, int availableWidth) {
    const bool multiLine = item.text.find('\n') != std::string::npos;
    std::string key;
    key.reserve(24 + item.text.size());
    key.append(item.bold ? "T|b|" : "T|r|").append(std::to_string(pixelSize)).append("|");
    key.append(std::to_string(availableWidth)).append("|");
    key.append(multiLine ? std::to_string(int(Horizontal(item.align))) : "-").append("|");
    return key.append(item.text);
}

SDL_Surface* SdlRenderer::RenderText(const DrawItem& item, int pixelSize, int availableWidth) {
    std::vector<std::string> lines = SplitLines(item.text);
    TTF_Font* font = fonts_.Get(item.bold, pixelSize);
    if (!font) return nullptr;
    int size = pixelSize;
    int widest = WidestLine(font, lines);
    if (availableWidth > 0 && widest > availableWidth) {
        size = std::max(1, int(std::floor(double(pixelSize) * availableWidth / widest)));
        while (true) {
            font = fonts_.Get(item.bold, size);
            if (!font) return nullptr;
            widest = WidestLine(font, lines);
            if (widest <= availableWidth || size <= 1) break;
            --size;
        }
    }
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = nullptr;
    if (lines.size() > 1) {
        const HAlign h = Horizontal(item.align);
        TTF_SetFontWrappedAlign(font, h == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : h == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
        rendered = TTF_RenderUTF8_Blended_Wrapped(font, item.text.c_str(), white, 0);
    } else if (!item.text.empty()) {
        rendered = TTF_RenderUTF8_Blended(font, item.text.c_str(), white);
    }
    if (!rendered) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    return argb;
}

const TextureCache::Entry* SdlRenderer::TextImage(const DrawItem& item, int pixelSize, int availableWidth,
                                                  const std::string& key) {
    if (const TextureCache::Entry* e = cache_.Find(key)) return e;
    if (!MayMake()) return nullptr;
    ++stats_.textImages;
    // An empty result is cached too, so a text that cannot be drawn is not retried every frame.
    return cache_.Insert(key, TextureOf(RenderText(item, pixelSize, availableWidth)));
}

void SdlRenderer::DrawText(const DrawItem& item, const Affine2& m) {
    if (item.text.empty()) return;
    float sx = m.ScaleX(), sy = m.ScaleY();
    if (sx <= 1e-4f || sy <= 1e-4f) return;
    int pixelSize = int(std::lround(std::min(item.fontSize * sy, 2000.f)));
    if (pixelSize < 1) return;
    // A rectangle with no width has nothing to fit into: such text is drawn at its own size.
    int available = item.shrinkToFit ? int(std::lround(std::fabs(item.w) * sx)) : -1;
    if (available < 1) available = -1;
    const std::string key = TextKey(item, pixelSize, available);
    const TextureCache::Entry* image = TextImage(item, pixelSize, available, key);
    if (!image || !image->texture) return;

    float lw = image->width / sx, lh = image->height / sy;
    float x0 = std::min(item.x, item.x + item.w), x1 = std::max(item.x, item.x + item.w);
    float y0 = std::min(item.y, item.y + item.h), y1 = std::max(item.y, item.y + item.h);
    float lx = 0, ly = 0;
    switch (Horizontal(item.align)) {
        case HAlign::Left:
            lx = x0;
            break;
        case HAlign::Center:
            lx = (x0 + x1 - lw) * 0.5f;
            break;
        case HAlign::Right:
            lx = x1 - lw;
            break;
    }
    switch (Vertical(item.align)) {
        case VAlign::Bottom:
            ly = y0;
            break;
        case VAlign::Middle:
            ly = (y0 + y1 - lh) * 0.5f;
            break;
        case VAlign::Top:
            ly = y1 - lh;
            break;
    }
    // Image pixels (y down from its top-left) to local units.
    Affine2 pixelToLocal{1 / sx, 0, 0, -1 / sy, lx, ly + lh};
    DrawImage(key, *image, m * pixelToLocal, item.color, true,
              [&] { return RenderText(item, pixelSize, available); });
}

// ---- pictures ----

const TextureCache::Entry* SdlRenderer::PictureSource(const std::string& picture, const std::string& path) {
    std::string key = "PS|" + picture;
    if (const TextureCache::Entry* e = cache_.Find(key)) return e;
    TextureCache::Entry entry;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded) {
        entry.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (entry.surface) {
        entry.width = entry.surface->w;
        entry.height = entry.surface->h;
    } else {
        WarnOnce(picture, "Cannot load the picture " + path + ": " + IMG_GetError());
    }
    ++stats_.pictureImages;
    return cache_.Insert(key, entry);
}

SDL_Surface* SdlRenderer::RenderPicture(const std::string& picture, int width, int height) {
    std::string path = Resources::AssetPath(picture);
    if (path.empty()) {
        WarnOnce(picture, "Refusing the picture name " + picture);
        return nullptr;
    }
    if (EndsWithNoCase(picture, ".svg")) {
        // Vector pictures are rasterized at the size they are drawn at.
        SDL_Surface* loaded = nullptr;
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            loaded = IMG_LoadSizedSVG_RW(rw, width, height);
            SDL_RWclose(rw);
        }
        if (!loaded) {
            WarnOnce(picture, "Cannot load the picture " + path + ": " + IMG_GetError());
            return nullptr;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return argb;
    }
    const TextureCache::Entry* source = PictureSource(picture, path);
    if (!source || !source->surface) return nullptr;
    const SDL_Surface* s = source->surface;
    if (s->w == width && s->h == height)
        return SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(s), SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<uint32_t> resized = ResizeArgb(Pixels(s), s->w, s->h, s->pitch / 4, width, height);
    return MakeSurface(resized.data(), width, height);
}

const TextureCache::Entry* SdlRenderer::PictureImage(const std::string& picture, int width, int height,
                                                     std::string& key) {
    key = "P|" + std::to_string(width) + "x" + std::to_string(height) + "|" + picture;
    if (const TextureCache::Entry* e = cache_.Find(key)) return e;
    if (!MayMake()) return nullptr;
    ++stats_.pictureImages;
    return cache_.Insert(key, TextureOf(RenderPicture(picture, width, height)));
}

void SdlRenderer::DrawPicture(const DrawItem& item, const Affine2& m) {
    if (item.picture.empty() || item.w == 0 || item.h == 0) return;
    // Made at the larger of its two scales on both axes: squeezed along one (a coin-like flip, a
    // stretch) it is the same image drawn narrower, not a new one every frame. A soft picture is
    // made smaller than it shows and drawn scaled up.
    const float scale = std::clamp(item.rasterScale, 0.01f, 1.0f) * std::max(m.ScaleX(), m.ScaleY());
    int width = int(std::lround(std::fabs(item.w) * scale));
    int height = int(std::lround(std::fabs(item.h) * scale));
    if (width < 1 || height < 1) return;
    width = std::min(width, kMaxImageSide);
    height = std::min(height, kMaxImageSide);
    std::string key;
    const TextureCache::Entry* image = PictureImage(item.picture, width, height, key);
    if (!image || !image->texture) return;
    Affine2 pixelToLocal{item.w / image->width, 0, 0, -item.h / image->height, item.x, item.y + item.h};
    DrawImage(key, *image, m * pixelToLocal, item.color, true,
              [&] { return RenderPicture(item.picture, width, height); });
}

// ---- images ----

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
    std::string bakedKey = "B|" + plan->key + "|" + key;
    const TextureCache::Entry* baked = cache_.Find(bakedKey);
    if (!baked) {
        if (!MayMake()) return;
        // The image's own pixels are kept only while something is drawn turned: made again here
        // when needed, not held for every text and picture on screen.
        const std::string pixelsKey = "PX|" + key;
        const TextureCache::Entry* source = cache_.Find(pixelsKey);
        if (!source) {
            TextureCache::Entry kept;
            kept.surface = pixels ? pixels() : nullptr;
            if (kept.surface) kept.width = kept.surface->w, kept.height = kept.surface->h;
            source = cache_.Insert(pixelsKey, kept);
        }
        if (!source->surface) return;
        const SDL_Surface* s = source->surface;
        const uint32_t* px = Pixels(s);
        int pitch = s->pitch / 4;
        std::vector<uint32_t> pixels =
            BakeAffine(plan->toRegion, plan->width, plan->height,
                       [&](float u, float v) { return SampleBilinear(px, s->w, s->h, pitch, u, v); });
        baked = cache_.Insert(bakedKey, {MakeTexture(pixels.data(), plan->width, plan->height), nullptr,
                                         plan->width, plan->height});
        ++stats_.bakedImages;
    }
    if (!baked->texture) return;
    float x0 = float(plan->x), y0 = float(plan->y), x1 = x0 + plan->width, y1 = y0 + plan->height;
    SDL_Vertex v[4] = {{{x0, y0}, color, {0, 0}},
                       {{x1, y0}, color, {1, 0}},
                       {{x1, y1}, color, {1, 1}},
                       {{x0, y1}, color, {0, 1}}};
    Submit(baked->texture, v, 4, idx, 6);
}

void SdlRenderer::Submit(SDL_Texture* texture, const void* vertices, int vertexCount, const int* indices,
                         int indexCount) {
    if (preparing_) return;
    SDL_RenderGeometry(renderer_, texture, static_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                       indexCount);
}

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
    SDL_FreeSurface(surface);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    return entry;
}

SDL_Surface* SdlRenderer::MakeSurface(const uint32_t* argb, int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < height; ++y)
        std::copy(argb + size_t(y) * width, argb + size_t(y + 1) * width,
                  reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch));
    return s;
}

void SdlRenderer::WarnOnce(const std::string& what, const std::string& message) {
    if (warned_.insert(what).second) Log::Warning(message);
}

}  // namespace engine::sdl
