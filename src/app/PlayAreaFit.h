#pragma once
// PlayAreaFit: keeps the answer rows, the traced letters and the letter board of the game screen
// from overlapping. Big levels have many answer rows; when they leave less room than the board's
// full height, the board shrinks (about its bottom centre) just enough to fit, either in its place or
// moved down into the gap under it, where it must be narrow enough to pass between the two tool
// buttons; whichever leaves it larger. Never below `minScale`. Recomputed every frame from the rows'
// height; it only writes when the result changes.
#include "engine/Component.h"

namespace engine {
class Node;
}

namespace QuillmoorGames::WordGame {

class PlayAreaFit : public engine::Component {
  public:
    // Scene references, not owned. The rows hang `gridTop` below the top of this node's rectangle.
    engine::Node* answerRows = nullptr;    // height follows its rows
    engine::Node* letterBoard = nullptr;   // anchored at the bottom centre, pivot bottom centre
    engine::Node* selectedWord = nullptr;  // kept just above the board
    float gridTop = 260;
    float boardWidth = 960;
    float boardHeight = 960;
    float boardBottom = 170;    // gap under the board when there is room
    float compactBottom = 60;   // the gap under it when moved down
    float sideClearance = 400;  // half the room between the tool buttons beside a moved-down board
    float wordBand = 110;       // room kept for the traced letters between rows and board
    float wordGap = 52;         // centre of the traced letters above the board's top edge
    float minScale = 0.78f;     // below this the touch squares of neighbouring tiles would meet

    void Update() override;

    float BoardScale() const { return scale_; }

  private:
    float scale_ = 1;
    float bottom_ = -1;
};

}  // namespace QuillmoorGames::WordGame
