#pragma once
// SafeArea: stretches its node over its canvas less the screen's safe insets (Scene::SafeInsets),
// so the controls it holds stay clear of status bars, notches and home indicators while a
// backdrop beside it still covers the whole screen. Its node is a child of the canvas's node;
// checked every frame, it writes only when the insets or the canvas's scale change.
#include "engine/Component.h"

namespace engine {

class SafeArea : public Component {
  public:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

}  // namespace engine
