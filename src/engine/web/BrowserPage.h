#pragma once
// BrowserPage: what the web build and its page tell each other. The data folder lives in the
// browser's IndexedDB (mounted and read by the page before the game starts); every finished write
// is sent on to it at once, so closing the tab right after a save loses nothing (the page reports
// how each put fared to engine::StorageStatus, letterloom_report_storage). The page also
// reports the screen's safe-area insets and a newer build waiting to be loaded, and asks the game
// what the browser's back button should do; a result to share goes to its share sheet or clipboard. Frame
// times go to the page too, for the start-up and dragging measurements (Module.letterloomFrames).
#include <functional>

#include "engine/Scene.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine::web {

// Installs the file-written hook that hands each write to the page's storage.
void KeepWritesInBrowserStorage();
// Around each frame: the page records how long the frame took and when the first one was drawn.
void FrameBegins();
void FrameDrawn();

// The browser's back button: the page asks the handler whether the game has somewhere to go back
// to (it then presses the game's Back key and returns true) or the page may leave.
void SetBackHandler(std::function<bool()> handler);

// A finger or mouse button released: the page runs this frame step at once, so a word found by the
// release is saved in the same task as the release instead of an animation frame later (the
// browser may be killed in between).
void SetReleaseStep(void (*step)());

// An idle game rests: the page stops the frame loop (no animation frame is asked for, so the
// browser has no frame to make either) until input comes or `ms` milliseconds pass, then the loop
// runs again from the next animation frame. A game the page has paused stays paused.
void RestFor(int ms);

// The safe-area insets the page last reported, in drawable pixels.
ScreenInsets SafeInsets();

// The platform of the web build: SDL's, plus the page's storage and update services.
class BrowserPlatform : public sdl::SdlPlatform {
  public:
    using SdlPlatform::SdlPlatform;
    // navigator.storage.persist(), asked once per page.
    void RequestPersistentStorage() override;
    // True once the service worker of a newer build is installed and waiting.
    bool UpdateReady() const override;
    // Lets the waiting build take over and reloads the page into it.
    void ApplyUpdate() override;
    // The page's Web Share API where the browser has it, else its clipboard (SDL keeps a browser's
    // clipboard to itself). The browser answers later; what is returned is the route taken, Failed
    // when it has neither.
    ShareOutcome ShareText(const std::string& text) override;
};

}  // namespace engine::web
