#pragma once
// ConfettiBurst: the moving confetti of the completion overlay. Burst() throws `count` small paper
// pieces up from the middle of the component's rectangle; they fall back under gravity with air drag,
// sway and flutter (their width turns with the paper, so nothing is drawn rotated), and for
// `rainSeconds` after the burst each piece that leaves the bottom of the screen starts again from
// above, so the overlay rains confetti while it is shown. After that the pieces fall out and are
// hidden, and once the last is gone nothing moves: an overlay left up (under an advert) costs no
// frames. Every frame moves every falling piece by that frame's game time; the pieces are the
// component node's children (plain rectangles), made once on the first burst. The overlay's panel is
// inactive while parked, so a hidden overlay moves nothing either.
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
    float rainSeconds = 8;   // game seconds after a burst during which fallen pieces start again

    // Starts the pieces again from the burst.
    void Burst();
    void Update() override;

    // Pieces made so far (0 before the first burst).
    int Pieces() const { return int(pieces_.size()); }
    // Pieces still in the air (all of them from a burst until the rain ends).
    int Falling() const { return falling_; }

  private:
    struct Piece {
        engine::Node* node = nullptr;
        engine::Vec2 position;  // anchored position in the component's rectangle
        engine::Vec2 velocity;  // canvas units per second
        float phase = 0;        // flutter and sway, radians
        float spin = 0;         // radians per second
        float sway = 0;         // canvas units
        bool falling = false;   // in the air; a piece that fell out after the rain is hidden
    };
    void Launch(Piece& piece, bool fromAbove);
    void Place(Piece& piece);

    std::vector<Piece> pieces_;
    engine::SeededRandom random_;
    double burstAt_ = 0;  // scene time of the last burst
    int falling_ = 0;
};

}  // namespace QuillmoorGames::WordGame
