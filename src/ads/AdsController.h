#pragma once
// AdsController: the banner and interstitial controller that screens and the game manager ask for
// interstitials before screen changes and after completed levels. This first version has no advert
// network behind it, so it never shows an interstitial: callers carry on at once.
#include <functional>

#include "services/SingletonComponent.h"

class AdsController : public QuillmoorGames::WordGame::SingletonComponent<AdsController> {
  public:
    // Whether an interstitial is ready to be shown; nothing loads one yet.
    static inline bool isInterstitialAdLoaded = false;

    // True when an interstitial is being shown, in which case onAdClosed runs once after the player
    // closes it; false when none is shown, in which case onAdClosed is never run. Virtual so that the
    // advert flow can be served by another controller (a later network-backed one, a test double).
    virtual bool ShowInterstitialAd(std::function<void()> onAdClosed);
};
