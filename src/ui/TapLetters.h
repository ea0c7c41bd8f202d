#pragma once
// TapLetters: the "Tap letters" way of tracing, on the letter board's node. While the choice is on,
// a tap (a press released without dragging) on a tile adds it to the selection when it touches the
// last one, as a drag would; a tap on a tile away from the path starts a new selection there;
// tapping the last tile again submits the selection, and so does the check control shown beside the
// traced letters; a tap anywhere else on the game screen (the screen's backdrop calls TapElsewhere)
// clears it. Drags work as always. With the choice off, taps do nothing, as on a plain board.
#include "engine/Component.h"
#include "engine/EventSystem.h"

namespace engine {
class Node;
}

namespace QuillmoorGames::WordGame {

class LetterBoard;

class TapLetters : public engine::Component, public engine::IPointerClickHandler {
  public:
    // --- set by the scene builder (not owned) ---
    LetterBoard* letterBoard = nullptr;
    engine::Node* checkControl = nullptr;  // shown while a tapped selection waits to be submitted

    static bool Enabled();

    void OnPointerClick(const engine::PointerEventData& e) override;
    // The check control: submits the selection.
    void Submit();
    // A tap off the board.
    void TapElsewhere();
    void Update() override;
};

}  // namespace QuillmoorGames::WordGame
