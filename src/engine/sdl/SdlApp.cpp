#include "engine/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/Window.h"

namespace engine::sdl {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kMaxDelta = 0.1;

// Starts the bare SDL library for the run and stops it (and every subsystem) at the end.
struct SdlRun {
    SdlRun() { SDL_Init(0); }
    ~SdlRun() { SDL_Quit(); }
};

// A clock that starts at the real time and moves only with the frames drawn.
ManualClock SteppedClockFromNow() {
    SystemClock system;
    double wall = system.WallMilliseconds();
    int64_t local = system.LocalNow().ToUnixMilliseconds();
    return ManualClock(wall, local - int64_t(wall));
}

int RunScreenshot(const AppOptions& options, const std::function<void(Scene&)>& build, Prefs& prefs) {
    // A screenshot is silent, whatever SDL_AUDIODRIVER says.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    auto target = std::make_unique<OffscreenTarget>(options.width, options.height);
    if (!target->Valid()) return 1;
    ManualClock clock = SteppedClockFromNow();
    SdlAudio audio;
    SdlPlatform platform(options.appId, options.version);
    auto renderer = std::make_unique<SdlRenderer>(target->Renderer());
    {
        Scene scene({&clock, &audio, &platform, &prefs, options.http}, options.width, options.height);
        build(scene);
        scene.FlushAwake();
        int frames = std::max(options.frames, 1);
        for (int i = 0; i < frames; ++i) {
            if (options.everyFrame) options.everyFrame(scene);
            // A script may resize the screen as a window would be: the picture follows.
            if (scene.ScreenWidth() != target->Width() || scene.ScreenHeight() != target->Height()) {
                renderer.reset();
                target = std::make_unique<OffscreenTarget>(scene.ScreenWidth(), scene.ScreenHeight());
                if (!target->Valid()) return 1;
                renderer = std::make_unique<SdlRenderer>(target->Renderer());
            }
            clock.AdvanceMs(kFrameSeconds * 1000.0);
            scene.Frame(float(kFrameSeconds));
            renderer->Draw(scene.BuildDrawList(), scene.ScreenWidth(), scene.ScreenHeight(),
                           scene.clearColor);
        }
    }
    if (!target->SavePng(options.screenshotPath)) return 1;
    Log::Info("Wrote " + options.screenshotPath);
    return 0;
}

int RunWindow(const AppOptions& options, const std::function<void(Scene&)>& build, Prefs& prefs) {
    Window::Options wo;
    wo.title = options.title;
    wo.width = options.width;
    wo.height = options.height;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(wo, &error);
    if (!window) {
        Log::Error("Cannot open the game window: " + error +
                   ". Run with --screenshot FILE.png to draw the game without a display.");
        return 1;
    }
    SystemClock clock;
    SdlAudio audio;
    SdlPlatform platform(options.appId, options.version);
    Scene scene({&clock, &audio, &platform, &prefs, options.http}, window->DrawableWidth(),
                window->DrawableHeight());
    build(scene);
    scene.FlushAwake();
    RunLoop(*window, scene, options.everyFrame);
    return 0;
}

}  // namespace

void RunLoop(Window& window, Scene& scene, const std::function<void(Scene&)>& everyFrame) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double nextFrame = double(last) / frequency + kFrameSeconds;
    while (window.PumpEvents(scene)) {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::clamp(double(now - last) / frequency, 0.0, kMaxDelta);
        last = now;
        if (everyFrame) everyFrame(scene);
        scene.Frame(float(dt));
        window.Present(scene.BuildDrawList(), scene.clearColor);
        // Without vsync hold the pace at 60 frames per second (with it, presenting waits already).
        if (window.VSync()) continue;
        double t = double(SDL_GetPerformanceCounter()) / frequency;
        if (t < nextFrame) {
            SDL_Delay(Uint32((nextFrame - t) * 1000.0));
            nextFrame += kFrameSeconds;
        } else {
            nextFrame = t + kFrameSeconds;  // behind: start afresh rather than rush to catch up
        }
    }
}

int RunApp(const AppOptions& options, const std::function<void(Scene&)>& build) {
    SdlRun sdl;
    Prefs memoryPrefs;
    Prefs& prefs = options.prefs ? *options.prefs : memoryPrefs;
    if (!options.screenshotPath.empty()) return RunScreenshot(options, build, prefs);
    return RunWindow(options, build, prefs);
}

}  // namespace engine::sdl
