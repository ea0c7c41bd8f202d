#pragma once
// Window: the game's desktop window with its renderer and event pump. Portrait by default,
// resizable (down to a minimum size), full screen on F11, and high-DPI aware: the scene works in drawable
// pixels, so on a high-density display it gets the full resolution and pointer positions are scaled to match.
#include <memory>
#include <optional>
#include <string>

#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/sdl/PointerTranslator.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Scene;
}

namespace engine::sdl {

class SdlRenderer;

class Window {
  public:
    struct Options {
        std::string title = "Letterloom";
        int width = 540, height = 960;  // window coordinates
        bool vsync = true;
        // A desktop window keeps to kMinWidth x kMinHeight. A page's canvas is the viewport, whatever
        // its size: a window size other than the canvas's would be stretched into it.
        bool minimumSize = true;
    };
    // The smallest window, in window coordinates: a small phone's width, and low enough for a
    // landscape laptop window (900 x 600).
    static constexpr int kMinWidth = 360, kMinHeight = 560;

    // Opens the window: an accelerated renderer if there is one, else the software renderer.
    // Returns null with the reason in *error when there is no display or no renderer.
    static std::unique_ptr<Window> Open(const Options& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int DrawableWidth() const { return drawableW_; }
    int DrawableHeight() const { return drawableH_; }
    bool Accelerated() const { return accelerated_; }
    bool VSync() const { return vsync_; }

    // Handles every pending event: pointer events go to the scene, keys become the scene's keys
    // (GameKey), F11 toggles full screen, and the scene's screen size follows the
    // drawable size. With `waitMs` > 0 it first sleeps until an event comes or that many
    // milliseconds pass (an idle loop waits here instead of drawing).
    // Returns false once the window was asked to close.
    bool PumpEvents(Scene& scene, int waitMs = 0);
    // The scene's key for an SDL key code with its modifiers: Escape (or a phone's back key) is
    // Back, Shift+Tab is ShiftTab; none for keys the game does not use and for held keys that do
    // not repeat (only the arrows and Backspace do).
    static std::optional<Key> GameKey(int keycode, int modifiers, bool repeat);
    // True once after the window's picture may have been lost or gone stale (shown, exposed,
    // resized, restored): the next frame must be drawn even when nothing in it changed.
    bool TakeRedrawRequest() {
        bool r = redraw_;
        redraw_ = false;
        return r;
    }
    // Draws the list into the back buffer, then shows it; Present does both.
    void Draw(const DrawList& list, Color clear);
    void Show();
    void Present(const DrawList& list, Color clear) {
        Draw(list, clear);
        Show();
    }
    // Writes the drawn back buffer as a PNG (call between Draw and Show); false (logged) on failure.
    bool SaveScreenshot(const std::string& path);

    // Full screen on the window's display at its own resolution, or back to the window.
    void ToggleFullscreen();
    bool Fullscreen() const;

    SdlRenderer& Renderer() { return *drawer_; }
    SDL_Window* Native() const { return window_; }

  private:
    Window() = default;
    void UpdateSizes();
    void EnforceMinimumSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    PointerTranslator pointer_;
    int drawableW_ = 0, drawableH_ = 0;
    bool accelerated_ = false;
    bool vsync_ = false;
    bool videoStarted_ = false;
    bool redraw_ = true;
    bool minimumSize_ = true;
};

}  // namespace engine::sdl
