#pragma once
// Canvas: the root of a UI tree drawn in screen space. Its node's rectangle always covers the
// screen; the scale factor maps canvas units to screen pixels, chosen from the reference
// resolution (blend of width and height matching by `matchWidthOrHeight`, 0 = width, 1 = height)
// and the screen less its safe insets (a SafeArea child holds what must stay clear of them).
// World positions of canvas content are screen pixels (y up, origin bottom-left).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas : public Component {
  public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    float ScaleFactor() const { return scaleFactor_; }
    // Fits the node to the current screen size; the layout pass calls it every frame.
    void Refresh();
    void Awake() override { Refresh(); }

  private:
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
