#pragma once
// The entry point the game calls: opens a window (or an offscreen picture for --screenshot),
// makes the scene on SDL's audio and platform with the system clock, lets the caller build it and
// runs the frame loop. Includes no SDL header, so the app needs none either.
#include <functional>
#include <string>

#include "engine/DrawList.h"

namespace engine {
class HttpClient;
class Prefs;
class Scene;
}  // namespace engine

namespace engine::sdl {

class Window;

struct AppOptions {
    std::string title = "Letterloom";
    int width = 540, height = 960;  // window size (window coordinates) or screenshot size (pixels)
    std::string screenshotPath;     // when set: draw `frames` frames offscreen, write this PNG, exit
    int frames = 60;                // at least 1 is drawn
    std::string appId = "com.quillmoorgames.letterloom";
    std::string version = "1.0";
    Prefs* prefs = nullptr;                  // not owned, must outlive the run; null: kept in memory only
    HttpClient* http = nullptr;              // not owned, must outlive the run; polled by every frame
    std::function<void(Scene&)> everyFrame;  // optional, called before each frame (e.g. polling HTTP)
    // Optional, asked after everyFrame: true ends the run at once with status 1, before that frame is
    // drawn and without a screenshot (a scripted step that failed).
    std::function<bool()> failed;
    // Optional, called once when the first picture is on screen (not in screenshot mode); false
    // ends the run there (a start-up measurement).
    std::function<bool()> firstFrameShown;
    // In the browser, optional: the picture of the page's first frame (the backdrop and the title),
    // given the drawable size in pixels. The page's start-up is spread over its first animation
    // frames so that none is a long task: the window opens in the first, the splash is drawn in the
    // next, then the audio opens, the scene is built, its creation hooks run, and the game's first
    // frame follows.
    std::function<DrawList(int width, int height)> splash;
};

// Runs the game until the window closes (or the screenshot is written). `build` is called once
// with the fresh scene, whose screen size is the drawable size. In the browser it returns at once
// and the page runs the game from then on: `build` is called a few frames later, so it and what
// `everyFrame` reaches must outlive the caller's stack (static storage). The assets folder must be set
// (Resources::SetAssetsRoot) before. Screenshot mode needs no display and plays no sound; its
// clock advances exactly 1/60 s per frame, so a screenshot after N frames always shows the same
// moment; SIGINT or SIGTERM stops it between two frames, writing no picture. Returns the exit code:
// 0 on success, 1 when no window can be opened (with a message saying so and how to render without
// a display), the screenshot cannot be written, the run was stopped or `failed` said so.
// Exceptions from `build` propagate.
int RunApp(const AppOptions& options, const std::function<void(Scene&)>& build);

// Tells the player why the game cannot start: a message box when a window can be shown (a
// double-clicked game has no terminal), and always a line on stderr. The box waits until it is
// closed. Call it only when the game will not run.
void ShowStartProblem(const std::string& title, const std::string& message, bool mayUseWindow);

// The window frame loop: events, everyFrame, Scene::Frame(dt), draw, show; until the window
// closes (returns 0) or `failed` says so (returns 1). dt is the measured frame time, at most 0.1 s
// (so a stall does not jump the game).
// A frame is drawn and shown only when it differs from the last one shown (FramePacer): while
// something moves the loop runs at 60 frames per second, idle it sleeps until input comes, the
// next wall-clock second or a short tick (so timed waits go on).
// `firstFrameShown` as in AppOptions. `idleWork`, when given, is offered the loop's idle moments,
// one piece at a time; it returns false once it has nothing left to do.
int RunLoop(Window& window, Scene& scene, const std::function<void(Scene&)>& everyFrame,
            const std::function<bool()>& failed = {}, const std::function<bool()>& firstFrameShown = {},
            const std::function<bool()>& idleWork = {});

}  // namespace engine::sdl
