#include "engine/sdl/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/StartupTrace.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine::sdl {

std::unique_ptr<Window> Window::Open(const Options& options, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return std::unique_ptr<Window>();
    };
    std::unique_ptr<Window> w(new Window());
    // Touches are handled as touches; SDL's mouse events made from them would double the pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("no display available (") + SDL_GetError() + ")");
    w->videoStarted_ = true;
    StartupTrace::Mark("video started");
    auto create = [&](Uint32 extra) {
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN | extra);
    };
    // Made for OpenGL from the start where there is OpenGL: the accelerated renderer would otherwise
    // make the window again. Drawing is 2D: no depth buffer (on a 3x phone it would be 6 MB).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    w->window_ = create(SDL_WINDOW_OPENGL);
    bool glWindow = w->window_ != nullptr;
    if (!w->window_) w->window_ = create(0);
    if (!w->window_) return fail(std::string("cannot open a window (") + SDL_GetError() + ")");
    // Smaller than the smallest phone the portrait layout is made for, it stops being usable.
    w->minimumSize_ = options.minimumSize;
    if (w->minimumSize_) SDL_SetWindowMinimumSize(w->window_, kMinWidth, kMinHeight);
    StartupTrace::Mark("window made");

    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags);
    if (w->renderer_) {
        w->accelerated_ = true;
    } else {
        Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        if (glWindow) {
            // The software renderer draws into the window's surface, which a window made for
            // OpenGL may not give.
            SDL_DestroyWindow(w->window_);
            w->window_ = create(0);
            if (!w->window_) return fail(std::string("cannot open a window (") + SDL_GetError() + ")");
            if (w->minimumSize_) SDL_SetWindowMinimumSize(w->window_, kMinWidth, kMinHeight);
        }
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_) return fail(std::string("cannot make a renderer (") + SDL_GetError() + ")");
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0)
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    w->drawer_ = std::make_unique<SdlRenderer>(w->renderer_);
    w->UpdateSizes();
    return w;
}

Window::~Window() {
    drawer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateSizes() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_, &drawableW_, &drawableH_) != 0) {
        drawableW_ = ww;
        drawableH_ = wh;
    }
    pointer_.SetSizes(ww, wh, drawableW_, drawableH_);
}

std::optional<Key> Window::GameKey(int keycode, int modifiers, bool repeat) {
    // Held arrows and Backspace repeat, as they do in any text field; the others act once per press.
    switch (keycode) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            break;
    }
    if (repeat) return std::nullopt;
    switch (keycode) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return (modifiers & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab;
        default:
            return std::nullopt;
    }
}

bool Window::PumpEvents(Scene& scene, int waitMs) {
    bool open = true;
    SDL_Event e;
    bool have = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) != 0 : SDL_PollEvent(&e) != 0;
    for (; have; have = SDL_PollEvent(&e) != 0) {
        if (e.type == SDL_QUIT) {
            open = false;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            redraw_ = true;  // exposed, shown, resized, restored ...: draw the picture again
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                EnforceMinimumSize();
                UpdateSizes();  // a move to a display of another density changes the pixels only
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                if (auto up = pointer_.Cancel()) scene.PushPointer(*up);
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                open = false;
            }
            continue;
        }
        if (e.type == SDL_KEYDOWN) {
            const SDL_Keycode key = e.key.keysym.sym;
            if (std::optional<Key> k = GameKey(key, e.key.keysym.mod, e.key.repeat != 0)) scene.PushKey(*k);
            if (key == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
            continue;
        }
        if (auto p = pointer_.Translate(e)) scene.PushPointer(*p);
    }
    // A minimized window may report no pixels at all; the scene keeps its last real size then.
    if (drawableW_ > 0 && drawableH_ > 0 &&
        (scene.ScreenWidth() != drawableW_ || scene.ScreenHeight() != drawableH_))
        scene.SetScreenSize(drawableW_, drawableH_);
    return open;
}

void Window::EnforceMinimumSize() {
    // The minimum is a hint to the window manager; without one (or with one that ignores it) the
    // window is put back to it here.
    if (!minimumSize_ || Fullscreen()) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0 && (w < kMinWidth || h < kMinHeight))
        SDL_SetWindowSize(window_, std::max(w, kMinWidth), std::max(h, kMinHeight));
}

void Window::ToggleFullscreen() {
    // Full screen at the desktop's own resolution: no mode change, the layout follows the size.
    if (SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
    UpdateSizes();
}

bool Window::Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::Draw(const DrawList& list, Color clear) {
    drawer_->Draw(list, drawableW_, drawableH_, clear);
}

void Window::Show() {
    SDL_RenderPresent(renderer_);
}

bool Window::SaveScreenshot(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, drawableW_, drawableH_, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = s &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("Cannot write the screenshot " + path + ": " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine::sdl
