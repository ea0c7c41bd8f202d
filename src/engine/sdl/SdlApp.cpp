#include "engine/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/Clock.h"
#include "engine/FramePacer.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/StartupTrace.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/Window.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/web/BrowserPage.h"
#endif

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
            if (options.failed && options.failed()) {
                Log::Warning("Stopped after " + std::to_string(i) + " of " + std::to_string(frames) +
                             " frames; no screenshot was written.");
                return 1;
            }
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

// One turn of the window loop: events (waiting up to waitMs for the first), everyFrame, one scene
// frame, and its picture when it differs from the last one drawn. The desktop loop and the
// browser's animation frames both step through it.
class FrameStep {
  public:
    // With `prepareSeconds` > 0, a frame whose images take longer than that to make is made over
    // several steps and drawn whole at the end (the browser, where one long step is a long task).
    FrameStep(Window& window, Scene& scene, const std::function<void(Scene&)>& everyFrame,
              const std::function<bool()>& failed, double prepareSeconds = 0)
        : window_(window),
          scene_(scene),
          everyFrame_(everyFrame),
          failed_(failed),
          pacer_({kFrameSeconds, 0.25, 0.09}),
          last_(Seconds()),
          prepareSeconds_(prepareSeconds) {}

    // False once the window was asked to close or the run failed (nothing is drawn then).
    bool Run(int waitMs) {
        if (deferred_ > 0) return GoOnPreparing();
        if (!window_.PumpEvents(scene_, waitMs)) return false;
        start_ = Seconds();
        wallAtStart_ = scene_.GetClock().WallMilliseconds();
        const double dt = std::clamp(start_ - last_, 0.0, kMaxDelta);
        last_ = start_;
        if (window_.TakeRedrawRequest()) pacer_.Invalidate();
        if (everyFrame_) everyFrame_(scene_);
        if (failed_ && failed_()) {
            failedRun_ = true;
            return false;
        }
        scene_.Frame(float(dt));
        scene_.BuildDrawList(list_);
        drew_ = pacer_.Offer(list_, window_.DrawableWidth(), window_.DrawableHeight(), Seconds());
        if (drew_) PrepareAndPresent();
        return true;
    }
    // True while a frame's images are still being made (the steps then only go on making them).
    bool Preparing() const { return deferred_ > 0; }
    // Whether the last Run drew a picture, and whether the run ended because `failed` said so.
    bool Drew() const { return drew_; }
    bool Failed() const { return failedRun_; }
    // True once nothing has changed for a while (the pacer's settle time).
    bool Idle() const { return pacer_.Idle(Seconds()); }
    // For a loop that cannot sleep (the browser calls it every animation frame): whether a step is
    // due now. While things change, always; idle, only for waiting input (a redraw request is a
    // window event) or once the pacer's wait since the last step is over, as the desktop loop
    // would have slept.
    bool Due() const {
        const double now = Seconds();
        if (!pacer_.Idle(now)) return true;
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
        return now >= start_ + pacer_.WaitSeconds(start_, start_, wallAtStart_);
    }
    // How long the loop may wait for input before the next frame, in milliseconds. Vsync may have
    // waited already; the pacer tops that up to the frame interval (or, idle, to its tick), and
    // input ends the wait early. Under a millisecond is not worth a sleep.
    int WaitMs() const {
        const double wait = pacer_.WaitSeconds(start_, Seconds(), scene_.GetClock().WallMilliseconds());
        return wait >= 0.001 ? int(std::lround(wait * 1000.0)) : 0;
    }

  private:
    static double Seconds() {
        return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    }

    // Draws the frame the pacer kept, once its images are made: with a budget, a step makes what it
    // can and the frame waits (the last picture stays up); a frame that still is not done after
    // kMaxDeferred steps is drawn whatever it costs. The list the pacer handed back (list_) is the
    // one drawn before: its images are made, and equal items are passed over.
    void PrepareAndPresent() {
        if (prepareSeconds_ > 0 && deferred_ < kMaxDeferred &&
            !window_.Renderer().Prepare(pacer_.LastDrawn(), window_.DrawableWidth(), window_.DrawableHeight(),
                                        prepareSeconds_, &list_)) {
            ++deferred_;
            drew_ = false;
            return;
        }
        deferred_ = 0;
        drew_ = true;
        if (!shownOnce_) StartupTrace::Mark("first frame laid out");
        window_.Present(pacer_.LastDrawn(), scene_.clearColor);
        shownOnce_ = true;
    }
    // A step while a frame is being made: no events, no scene frame (the frame is already laid
    // out), only more of its images.
    bool GoOnPreparing() {
        start_ = Seconds();
        PrepareAndPresent();
        return true;
    }

