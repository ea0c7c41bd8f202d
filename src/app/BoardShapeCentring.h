#pragma once
// BoardShapeCentring: a board's letters fill the top-left square of its N x N cells plus a few cells of
// the bottom row and the right column, so a bottom row or right column may stay empty for the whole
// level and the letters would sit off-centre. This moves the cell container and the line container
// together (they share one coordinate frame) by half of each empty trailing column and row, so the
// used block is centred. Decided once per board from the cells that ever hold a letter.
#include <string>

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace QuillmoorGames::WordGame {

class LetterBoard;

class BoardShapeCentring : public engine::Component {
  public:
    // Scene references, not owned.
    LetterBoard* letterBoard = nullptr;
    engine::Node* cellContainer = nullptr;
    engine::Node* lineContainer = nullptr;

    void Update() override;

  private:
    std::string boardId_;
    int boardSize_ = -1;
};

}  // namespace QuillmoorGames::WordGame
