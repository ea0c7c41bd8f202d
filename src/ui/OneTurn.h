#pragma once
// OneTurn: lets the Rotate on its object make one full turn and then rest where it started. The
// daily-puzzle badge flips once each time the main screen is shown instead of spinning for ever:
// a screen where nothing moves needs no redrawing, which is what keeps an idle game cheap.
#include "engine/Component.h"
#include "engine/Math.h"

namespace QuillmoorGames::WordGame {

class Rotate;

class OneTurn : public engine::Component {
  public:
    // Starts a turn from the resting angle (again, if one is under way).
    void Play();
    bool Playing() const { return playing_; }

    void Start() override;
    void Update() override;

  private:
    Rotate* FindRotate();
    void Rest();

    Rotate* rotate_ = nullptr;
    engine::Vec3 rest_;
    bool started_ = false;
    bool playing_ = false;
};

}  // namespace QuillmoorGames::WordGame
