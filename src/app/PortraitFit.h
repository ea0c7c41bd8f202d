#pragma once
// PortraitFit: keeps the whole portrait reference area of its canvas on screen, whatever the window
// shape. A window taller than 9:16 matches the canvas by width (extra height goes to the gaps), a
// wider one by height (the centred column gets side margins). Checked every frame, so resizing the
// window re-fits at once.
#include "engine/Component.h"

namespace QuillmoorGames::WordGame {

class PortraitFit : public engine::Component {
  public:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

}  // namespace QuillmoorGames::WordGame
