#pragma once
// What the renderer's parts (frame, shapes, texts, pictures) share: the size limits, colours, the
// plan of a baked image and the upright quad.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/DrawList.h"
#include "engine/sdl/Affine2.h"

namespace engine::sdl::render {

constexpr int kMaxImageSide = 8192;  // larger than any texture a renderer must support
constexpr long kMaxBakePixels = 4096L * 4096L;

SDL_Color ToSdlColor(Color c);
std::string Quantized(float v, float steps);

// Where a baked (resampled) image of a local rectangle goes: its screen pixels and the map from
// local units into them, quantized so that a still item finds its image again next frame.
struct BakePlan {
    int x = 0, y = 0, width = 0, height = 0;
    Affine2 toRegion;
    std::string key;
};

std::optional<BakePlan> PlanBake(const Affine2& m, float x0, float y0, float x1, float y1, int screenW,
                                 int screenH);

// Appends an axis-aligned textured quad with its corners in screen order (see the definition).
void AppendUprightQuad(const Vec2 p[4], const Vec2 uv[4], SDL_Color color, SDL_Vertex* out, int* indices,
                       int base);

inline const uint32_t* Pixels(const SDL_Surface* s) {
    return static_cast<const uint32_t*>(s->pixels);
}

}  // namespace engine::sdl::render