    Window& window_;
    Scene& scene_;
    const std::function<void(Scene&)>& everyFrame_;
    const std::function<bool()>& failed_;
    FramePacer pacer_;
    DrawList list_;  // the frame being made (the pacer keeps the last one drawn)
    double last_;
    static constexpr int kMaxDeferred = 300;

    double start_ = 0;
    double wallAtStart_ = 0;
    double prepareSeconds_;
    int deferred_ = 0;
    bool drew_ = false;
    bool failedRun_ = false;
    bool shownOnce_ = false;
};

// The window of the app's title and size, on the desktop and in the page alike.
std::unique_ptr<Window> OpenGameWindow(const AppOptions& options, std::string* error) {
    Window::Options wo;
    wo.title = options.title;
    wo.width = options.width;
    wo.height = options.height;
#ifdef __EMSCRIPTEN__
    wo.minimumSize = false;
#endif
    return Window::Open(wo, error);
}

#ifdef __EMSCRIPTEN__
// The page owns the loop: the browser calls one step per animation frame. Start-up is spread over
// the first steps, each a task of its own, so the page never stalls for long: main reads the
// scene data and returns; then the window (and its WebGL context) opens, the splash is drawn, the
// audio opens, the scene is built, its creation hooks run, and from then on the game's frames run,
// a frame with many new images being made over a few steps. What the page runs on lives on the
// heap.
struct Page {
    AppOptions options;
    std::function<void(Scene&)> build;
    Prefs* prefs = nullptr;
    SystemClock clock;
    std::unique_ptr<SdlAudio> audio;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Window> window;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<FrameStep> step;
    enum class Stage { Window, Splash, Audio, Scene, Awake, Run } stage = Stage::Window;
    bool immediate = false;  // steps run back to back rather than on animation frames
};
Page* page = nullptr;

// A frame's images are made in steps of about this long (a new image may run over), short enough
// that the page stays responsive (and no step counts as a long task) on a slow phone.
constexpr double kPrepareSeconds = 0.008;

// Start-up steps and the steps of a frame still being made run back to back, each a short task
// of its own (the browser handles input and paints between them); the game's frames run on
// animation frames.
void PaceSteps() {
    Page& p = *page;
    const bool busy = p.stage != Page::Stage::Run || p.step->Preparing();
    if (busy == p.immediate) return;
    p.immediate = busy;
    emscripten_set_main_loop_timing(busy ? EM_TIMING_SETIMMEDIATE : EM_TIMING_RAF, busy ? 0 : 1);
}

void RunFrame() {
    Page& p = *page;
    web::FrameBegins();
    p.scene->SetSafeInsets(web::SafeInsets());
    if (!p.step->Run(0))
        emscripten_cancel_main_loop();
    else if (p.step->Drew())
        web::FrameDrawn();
}

void RunStage();

void StepPage() {
    RunStage();
    PaceSteps();
}

void RunStage() {
    Page& p = *page;
    switch (p.stage) {
        case Page::Stage::Window: {
            std::string error;
            p.window = OpenGameWindow(p.options, &error);
            if (!p.window) {
                Log::Error("Cannot start the game in this browser: " + error);
                emscripten_cancel_main_loop();
                return;
            }
            p.stage = Page::Stage::Splash;
            return;
        }
        case Page::Stage::Splash: {
            if (!p.options.splash) {
                p.stage = Page::Stage::Audio;
                return;
            }
            // Its pictures first (a step each at most), then the picture itself.
            web::FrameBegins();
            const int w = p.window->DrawableWidth(), h = p.window->DrawableHeight();
            const DrawList splash = p.options.splash(w, h);
            if (!p.window->Renderer().Prepare(splash, w, h, kPrepareSeconds)) return;
            p.window->Present(splash, {0, 0, 0, 1});
            web::FrameDrawn();
            p.stage = Page::Stage::Audio;
            return;
        }
        case Page::Stage::Audio:
            p.audio = std::make_unique<SdlAudio>();
            p.stage = Page::Stage::Scene;
            return;
        case Page::Stage::Scene:
            p.scene = std::make_unique<Scene>(
                SceneServices{&p.clock, p.audio.get(), p.platform.get(), p.prefs, p.options.http},
                p.window->DrawableWidth(), p.window->DrawableHeight());
            p.scene->SetSafeInsets(web::SafeInsets());
            p.build(*p.scene);
            p.stage = Page::Stage::Awake;
            return;
        case Page::Stage::Awake:
            p.scene->FlushAwake();
            p.step = std::make_unique<FrameStep>(*p.window, *p.scene, p.options.everyFrame, p.options.failed,
                                                 kPrepareSeconds);
            p.stage = Page::Stage::Run;
            return;
        case Page::Stage::Run:
            // A frame that changes nothing draws nothing, and an idle screen rests until the
            // desktop loop would have woken (input, a timed wait, the next second).
            if (p.step->Preparing() || p.step->Due()) RunFrame();
            // Idle: a sound effect is decoded ahead of its first play, one per step; with none
            // left, the page rests.
            if (!p.step->Preparing() && p.step->Idle() && !p.audio->DecodeNext())
                web::RestFor(std::max(p.step->WaitMs(), 1));
            return;
    }
}

