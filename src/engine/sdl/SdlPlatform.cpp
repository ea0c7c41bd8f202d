/*
 * Connects the engine's platform calls to SDL: what system this is, opening links, sharing text
 * and keeping the screen awake. A link passes the allow check before it reaches the opener, which
 * a caller can replace at construction. The clipboard and screen saver calls need SDL's video
 * subsystem; without it sharing fails with a warning, and the keep-awake request is just stored.
 */
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace engine::sdl {

SdlPlatform::SdlPlatform(std::string appId, std::string version, Opener opener)
    : appId_(std::move(appId)), version_(std::move(version)), opener_(std::move(opener)) {
    // An empty std::function tests false, so the default argument ends up here and OpenURL can
    // call opener_ without checking it.
    if (!opener_) {
        opener_ = [](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) == 0) return true;
            Log::Warning("Cannot open the link " + utf8::Printable(url, 300) + ": " + SDL_GetError());
            return false;
        };
    }
}

RuntimePlatform SdlPlatform::FromPlatformName(const std::string& name) {
    // The comparison is exact, so a name spelled or capitalised differently falls through to
    // Other.
    if (name == "Linux" || name == "Windows" || name == "Mac OS X" || name == "FreeBSD")
        return RuntimePlatform::DesktopDevelopment;
    if (name == "Android") return RuntimePlatform::Android;
    if (name == "iOS") return RuntimePlatform::IPhone;
    if (name == "Emscripten") return RuntimePlatform::Web;
    return RuntimePlatform::Other;
}

RuntimePlatform SdlPlatform::Running() const {
    return FromPlatformName(SDL_GetPlatform());
}

bool SdlPlatform::OpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        // The link may come from a remote answer: logged printable, never raw.
        Log::Warning("Refusing to open a link that is not http, https or a store link: " +
                     utf8::Printable(url, 300));
        return false;
    }
    return opener_(url);
}

ShareOutcome SdlPlatform::ShareText(const std::string& text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        Log::Warning("Cannot copy the text: there is no window to own the clipboard");
        return ShareOutcome::Failed;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Cannot copy the text to the clipboard: ") + SDL_GetError());
        return ShareOutcome::Failed;
    }
    return ShareOutcome::Copied;
}

void SdlPlatform::SetKeepAwake(bool keepAwake) {
    // Stored ahead of the early return, so KeepAwake() reports the request even when the screen
    // saver is left alone.
    keepAwake_ = keepAwake;
    // The screen saver switch needs the video subsystem; without a window there is no screen.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (keepAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace engine::sdl
