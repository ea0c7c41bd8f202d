#include "ads/FacebookAdsManager.h"

void FacebookAdsManager::Awake() {
    if (!Inst) Inst = this;
}

void FacebookAdsManager::OnDestroy() {
    if (Inst == this) Inst = nullptr;
}

void FacebookAdsManager::LoadBanner() {
    // No client to load a banner with: the strip the scene reserves at the bottom stays empty.
    Banner_isLoaded = false;
}

void FacebookAdsManager::ShowInterstitial() {
    if (!Fullscre_isLoaded) return;
    Fullscre_isLoaded = false;
}

void FacebookAdsManager::ShowRewardedVideo() {
    if (!VideoisLoaded) return;
    VideoisLoaded = false;
}
