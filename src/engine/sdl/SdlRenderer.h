#pragma once
// SdlRenderer: draws a frame's DrawList with an SDL_Renderer (a window's or an offscreen
// surface's; both take the same path).
//
// Every item is drawn with its full transform. Shapes are anti-aliased from signed distances at
// their on-screen pixel size; pictures (PNG, SVG) and texts are made at their on-screen pixel size
// too, so they reach the screen 1:1 and stay crisp. Upright items are textured quads (rounded
// rectangles as nine slices, so a size change costs nothing). Rotated or sheared items are drawn
// as turned quads of their upright image by a GPU renderer; for the software renderer they are
// resampled onto the screen's pixel grid first, which keeps their edges smooth there too. Everything made is
// cached (bounded, least recently used first), so an unchanged text is rendered once, not every frame; only
// textures are kept, and an image's pixels only while it is drawn turned. Items that put nothing on screen (a
// parked screen's) are skipped. Tints are vertex colours.
//
// Failures never stop a frame: a missing picture or font is logged once and draws nothing.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/DrawList.h"
#include "engine/sdl/Affine2.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine::sdl {

class SdlRenderer : public Renderer {
  public:
    // Room for the pictures and texts of a few screens: by default kCachedScreens times the pixels
    // of the screen drawn, and never less than kMinCacheBytes (a 540 x 960 frame uses a few MB, a
    // phone's 1170 x 2532 one several times that). Beyond it the least recently drawn go, so memory
    // stays flat however many levels are played.
    static constexpr size_t kMinCacheBytes = size_t(16) << 20;
    static constexpr size_t kCachedScreens = 4;

    // Draws with `renderer`, which is not owned and must outlive this object. Fonts and pictures
    // are found under Resources::AssetsRoot(). What it makes is cached up to `cacheBytes`, or, with
    // 0, up to the budget sized from the screen.
    explicit SdlRenderer(SDL_Renderer* renderer, size_t cacheBytes = 0);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to `clear` and draws the list; the target must be screenWidth x screenHeight pixels.
    // Does not present.
    void Draw(const DrawList& list, int screenWidth, int screenHeight, Color clear) override;
    // Makes the images the list needs (texts, pictures, shapes, turned items) without drawing,
    // until they are all made or `budgetSeconds` of wall time have passed; true when all are. A
    // frame that needs many new images (a screen's first showing) can so be made over several
    // frames, each a short task, and drawn whole at the end. Items equal to the same place of
    // `made` (a list whose images were all made, e.g. the last one drawn) are passed over.
    bool Prepare(const DrawList& list, int screenWidth, int screenHeight, double budgetSeconds,
                 const DrawList* made = nullptr);

    // How much work the caches saved: each counter is a fresh image made.
    struct Stats {
        long shapeImages = 0;    // nine-slice or baked shape images
        long textImages = 0;     // TTF renders
        long pictureImages = 0;  // pictures decoded or resized
        long bakedImages = 0;    // rotated texts and pictures resampled
    };
    const Stats& GetStats() const { return stats_; }
    size_t CachedImages() const { return cache_.Count(); }
    size_t CachedBytes() const { return cache_.Bytes(); }
    size_t CacheBudget() const { return cache_.MaxBytes(); }

  private:
    // Draw and Prepare: `clear` is null when preparing.
    void Walk(const DrawList& list, int screenWidth, int screenHeight, const Color* clear,
              const DrawList* made = nullptr);
    // Whether a new image may be made now: always while drawing; while preparing, until the
    // budget is spent (after that the walk stops).
    bool MayMake();
    void DrawShape(const DrawItem& item, const Affine2& m);
    void DrawNineSlice(const DrawItem& item, const Affine2& m);
    void DrawBakedShape(const DrawItem& item, const Affine2& m);
    void DrawTurnedShape(const DrawItem& item, const Affine2& m);
    // The shape's coverage (white, ARGB) in a width x height image that `toRegion` maps local
    // units into.
    std::vector<uint32_t> ShapePixels(const DrawItem& item, const Affine2& toRegion, int width, int height);
    void DrawText(const DrawItem& item, const Affine2& m);
    void DrawPicture(const DrawItem& item, const Affine2& m);
    // Draws a cached image whose pixels map to the screen through `pixelToScreen`; `pixels` makes
    // the image's pixels again (a new surface, or null) when it must be resampled.
    void DrawImage(const std::string& key, const TextureCache::Entry& image, const Affine2& pixelToScreen,
                   Color tint, bool snap, const std::function<SDL_Surface*()>& pixels = {});
    static std::string TextKey(const DrawItem& item, int pixelSize, int availableWidth);
    SDL_Surface* RenderText(const DrawItem& item, int pixelSize, int availableWidth);
    const TextureCache::Entry* TextImage(const DrawItem& item, int pixelSize, int availableWidth,
                                         const std::string& key);
    SDL_Surface* RenderPicture(const std::string& picture, int width, int height);
    const TextureCache::Entry* PictureImage(const std::string& picture, int width, int height,
                                            std::string& key);
    // A texture of the surface's pixels (the surface is freed); an empty entry for none.
    TextureCache::Entry TextureOf(SDL_Surface* surface);
    const TextureCache::Entry* PictureSource(const std::string& picture, const std::string& path);
    bool ApplyClip(const DrawItem& item);
    void Submit(SDL_Texture* texture, const void* vertices, int vertexCount, const int* indices,
                int indexCount);
    SDL_Texture* MakeTexture(const uint32_t* argb, int width, int height);
    SDL_Surface* MakeSurface(const uint32_t* argb, int width, int height);
    void WarnOnce(const std::string& what, const std::string& message);

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    TextureCache cache_;
    bool sizedFromScreen_;
    // A GPU renderer: turned (and moving non-box) items are drawn as turned textured quads of an
    // upright image; the software renderer gets them resampled onto its pixel grid instead.
    bool turnsQuads_ = false;
    std::unordered_set<std::string> warned_;
    int screenWidth_ = 0, screenHeight_ = 0;
    bool preparing_ = false, incomplete_ = false;
    double deadline_ = 0;  // seconds on SDL's performance counter
    Stats stats_;
};

}  // namespace engine::sdl
