/*
 * Opens each of the two font weights on first request and keeps one handle per weight, resized in
 * place when another size is asked for. A failed open is remembered in the face, so later requests
 * return null without trying the file or logging again.
 */
#include "engine/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::sdl {

FontLibrary::FontLibrary() {
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed before TTF_Quit, which shuts down the library they depend on.
    for (Face& f : faces_)
        if (f.font) TTF_CloseFont(f.font);
    if (ready_) TTF_Quit();
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize) {
    if (!ready_ || pixelSize <= 0) return nullptr;
    Face& face = faces_[bold ? 1 : 0];
    if (face.failed) return nullptr;
    if (!face.font) {
        std::string path = Resources::AssetPath(bold ? kBoldFont : kRegularFont);
        face.font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!face.font) {
            face.failed = true;
            Log::Error("Cannot open the font " + path + ": " + TTF_GetError());
            return nullptr;
        }
        face.size = pixelSize;
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    } else if (face.size != pixelSize) {
        if (TTF_SetFontSize(face.font, pixelSize) != 0) return nullptr;
        face.size = pixelSize;
    }
    return face.font;
}

}  // namespace engine::sdl
