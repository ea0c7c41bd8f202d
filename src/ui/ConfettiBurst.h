#pragma once
// ConfettiBurst: the moving confetti of the completion overlay. Burst() throws `count` small paper
// pieces up from the middle of the component's rectangle; they fall back under gravity with air drag,
// sway and flutter (their width turns with the paper, so nothing is drawn rotated), and each piece
// that leaves the bottom of the screen starts again from above, so the overlay rains confetti for as
// long as it is shown. Every frame moves every piece by that frame's game time; the pieces are the
// component node's children (plain rectangles), made once on the first burst.
//
// Seeded: every burst starts from the same pieces, so screenshots and tests see the same picture.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace engine {
class Node;
}

namespace QuillmoorGames::WordGame {

class ConfettiBurst : public engine::Component {
  public:
    int count = 70;
    std::vector<engine::Color> colours;  // the pieces cycle through these; none gives white
    float pieceWidth = 26;               // canvas units
    float pieceHeight = 40;
    float gravity = 2600;    // canvas units per second squared
    float fallDepth = 1900;  // how far below the rectangle's top a piece may fall before it restarts

    // Starts the pieces again from the burst.
    void Burst();
    void Update() override;

    // Pieces made so far (0 before the first burst).
    int Pieces() const { return int(pieces_.size()); }

  private:
    struct Piece {
        engine::Node* node = nullptr;
        engine::Vec2 position;  // anchored position in the component's rectangle
        engine::Vec2 velocity;  // canvas units per second
        float phase = 0;        // flutter and sway, radians
        float spin = 0;         // radians per second
        float sway = 0;         // canvas units
    };
    void Launch(Piece& piece, bool fromAbove);
    void Place(Piece& piece);

    std::vector<Piece> pieces_;
    engine::SeededRandom random_;
};

}  // namespace QuillmoorGames::WordGame
