#pragma once
// RowShake: a short sideways shake of a list row, for a tap the row cannot take (a locked level).
// It moves the row's parts (its children), never the row itself, which its list lays out; it ends
// with every part back in place and then costs nothing.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace QuillmoorGames::WordGame {

class RowShake : public engine::Component {
  public:
    float seconds = 0.36f;
    float amplitude = 18;  // canvas units

    void Play();
    void Stop();
    bool Playing() const { return playing_; }
    void Update() override;

  private:
    struct Rest {
        engine::Node* part;
        engine::Vec2 position;
    };
    std::vector<Rest> rest_;
    bool playing_ = false;
    float elapsed_ = 0;
};

}  // namespace QuillmoorGames::WordGame
