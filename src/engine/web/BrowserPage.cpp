/*
 * Carries calls between the game and its page in both directions. Calls out go through the EM_JS
 * functions, which keep their working data on Module; calls in arrive at the exported C functions
 * at the end. Those share one PageState with the setters and getters above them: the page stores
 * the insets and the update flag there for the game to read later, while a back press or a release
 * runs the stored function at once.
 */
#include "engine/web/BrowserPage.h"

#include <emscripten.h>

#include "engine/Files.h"

// clang-format off
EM_JS(void, letterloom_persist, (const char* path), {
    if (Module.letterloomPersist) Module.letterloomPersist(UTF8ToString(path));
});

EM_JS(void, letterloom_frame_begins, (), {
    Module.letterloomFrameStart = performance.now();
});

// Needs letterloom_frame_begins earlier in the same frame, or the duration is measured from an old
// or undefined start. The count keeps growing while recentMs holds the last 600 durations: the
// 601st push drops the first.
EM_JS(void, letterloom_frame_drawn, (), {
    var now = performance.now();
    var f = Module.letterloomFrames || (Module.letterloomFrames = {count: 0, firstDrawnAt: 0, recentMs: []});
    if (f.count++ === 0) {
        f.firstDrawnAt = now;
        if (performance.mark) performance.mark("letterloom-first-frame");
    }
    f.recentMs.push(now - Module.letterloomFrameStart);
    if (f.recentMs.length > 600) f.recentMs.shift();
});

// The first call builds the record and adds the listeners; later calls reuse both, so listeners do
// not pile up. The timer and the input events share wake(), and whichever comes first ends the
// rest.
EM_JS(void, letterloom_rest, (int ms), {
    var rest = Module.letterloomRest;
    if (!rest) {
        rest = Module.letterloomRest = {timer: 0, resting: false};
        rest.wake = function() {
            // The listeners stay on the window between rests, so input also arrives here while the
            // loop is running and must change nothing.
            if (!rest.resting) return;
            rest.resting = false;
            clearTimeout(rest.timer);
            // The page may have paused the game during the rest; the rest then ends but the loop
            // stays stopped.
            if (!Module.letterloomPaused) Module.resumeMainLoop();
        };
        // Before the game's own handlers (capture on the window): the event they queue is taken by
        // the next animation frame.
        ["pointerdown", "pointermove", "pointerup", "touchstart", "touchmove", "touchend", "mousedown",
         "mousemove", "mouseup", "wheel", "keydown", "keyup", "resize", "orientationchange", "focus",
         "visibilitychange"].forEach(function(name) {
            window.addEventListener(name, rest.wake, {capture: true, passive: true});
        });
    }
    if (Module.letterloomPaused) return;
    rest.resting = true;
    Module.pauseMainLoop();
    rest.timer = setTimeout(rest.wake, ms);
});

EM_JS(void, letterloom_keep_storage, (), {
    if (Module.letterloomPage) Module.letterloomPage.keepStorage();
});

EM_JS(void, letterloom_apply_update, (), {
    if (Module.letterloomPage) Module.letterloomPage.applyUpdate();
});

// 0: failed, 1: the share sheet, 2: the clipboard. Both answer asynchronously; a refusal (the
// player closing the sheet, no permission) only reaches the console.
EM_JS(int, letterloom_share_text, (const char* utf8), {
    var text = UTF8ToString(utf8);
    try {
        if (typeof navigator !== "undefined" && navigator.share) {
            navigator.share({text: text}).catch(function(e) { console.log("share: " + e); });
            return 1;
        }
        if (typeof navigator !== "undefined" && navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(text).catch(function(e) { console.log("clipboard: " + e); });
            return 2;
        }
    } catch (e) {
        console.log("share: " + e);
    }
    return 0;
});
// clang-format on

namespace engine::web {
namespace {

struct PageState {
    std::function<bool()> back;
    void (*releaseStep)() = nullptr;
    ScreenInsets insets;
    bool updateReady = false;
};

// A function-local static is built on first use, so callers do not depend on the initialization
// order of other files.
PageState& State() {
    static PageState state;
    return state;
}

}  // namespace

// The C string is valid only during the hook call; letterloom_persist turns it into a JavaScript
// string before passing it on.
void KeepWritesInBrowserStorage() {
    SetFileWrittenHook([](const std::string& path) { letterloom_persist(path.c_str()); });
}

void FrameBegins() {
    letterloom_frame_begins();
}

void FrameDrawn() {
    letterloom_frame_drawn();
}

void SetBackHandler(std::function<bool()> handler) {
    State().back = std::move(handler);
}

void RestFor(int ms) {
    letterloom_rest(ms);
}

void SetReleaseStep(void (*step)()) {
    State().releaseStep = step;
}

ScreenInsets SafeInsets() {
    return State().insets;
}

void BrowserPlatform::RequestPersistentStorage() {
    letterloom_keep_storage();
}

bool BrowserPlatform::UpdateReady() const {
    return State().updateReady;
}

void BrowserPlatform::ApplyUpdate() {
    letterloom_apply_update();
}

ShareOutcome BrowserPlatform::ShareText(const std::string& text) {
    switch (letterloom_share_text(text.c_str())) {
        case 1:
            return ShareOutcome::Shared;
        case 2:
            return ShareOutcome::Copied;
        default:
            return ShareOutcome::Failed;
    }
}

}  // namespace engine::web

// What the page calls (Module._letterloom_...), on the main thread between frames.
extern "C" {

EMSCRIPTEN_KEEPALIVE int letterloom_back() {
    auto& back = engine::web::State().back;
    return back && back() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void letterloom_release_step() {
    if (auto step = engine::web::State().releaseStep) step();
}

// The casts are needed because brace initialization refuses to narrow a double to a float.
EMSCRIPTEN_KEEPALIVE void letterloom_safe_area(double top, double right, double bottom, double left) {
    engine::web::State().insets = {float(top), float(right), float(bottom), float(left)};
}

EMSCRIPTEN_KEEPALIVE void letterloom_update_ready(int ready) {
    engine::web::State().updateReady = ready != 0;
}
}
