#pragma once
// TracedLetters: keeps the letters of the traced tiles readable under the selection line. The line
// is drawn over the tiles, so it would cover their letters; this draws each selected tile's letter
// once more above the line (last in the line container, after the line's end cap), in the tile's
// own font, size and colour, exactly over the tile's letter. Follows the selection every frame and
// shows nothing once it is released.
#include <vector>

#include "engine/Component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace QuillmoorGames::WordGame {

class LetterBoard;

class TracedLetters : public engine::Component {
  public:
    // Scene references, not owned.
    LetterBoard* letterBoard = nullptr;
    engine::Node* lineContainer = nullptr;

    void Update() override;
    // The letters drawn now (for tests), in selection order.
    std::vector<const engine::Text*> Shown() const;

  private:
    engine::Node* layer_ = nullptr;
    std::vector<engine::Text*> letters_;
};

}  // namespace QuillmoorGames::WordGame