// A finger or mouse button released: the frame runs at once (see web::SetReleaseStep), once the
// game is running.
void ReleaseStep() {
    if (page && page->stage == Page::Stage::Run) RunFrame();
}

int RunInBrowser(const AppOptions& options, const std::function<void(Scene&)>& build, Prefs* prefs) {
    page = new Page();
    page->options = options;
    page->build = build;
    page->prefs = prefs ? prefs : new Prefs();
    page->platform = std::make_unique<web::BrowserPlatform>(options.appId, options.version);
    web::SetReleaseStep(ReleaseStep);
    // Not simulating an endless loop: main returns, the page's runtime stays, and nothing on
    // main's stack is unwound under the game.
    emscripten_set_main_loop(StepPage, 0, 0);
    return 0;
}
#endif

int RunWindow(const AppOptions& options, const std::function<void(Scene&)>& build, Prefs& prefs) {
    std::string error;
    std::unique_ptr<Window> window = OpenGameWindow(options, &error);
    if (!window) {
        Log::Error("Cannot open the game window: " + error +
                   ". Run with --screenshot FILE.png to draw the game without a display.");
        return 1;
    }
    StartupTrace::Mark("window open");
    SystemClock clock;
    SdlAudio audio;
    StartupTrace::Mark("audio open");
    SdlPlatform platform(options.appId, options.version);
    Scene scene({&clock, &audio, &platform, &prefs, options.http}, window->DrawableWidth(),
                window->DrawableHeight());
    build(scene);
    scene.FlushAwake();
    StartupTrace::Mark("scene built");
    // Idle moments decode the sound effects ahead of their first play.
    return RunLoop(*window, scene, options.everyFrame, options.failed, options.firstFrameShown,
                   [&audio] { return audio.DecodeNext(); });
}

}  // namespace

void ShowStartProblem(const std::string& title, const std::string& message, bool mayUseWindow) {
    std::fprintf(stderr, "letterloom: %s\n", message.c_str());
    if (!mayUseWindow) return;
    // With the video driver started the box is that driver's own; without, SDL may look for helper
    // programs that a desktop need not have.
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // One sentence a line: the box does not wrap, and a long path would make it wider than a screen.
    std::string text = message;
    for (size_t at = text.find(". "); at != std::string::npos; at = text.find(". ", at + 2))
        text[at + 1] = '\n';
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "letterloom: (no message box: %s)\n", SDL_GetError());
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int RunLoop(Window& window, Scene& scene, const std::function<void(Scene&)>& everyFrame,
            const std::function<bool()>& failed, const std::function<bool()>& firstFrameShown,
            const std::function<bool()>& idleWork) {
    FrameStep step(window, scene, everyFrame, failed);
    int waitMs = 0;
    bool shown = false, workLeft = bool(idleWork);
    while (step.Run(waitMs)) {
        if (!shown && step.Drew()) {
            shown = true;
            StartupTrace::Mark("first frame shown");
            if (firstFrameShown && !firstFrameShown()) break;
        }
        waitMs = step.WaitMs();
        if (workLeft && step.Idle()) workLeft = idleWork();
    }
    return step.Failed() ? 1 : 0;
}

int RunApp(const AppOptions& options, const std::function<void(Scene&)>& build) {
#ifdef __EMSCRIPTEN__
    web::KeepWritesInBrowserStorage();
    if (options.screenshotPath.empty()) {
        SDL_Init(0);  // for the page's whole life
        return RunInBrowser(options, build, options.prefs);
    }
#endif
    SdlRun sdl;
    Prefs memoryPrefs;
    Prefs& prefs = options.prefs ? *options.prefs : memoryPrefs;
    if (!options.screenshotPath.empty()) return RunScreenshot(options, build, prefs);
    return RunWindow(options, build, prefs);
}

}  // namespace engine::sdl
