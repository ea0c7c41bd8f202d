#pragma once
// An interstitial controller for tests: requests are counted; with `show` set an advert is "on
// screen" until CloseAd(), which runs the close action the game handed over.
#include <functional>

#include "ads/AdsController.h"

namespace testsupport {

class RecordingAds : public QuillmoorGames::WordGame::AdsController {
  public:
    bool ShowInterstitialAd(std::function<void()> onAdClosed) override {
        ++requests;
        if (!show) return false;
        pendingClose = std::move(onAdClosed);
        return true;
    }
    void CloseAd() {
        auto close = std::move(pendingClose);
        pendingClose = nullptr;
        if (close) close();
    }
    int requests = 0;
    bool show = false;
    std::function<void()> pendingClose;
};

}  // namespace testsupport
