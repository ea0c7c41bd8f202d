#pragma once
// One pointer (the mouse or the first finger), in screen pixels with y up.
#include "engine/Math.h"

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Move;
    Vec2 position;
};

// What a press or a drag hands to its handler.
struct PointerEventData {
    Vec2 position;       // current pointer position, screen pixels, y up
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the previous event
};

}  // namespace engine
