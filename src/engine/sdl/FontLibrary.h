#pragma once
// The game's two font weights (regular and bold, under <assets>/fonts), opened on first use and
// sized per request. A font that cannot be opened is reported once and then draws nothing.
#include <string>

struct _TTF_Font;

namespace engine::sdl {

class FontLibrary {
  public:
    static constexpr const char* kRegularFont = "fonts/Quicksand-Medium.ttf";
    static constexpr const char* kBoldFont = "fonts/Quicksand-Bold.ttf";

    FontLibrary();   // starts SDL_ttf (reference counted)
    ~FontLibrary();  // closes the fonts and stops SDL_ttf
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font of that weight set to `pixelSize` (pixels per em), or null when its file is
    // missing or unreadable. Owned by the library; valid until the next call.
    _TTF_Font* Get(bool bold, int pixelSize);

  private:
    struct Face {
        _TTF_Font* font = nullptr;
        int size = 0;
        bool failed = false;
    };
    Face faces_[2];
    bool ready_ = false;
};

}  // namespace engine::sdl
