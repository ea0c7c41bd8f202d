/*
 * Loads, shows and replaces the Google adverts. Start takes the ids and attaches the rewarded
 * video's handlers, and the other methods rely on both. A close event requests the next advert. A
 * show call that finds nothing ready starts a load for a later call and, with Google first, passes
 * the present one to Audience Network at once.
 */
#include "ads/AdmobManger.h"

#include "ads/FacebookAdsManager.h"
#include "ads/GameInfo.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Utf8.h"

using engine::Log;

void AdmobManger::Start() {
    // The ids are copied once, so GameInfo must be filled in before Start; a later change there
    // does not reach these copies.
    BannerID = GameInfo::GoogleBannerID;
    IntertitialID = GameInfo::GoogleInterstitialID;
    RewardVideoID = GameInfo::GoogleRewardID;
    if (AdNetworks::google) {
        rewardBasedVideo = &AdNetworks::google->RewardBasedVideo();
        // The rewarded video object belongs to the network and is shared, so every handler is
        // assigned here, and the unused ones are emptied to drop whatever was attached before.
        rewardBasedVideo->OnAdLoaded = nullptr;
        rewardBasedVideo->OnAdOpening = nullptr;
        rewardBasedVideo->OnAdStarted = nullptr;
        rewardBasedVideo->OnAdLeavingApplication = nullptr;
        rewardBasedVideo->OnAdFailedToLoad = [](const std::string&) {
            if (GameInfo::GoogleFirst() && FacebookAdsManager::Inst)
                FacebookAdsManager::Inst->LoadRewardedVideo();
        };
        // The network's amount is ignored: the payment is whatever grantReward does. It is looked
        // up when the event arrives, so it may be set after Start.
        rewardBasedVideo->OnAdRewarded = [this](int) {
            if (grantReward) grantReward();
        };
        rewardBasedVideo->OnAdClosed = [this] { RequestRewardBasedVideo(); };
    }
    // With Audience Network first nothing is loaded here; loading waits for a later request or
    // show call.
    if (GameInfo::GoogleFirst()) {
        RequestInterstitial();
        RequestRewardBasedVideo();
    }
}

void AdmobManger::ShowBanner() {
    if (!AdNetworks::google) return;
    bannerView = AdNetworks::google->CreateBannerView(BannerID, GoogleAds::AdSize::FullWidthAdaptive(),
                                                      GoogleAds::AdPosition::Bottom);
    bannerView->OnAdLoaded = [] { Log::Info("Banner HandleAdLoaded event received"); };
    bannerView->OnAdFailedToLoad = [](const std::string& message) {
        Log::Warning("Banner HandleFailedToReceiveAd event received with message: " +
                     engine::utf8::Printable(message, 400));
        if (GameInfo::GoogleFirst() && FacebookAdsManager::Inst) FacebookAdsManager::Inst->LoadBanner();
    };
    bannerView->OnAdOpening = [] { Log::Info("Banner HandleAdOpened event received"); };
    bannerView->OnAdClosed = [] { Log::Info("Banner HandleAdClosed event received"); };
    bannerView->OnAdLeavingApplication = [] {
        Log::Info("Banner HandleAdLeavingApplication event received");
    };
    bannerView->LoadAd(PlainRequest());
    // Set when the load is requested, not when it succeeds, so DestroyBanner can also remove a
    // banner that is still loading.
    isBannerShow = true;
}

void AdmobManger::DestroyBanner() {
    if (!isBannerShow) return;
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    isBannerShow = false;
}

void AdmobManger::RequestInterstitial() {
    if (!AdNetworks::google) return;
    interstitial = AdNetworks::google->CreateInterstitial(IntertitialID);
    if (interstitial->IsLoaded()) return;
    interstitial->OnAdFailedToLoad = [](const std::string&) {
        if (GameInfo::GoogleFirst() && FacebookAdsManager::Inst) FacebookAdsManager::Inst->LoadInterstitial();
    };
    // The closed advert is not reused: RequestInterstitial creates a new object and attaches the
    // handlers to it again.
    interstitial->OnAdClosed = [this] { RequestInterstitial(); };
    interstitial->LoadAd(PlainRequest());
}

void AdmobManger::ShowIntetrtitial() {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    RequestInterstitial();
    if (GameInfo::GoogleFirst() && FacebookAdsManager::Inst) FacebookAdsManager::Inst->ShowInterstitial();
}

void AdmobManger::RequestRewardBasedVideo() {
    // Null before Start or without a Google client. A video that is already loaded is kept instead
    // of being requested again.
    if (!rewardBasedVideo || rewardBasedVideo->IsLoaded()) return;
    rewardBasedVideo->LoadAd(PlainRequest(), RewardVideoID);
}

bool AdmobManger::IsLoaded() const {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdmobManger::ShowRewarVideo() {
    if (IsLoaded()) {
        rewardBasedVideo->Show();
        return;
    }
    RequestRewardBasedVideo();
    if (GameInfo::GoogleFirst() && FacebookAdsManager::Inst) FacebookAdsManager::Inst->ShowRewardedVideo();
}
