#include "engine/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Clock.h"
#include "engine/FramePacer.h"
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
    // SDL turns SIGINT and SIGTERM into a quit event once its events are up; with no window to pump,
    // the loop below looks for that event itself, so a screenshot run stops when asked to.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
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
            if (SDL_QuitRequested()) {
                Log::Warning("Stopped after " + std::to_string(i) + " of " + std::to_string(frames) +
                             " frames; no screenshot was written.");
                return 1;
            }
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
    auto seconds = [frequency] { return double(SDL_GetPerformanceCounter()) / frequency; };
    // Draws only frames that differ from the last one drawn, and lets an idle loop sleep.
    FramePacer pacer({kFrameSeconds, 0.25, 0.09});
    double last = seconds();
    int waitMs = 0;
    while (window.PumpEvents(scene, waitMs)) {
        const double start = seconds();
        const double dt = std::clamp(start - last, 0.0, kMaxDelta);
        last = start;
        if (window.TakeRedrawRequest()) pacer.Invalidate();
        if (everyFrame) everyFrame(scene);
        scene.Frame(float(dt));
        if (pacer.Offer(scene.BuildDrawList(), window.DrawableWidth(), window.DrawableHeight(), seconds()))
            window.Present(pacer.LastDrawn(), scene.clearColor);
        // Vsync may have waited already; the pacer tops that up to the frame interval (or, idle,
        // to its tick), and input ends the wait early. Under a millisecond is not worth a sleep.
        const double wait = pacer.WaitSeconds(start, seconds(), scene.GetClock().WallMilliseconds());
        waitMs = wait >= 0.001 ? int(std::lround(wait * 1000.0)) : 0;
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
