#pragma once
// SdlPlatform: the running platform through SDL. Links open with SDL's own URL call (never a
// shell) and only when Platform::IsAllowedUrl accepts them; keeping the screen awake turns the
// screen saver off. Desktops have no multi-touch to switch off, so that is only remembered. A
// shared text goes to SDL's clipboard.
#include <functional>
#include <string>

#include "engine/Platform.h"

namespace engine::sdl {

class SdlPlatform : public Platform {
  public:
    // Opens an allowed link; true when the system took it. The default is SDL_OpenURL.
    using Opener = std::function<bool(const std::string& url)>;

    SdlPlatform(std::string appId, std::string version, Opener opener = {});

    // From SDL's platform name: Linux, Windows and macOS are the desktop development platform.
    RuntimePlatform Running() const override;
    std::string AppId() const override { return appId_; }
    std::string Version() const override { return version_; }
    // Refused links (any scheme but http, https and the stores) give false and a warning.
    bool OpenURL(const std::string& url) override;
    void SetKeepAwake(bool keepAwake) override;
    void SetMultiTouch(bool enabled) override { multiTouch_ = enabled; }
    // SDL's clipboard (the browser build's platform has its own, engine/web).
    ShareOutcome ShareText(const std::string& text) override;

    bool KeepAwake() const { return keepAwake_; }
    bool MultiTouch() const { return multiTouch_; }

    // Maps an SDL platform name ("Linux", "Android", ...) to the engine's platform.
    static RuntimePlatform FromPlatformName(const std::string& name);

  private:
    std::string appId_, version_;
    Opener opener_;
    bool keepAwake_ = false;
    bool multiTouch_ = true;
};

}  // namespace engine::sdl
