/*
 * Pairs an ARGB8888 surface with a software renderer that draws into it, and reads the result back
 * as colours or a PNG file. Both reading paths flush the renderer first, since queued drawing
 * would otherwise be absent from the pixels.
 */
#include "engine/sdl/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/Log.h"

namespace engine::sdl {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Cannot make an offscreen picture of " + std::to_string(width) + "x" +
                   std::to_string(height));
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::Error(std::string("Cannot make an offscreen renderer: ") + SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer goes first because it draws into the surface.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Color OffscreenTarget::PixelTopDown(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // The software renderer draws straight into the surface; make sure queued work is done.
    SDL_RenderFlush(renderer_);
    // Rows are stepped by pitch, in bytes, because a row may be padded beyond its pixels.
    const uint8_t* row = static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {float((p >> 16) & 255) / 255.f, float((p >> 8) & 255) / 255.f, float(p & 255) / 255.f,
            float(p >> 24) / 255.f};
}

Color OffscreenTarget::PixelAt(float x, float yUp) const {
    // With a height of 100, yUp 0.5 gives 99.5 and so row 99, the bottom one; yUp 0 gives row 100,
    // which is out of range.
    return PixelTopDown(int(std::floor(x)), int(std::floor(height_ - yUp)));
}

bool OffscreenTarget::SavePng(const std::string& path) const {
    if (!surface_) return false;
    SDL_RenderFlush(renderer_);
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("Cannot write the screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::sdl
