#pragma once
// Rotate: spins its object about the vertical axis at 100 degrees per second of game time (a coin
// flip look for a small badge).
#include "engine/Component.h"
#include "engine/Math.h"

namespace QuillmoorGames::WordGame {

class Rotate : public engine::Component {
  public:
    engine::Vec3 angle;  // Euler angles, degrees

    void Start() override;
    void Update() override;
};

}  // namespace QuillmoorGames::WordGame
