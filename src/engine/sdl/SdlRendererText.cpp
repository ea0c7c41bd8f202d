// SdlRenderer's texts: lines, alignment and the text images.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlRendererParts.h"

namespace engine::sdl {

using namespace render;

namespace {

// Yields at least one line: empty text gives one empty line, and a trailing newline adds an empty
// line, so "a\n" counts as multi-line in RenderText.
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

}  // namespace

// Colour is left out because the text is rendered white and tinted when drawn. Alignment counts
// only for several lines, where it shifts them against each other inside the image; a single line
// gets "-" and shares one image across alignments. The text comes last, so a '|' in it cannot be
// mistaken for a field separator.
std::string SdlRenderer::TextKey(const DrawItem& item, int pixelSize, int availableWidth) {
    const bool multiLine = item.text.find('\n') != std::string::npos;
    std::string key;
    key.reserve(24 + item.text.size());
    key.append(item.bold ? "T|b|" : "T|r|").append(std::to_string(pixelSize)).append("|");
    key.append(std::to_string(availableWidth)).append("|");
    key.append(multiLine ? std::to_string(int(Horizontal(item.align))) : "-").append("|");
    return key.append(item.text);
}

// The caller owns the returned surface. It is null when there is no font, the text is empty, or
// rendering or conversion fails.
SDL_Surface* SdlRenderer::RenderText(const DrawItem& item, int pixelSize, int availableWidth) {
    std::vector<std::string> lines = SplitLines(item.text);
    TTF_Font* font = fonts_.Get(item.bold, pixelSize);
    if (!font) return nullptr;
    int size = pixelSize;
    int widest = WidestLine(font, lines);
    if (availableWidth > 0 && widest > availableWidth) {
        // Text width grows nearly in step with the font size, so the ratio gives a first guess:
        // size 40, 300 pixels wide with 200 available, gives floor(26.67) = 26. Rounded glyph
        // widths can leave that slightly too wide, so the loop steps down until the text fits or
        // the size reaches 1.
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
        // A wrap width of 0 breaks only at newlines; the split lines serve just for counting and
        // measuring.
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
    // Both scales are divisors below, so a collapsed item is dropped here.
    if (sx <= 1e-4f || sy <= 1e-4f) return;
    // The vertical scale alone sets the font size, and the horizontal one the room to fit:
    // fontSize 20 and w 100 at scales 2 and 1.5 give size 30 with 200 pixels available.
    int pixelSize = int(std::lround(std::min(item.fontSize * sy, 2000.f)));
    if (pixelSize < 1) return;
    // A rectangle with no width has nothing to fit into: such text is drawn at its own size.
    int available = item.shrinkToFit ? int(std::lround(std::fabs(item.w) * sx)) : -1;
    if (available < 1) available = -1;
    const std::string key = TextKey(item, pixelSize, available);
    const TextureCache::Entry* image = TextImage(item, pixelSize, available, key);
    // A null entry means that MayMake refused; an entry without a texture is one that could not be
    // made.
    if (!image || !image->texture) return;

    // `lx` and `ly` become the image's bottom-left corner in local units, where y points up. For
    // an item from x 10 to 110 and a 120-pixel image at scale 2, `lw` is 60 and centring gives (10
    // + 110 - 60) / 2 = 30. An image wider than the item sticks out equally on both sides.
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
    // The callback renders with the same arguments as the cached image, so its pixels match. It
    // captures locals by reference and must not outlive this call.
    DrawImage(key, *image, m * pixelToLocal, item.color, true,
              [&] { return RenderText(item, pixelSize, available); });
}

}  // namespace engine::sdl
