#pragma once
// OffscreenTarget: a picture in memory with a software renderer on it, for drawing frames with
// no display at all (screenshots, tests). Needs no video driver.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::sdl {

class OffscreenTarget {
  public:
    // A width x height target; Valid() is false (and the reason logged) when it cannot be made.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool Valid() const { return renderer_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    SDL_Renderer* Renderer() const { return renderer_; }  // owned by the target

    // The colour of a pixel, with (x, y) in pixels from the top-left (rows run down, as stored).
    // Out of range gives transparent black.
    Color PixelTopDown(int x, int y) const;
    // The colour at a point given in screen pixels with y up (the engine's convention).
    Color PixelAt(float x, float yUp) const;
    // Writes the picture as a PNG; false (and logged) on failure.
    bool SavePng(const std::string& path) const;

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::sdl
