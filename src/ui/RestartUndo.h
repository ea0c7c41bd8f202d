#pragma once
// RestartUndo: the game screen's restart control, with a way back. Restart restarts the board as
// the game manager does (found words back to unfound, hinted letters kept); when that changed
// anything, UNDO stands in the restart control's place for `seconds` of game time, and UNDO puts the
// board's play state back exactly as it was before the restart (found words, hinted letters) and
// saves it. The offer goes when its time is up and as soon as the board changes (a word found, a
// hint spent, another board set up), since then there is nothing exact to go back to.
#include <optional>

#include "core/GameManager.h"
#include "engine/Component.h"

namespace engine {
class Node;
}

namespace QuillmoorGames::WordGame {

class RestartUndo : public engine::Component {
  public:
    // --- set by the scene builder (not owned) ---
    engine::Node* restartControl = nullptr;
    engine::Node* undoControl = nullptr;
    engine::Node* timeBar = nullptr;  // shrinks from full width to nothing while the offer lasts
    float seconds = 4;

    // Bound to the restart control.
    void Restart();
    // Bound to the undo control.
    void Undo();
    bool Offered() const { return before_.has_value(); }

    void Update() override;

  private:
    void EndOffer();
    void ShowUndo(bool undo);

    std::optional<GameManager::BoardState> before_, after_;
    int64_t setups_ = 0;
    double until_ = 0;
};

}  // namespace QuillmoorGames::WordGame
