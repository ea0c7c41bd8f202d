#pragma once
// Graphic: base of the drawable UI components (Image, Text). A graphic draws over its node's
// layout rectangle, tinted by `color`; `raycastTarget` makes it catch the pointer.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

}  // namespace engine
