#include "ads/AdManager.h"

#include "ads/FacebookAdsManager.h"
#include "ads/GameInfo.h"

void AdManager::Awake() {
    inst = this;
}

void AdManager::OnDestroy() {
    if (inst == this) inst = nullptr;
}

void AdManager::ShowInterstitialAd() {
    ++interstitialRequests_;
    // Whichever network comes first, an interstitial can only be shown once one has loaded, and
    // nothing loads without a network client.
    if (FacebookAdsManager::Inst) FacebookAdsManager::Inst->ShowInterstitial();
}

void AdManager::OnShowRewardAds() {
    ++rewardRequests_;
    if (FacebookAdsManager::Inst) FacebookAdsManager::Inst->ShowRewardedVideo();
}

void AdManager::OnShowBannerAds() {
    if (FacebookAdsManager::Inst) FacebookAdsManager::Inst->LoadBanner();
}
