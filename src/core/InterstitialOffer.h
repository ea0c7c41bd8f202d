#pragma once
// InterstitialOffer: the advert the game manager offers after completed levels. The advert layer
// implements it (AdsController), so the game core links no advert code.
#include <functional>

namespace QuillmoorGames::WordGame {

class InterstitialOffer {
  public:
    // True when an advert is being shown, in which case onAdClosed runs once after it closes (or at
    // once, should the advert fail to go on screen); false when none is shown, in which case
    // onAdClosed is never run.
    virtual bool ShowInterstitialAd(std::function<void()> onAdClosed) = 0;

  protected:
    ~InterstitialOffer() = default;
};

}  // namespace QuillmoorGames::WordGame
