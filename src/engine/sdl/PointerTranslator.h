#pragma once
// PointerTranslator: turns SDL mouse and touch events into the engine's one pointer, in drawable
// pixels with y up. The left mouse button and the first finger down are the pointer; further
// fingers, other buttons and the mouse events SDL makes up from touches are ignored. Moves are
// reported only while pressed (nothing in the game hovers). The mouse wheel and touchpad become
// scroll events at the mouse position, pressed or not.
#include <cstdint>
#include <optional>

#include "engine/Input.h"

union SDL_Event;

namespace engine::sdl {

class PointerTranslator {
  public:
    // Window size in window coordinates (what mouse events use) and drawable size in pixels
    // (what the scene uses); they differ on high-density displays.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // The pointer event `e` stands for, if any.
    std::optional<PointerEvent> Translate(const SDL_Event& e);
    // Ends a press that will never see its release (the window lost focus): an Up at the last
    // position, or none when nothing is pressed.
    std::optional<PointerEvent> Cancel();
    bool Pressed() const { return mouseDown_ || fingerDown_; }

    // Window coordinates one wheel notch scrolls.
    static constexpr float kWheelNotch = 90;

  private:
    Vec2 FromWindow(float x, float y) const;
    Vec2 FromNormalized(float x, float y) const;
    PointerEvent Make(PointerEvent::Type type, Vec2 p);

    int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    int64_t finger_ = 0;
    Vec2 last_;
};

}  // namespace engine::sdl
