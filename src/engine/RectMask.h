#pragma once
// RectMask: clips the drawing (and pointer hits) of the node's descendants to the node's
// rectangle, as an axis-aligned screen rectangle. Masks nest by intersection.
#include "engine/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
