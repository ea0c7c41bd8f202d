#pragma once
// CoverFit: sizes its node to cover the parent's rectangle while keeping `aspect` (width / height),
// centred, so a backdrop drawn for the portrait screen is cropped rather than stretched on other
// window shapes (its circles stay round). Recomputed every frame; writes only on change.
#include "engine/Component.h"

namespace QuillmoorGames::WordGame {

class CoverFit : public engine::Component {
  public:
    float aspect = 1080.0f / 1920.0f;

    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

}  // namespace QuillmoorGames::WordGame
