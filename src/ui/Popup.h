#pragma once
// Popup: the hints popup on the game screen. Opening fades the dimming background in and scales the
// content up from nothing; closing runs both back and deactivates the popup when done.
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Node.h"

namespace QuillmoorGames::WordGame {

class Popup : public engine::Component {
  public:
    float backgroundAlpha = 0.75f;        // background alpha when fully open
    float animationDuration = 350;        // milliseconds, open and close
    engine::Image* background = nullptr;  // full-size dimming image (not owned)
    engine::Node* uiContainer = nullptr;  // the content, scaled 0..1 (not owned)

    // Both play the click sound; Show also asks for an interstitial on every call, open or not.
    void Show();
    void Hide();
    // The watch-video control passes 0: asks for a rewarded video (RewardedVideoOffer, which says so
    // when none is loaded).
    void StoreBtn(int num);

    bool IsShowing() const { return isShowing; }

  private:
    bool isShowing = false;
};

}  // namespace QuillmoorGames::WordGame
