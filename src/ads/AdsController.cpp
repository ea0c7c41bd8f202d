#include "ads/AdsController.h"

bool AdsController::ShowInterstitialAd(std::function<void()> onAdClosed) {
    // No advert network is attached yet, so no interstitial is ever loaded: report "none shown" and
    // let the caller carry on; onAdClosed is deliberately not kept.
    return false;
}
