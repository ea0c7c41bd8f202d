/*
 * Turns SDL mouse, touch and wheel events into one stream of pointer events in drawable pixels
 * with y up. Only one press is followed at a time, by the left button or a single finger, and a
 * second press is ignored until the first ends. Translate returns nothing for events that don't
 * concern that press, and Cancel ends it early with an Up at the last known position.
 */
#include "engine/sdl/PointerTranslator.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

void PointerTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // Sizes are kept at 1 or more because the window size is a divisor later.
    windowW_ = std::max(windowWidth, 1);
    windowH_ = std::max(windowHeight, 1);
    drawableW_ = std::max(drawableWidth, 1);
    drawableH_ = std::max(drawableHeight, 1);
}

Vec2 PointerTranslator::FromWindow(float x, float y) const {
    // Window units and drawable pixels differ on high-density screens: with a window 800 wide and
    // a drawable 1600 wide, x = 100 becomes 200.
    float px = x * float(drawableW_) / float(windowW_), py = y * float(drawableH_) / float(windowH_);
    return {px, float(drawableH_) - py};
}

Vec2 PointerTranslator::FromNormalized(float x, float y) const {
    return {x * float(drawableW_), float(drawableH_) - y * float(drawableH_)};
}

PointerEvent PointerTranslator::Make(PointerEvent::Type type, Vec2 p) {
    last_ = p;
    PointerEvent e;
    e.type = type;
    e.position = p;
    return e;
}

std::optional<PointerEvent> PointerTranslator::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also send mouse events made from touches; they are skipped, as the finger
            // cases already handle the same touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || Pressed()) break;
            mouseDown_ = true;
            return Make(PointerEvent::Type::Down, FromWindow(float(e.button.x), float(e.button.y)));
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            return Make(PointerEvent::Type::Move, FromWindow(float(e.motion.x), float(e.motion.y)));
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            return Make(PointerEvent::Type::Up, FromWindow(float(e.button.x), float(e.button.y)));
        case SDL_FINGERDOWN:
            if (Pressed()) break;
            fingerDown_ = true;
            // The id is kept so that moves and lifts of other fingers are ignored.
            finger_ = e.tfinger.fingerId;
            return Make(PointerEvent::Type::Down, FromNormalized(e.tfinger.x, e.tfinger.y));
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            return Make(PointerEvent::Type::Move, FromNormalized(e.tfinger.x, e.tfinger.y));
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            return Make(PointerEvent::Type::Up, FromNormalized(e.tfinger.x, e.tfinger.y));
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Rolling the wheel away from you (y > 0) goes back up the list; a touchpad sends
            // fractions of a notch. Some systems report the direction flipped.
            float notches = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            PointerEvent w;
            w.type = PointerEvent::Type::Scroll;
            w.position = FromWindow(float(e.wheel.mouseX), float(e.wheel.mouseY));
            // The step is scaled from window units to drawable pixels like a position, so one
            // notch covers the same visible distance at any pixel density.
            w.scroll = {0, -notches * kWheelNotch * float(drawableH_) / float(windowH_)};
            return w;
        }
        default:
            break;
    }
    return std::nullopt;
}

std::optional<PointerEvent> PointerTranslator::Cancel() {
    if (!Pressed()) return std::nullopt;
    // Clearing both flags means the real release, if it still arrives, yields no second Up.
    mouseDown_ = fingerDown_ = false;
    return Make(PointerEvent::Type::Up, last_);
}

}  // namespace engine::sdl
