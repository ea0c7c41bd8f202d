#pragma once
// StuckBoardPanel: the small panel on the game screen that offers a restart when the active board can
// no longer be finished (GameManager::ActiveBoardStuck, checked whenever a board is set up; a saved
// play state can be stuck from an older version or a damaged file). It follows that flag every frame:
// it opens like the hints popup (the backdrop fades in, the card grows from nothing) and closes the
// same way once the board is playable again. Its restart control calls GameManager::RestartBoard; its
// close control puts the offer away until the board is set up again (the player may rather leave).
//
// The component sits on an always-active holder; `panel` is the part that is switched on and off.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Node.h"

namespace QuillmoorGames::WordGame {

class StuckBoardPanel : public engine::Component {
  public:
    float backgroundAlpha = 0.75f;        // backdrop alpha when fully open
    float animationDuration = 350;        // milliseconds, open and close
    engine::Node* panel = nullptr;        // backdrop and card, inactive while closed (not owned)
    engine::Image* background = nullptr;  // full-size dimming image (not owned)
    engine::Node* uiContainer = nullptr;  // the card, scaled 0..1 (not owned)

    void Update() override;
    // Bound to the panel's restart and close controls.
    void OnRestartClicked();
    void OnCloseClicked();

    bool IsShowing() const { return isShowing_; }

  private:
    void Open();
    void Close();
    bool isShowing_ = false;
    int64_t dismissedSetup_ = -1;  // the board setup whose offer the player closed
};

}  // namespace QuillmoorGames::WordGame
