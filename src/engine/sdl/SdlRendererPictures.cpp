// SdlRenderer's pictures: PNG and SVG files made at their on-screen size.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/sdl/ImageResample.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlRendererParts.h"

namespace engine::sdl {

using namespace render;

namespace {

// Only `s` is lower-cased, so `suffix` must be in lower case already: "Logo.SVG" matches ".svg".
bool EndsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower((unsigned char)s[s.size() - suffix.size() + i]) != suffix[i]) return false;
    return true;
}

}  // namespace

// Keeps the decoded file at its own size under a "PS|" key, as a surface without a texture, so
// each new drawn size is resampled from memory instead of reading the file again. A failed load is
// stored too, with a null surface: callers must test `surface`, and the file is not tried again
// while the entry stays cached.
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

// Returns a new ARGB8888 surface that the caller owns, or null on failure. An SVG is read from its
// file on each call.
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
            // The loader leaves the stream open, so it is closed here whether or not the load
            // worked.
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
    // Even at the matching size a copy is made: the source surface belongs to the cache, and
    // handing it out would let it be freed twice.
    if (s->w == width && s->h == height)
        return SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(s), SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch is in bytes and a pixel takes four, so this passes the row step in pixels, which
    // can exceed the width.
    std::vector<uint32_t> resized = ResizeArgb(Pixels(s), s->w, s->h, s->pitch / 4, width, height);
    return MakeSurface(resized.data(), width, height);
}

const TextureCache::Entry* SdlRenderer::PictureImage(const std::string& picture, int width, int height,
                                                     std::string& key) {
    key = "P|" + std::to_string(width) + "x" + std::to_string(height) + "|" + picture;
    if (const TextureCache::Entry* e = cache_.Find(key)) return e;
    // Nothing is cached on this path, so a later draw asks again.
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
    // For example, a 100 x 50 item with scales 2 and 0.5 and rasterScale 1 gets a 200 x 100 image,
    // which the matrix then squeezes to 25 pixels high.
    int width = int(std::lround(std::fabs(item.w) * scale));
    int height = int(std::lround(std::fabs(item.h) * scale));
    if (width < 1 || height < 1) return;
    width = std::min(width, kMaxImageSide);
    height = std::min(height, kMaxImageSide);
    std::string key;
    const TextureCache::Entry* image = PictureImage(item.picture, width, height, key);
    if (!image || !image->texture) return;
    Affine2 pixelToLocal{item.w / image->width, 0, 0, -item.h / image->height, item.x, item.y + item.h};
    // The matrix takes pixel (0, 0) to (x, y + h) and the far corner to (x + w, y). The signs of w
    // and h are kept here, unlike in the image size, so a negative width mirrors the picture.
    DrawImage(key, *image, m * pixelToLocal, item.color, true,
              [&] { return RenderPicture(item.picture, width, height); });
}

}  // namespace engine::sdl
