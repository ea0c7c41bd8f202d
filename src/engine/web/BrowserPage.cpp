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
// clang-format on

namespace engine::web {

void KeepWritesInBrowserStorage() {
    SetFileWrittenHook([](const std::string& path) { letterloom_persist(path.c_str()); });
}

void FrameBegins() {
    letterloom_frame_begins();
}

void FrameDrawn() {
    letterloom_frame_drawn();
}

}  // namespace engine::web
