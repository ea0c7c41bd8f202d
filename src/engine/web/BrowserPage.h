#pragma once
// BrowserPage: what the web build tells its page. The data folder lives in the browser's
// IndexedDB (mounted and read by the page before the game starts); every finished write is sent
// on to it at once, so closing the tab right after a save loses nothing. Frame times go to the
// page too, for the start-up and dragging measurements (Module.letterloomFrames).
#include <string>

namespace engine::web {

// Installs the file-written hook that hands each write to the page's storage.
void KeepWritesInBrowserStorage();
// Around each frame: the page records how long the frame took and when the first one was drawn.
void FrameBegins();
void FrameDrawn();

}  // namespace engine::web
