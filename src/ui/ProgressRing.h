#pragma once
// ProgressRing: the overall-progress ring of the main screen. Two half-ring pictures, each clipped
// to its own half of the ring, turn about Z from 180 degrees (hidden behind their clip) to 0 (their
// half fully shown): the first half fills 0..50 %, the second 50..100 %. A text shows the percentage.
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace QuillmoorGames::WordGame {

class ProgressRing : public engine::Component {
  public:
    // Scene references, not owned.
    engine::Node* firstHalf = nullptr;
    engine::Node* secondHalf = nullptr;
    engine::Text* percentText = nullptr;

    // percent: fraction done, 0..1 (values outside are clamped for the halves; the text shows them).
    void SetProgress(float percent);

    void Awake() override { SetProgress(0); }
};

}  // namespace QuillmoorGames::WordGame
