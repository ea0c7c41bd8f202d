#pragma once
// One pointer (the mouse or the first finger), in screen pixels with y up.
#include "engine/Math.h"

namespace engine {

struct PointerEvent {
    // Scroll: a mouse wheel or touchpad swipe over `position`, pressed or not.
    enum class Type { Down, Move, Up, Scroll };
    PointerEvent() = default;
    PointerEvent(Type t, Vec2 p, Vec2 s = {}) : type(t), position(p), scroll(s) {}
    Type type = Type::Move;
    Vec2 position;
    Vec2 scroll;  // Scroll only: screen pixels to move through a list; y > 0 shows what lies further down
};

// Keys the game reacts to. Back: the screen's back control (Escape on a desktop, a phone's back
// key). The others serve keyboard play on a desktop: the arrows move over the board, Space takes a
// tile, Enter submits or presses the focused control, Backspace takes the last tile off, Tab and
// Shift+Tab (ShiftTab) move between the screen's controls.
enum class Key { Back, Up, Down, Left, Right, Space, Enter, Backspace, Tab, ShiftTab };

// What a press or a drag hands to its handler.
struct PointerEventData {
    Vec2 position;       // current pointer position, screen pixels, y up
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the previous event
};

}  // namespace engine
