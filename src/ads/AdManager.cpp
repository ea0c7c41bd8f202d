/*
 * Hands each advert request to the manager of whichever network comes first, and drops it if that
 * manager does not exist. Requests made before Start are not kept for later. Start sets started_
 * before asking for the banner, because that request passes the same check.
 */
#include "ads/AdManager.h"

#include "ads/AdmobManger.h"
#include "ads/FacebookAdsManager.h"
#include "ads/GameInfo.h"

void AdManager::Start() {
    started_ = true;
    OnShowBannerAds();
}

void AdManager::OnShowBannerAds() {
    if (!started_) return;
    if (GameInfo::GoogleFirst()) {
        if (AdmobManger::inst) AdmobManger::inst->ShowBanner();
    } else if (FacebookAdsManager::Inst) {
        FacebookAdsManager::Inst->LoadBanner();
    }
}

void AdManager::ShowInterstitialAd() {
    // Counted ahead of the started_ check, so a refused request still raises the total.
    ++interstitialRequests_;
    if (!started_) return;  // no configuration yet: no advert is asked for
    if (GameInfo::GoogleFirst()) {
        if (AdmobManger::inst) AdmobManger::inst->ShowIntetrtitial();
    } else if (FacebookAdsManager::Inst) {
        FacebookAdsManager::Inst->ShowInterstitial();
    }
}

void AdManager::OnShowRewardAds() {
    ++rewardRequests_;
    if (!started_) return;
    if (GameInfo::GoogleFirst()) {
        if (AdmobManger::inst) AdmobManger::inst->ShowRewarVideo();
    } else if (FacebookAdsManager::Inst) {
        FacebookAdsManager::Inst->ShowRewardedVideo();
    }
}
