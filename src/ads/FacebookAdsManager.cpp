/*
 * Loads and shows the three Audience Network adverts, passing to AdmobManger when one fails or is
 * not ready and Google is not first. Each load creates a new advert object, attaches its callbacks
 * and then requests it. The load callbacks raise the readiness flags that the interstitial and
 * rewarded show calls consume, and the close callbacks begin the next load.
 */
#include "ads/FacebookAdsManager.h"

#include "ads/AdmobManger.h"
#include "ads/AdsController.h"
#include "ads/GameInfo.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Utf8.h"

using engine::Log;

// The ids are copied once, so GameInfo must hold its final values before this runs. With Google
// first nothing is preloaded; the first show call that finds nothing ready starts the load.
void FacebookAdsManager::Start() {
    BannerId = GameInfo::facebook_banner;
    InterstitialId = GameInfo::facebook_inter;
    RewadedId = GameInfo::facebook_reward;
    if (!GameInfo::GoogleFirst()) {
        LoadInterstitial();
        LoadRewardedVideo();
    }
}

void FacebookAdsManager::LoadBanner() {
    // The old view goes before the network check, so it is removed even when no new one can be
    // created.
    if (adView) {
        adView->Dispose();
        adView.reset();
    }
    if (!AdNetworks::audience) return;
    adView = AdNetworks::audience->CreateAdView(BannerId, 50);
    adView->Register({this});
    // A raw pointer, because a callback stored in the view and holding a shared_ptr to it would
    // keep the view alive for good.
    AudienceNetwork::AdView* view = adView.get();
    adView->AdViewDidLoad = [this, view] {
        Banner_isLoaded = true;
        // The banner is shown as soon as it has loaded; there is no separate show call.
        view->Show(GoogleAds::AdPosition::Bottom);
    };
    adView->AdViewDidFailWithError = [](const std::string&) {
        if (!GameInfo::GoogleFirst() && AdmobManger::inst) AdmobManger::inst->ShowBanner();
    };
    adView->LoadAd();
}

void FacebookAdsManager::HideBanner() {
    if (adView) {
        adView->Dispose();
        adView.reset();
    }
    // Google's banner is removed too, since a failed load above may have put it up in place of
    // this one.
    if (AdmobManger::inst) AdmobManger::inst->DestroyBanner();
}

void FacebookAdsManager::LoadInterstitial() {
    if (!AdNetworks::audience) return;
    interstitialAd = AdNetworks::audience->CreateInterstitial(InterstitialId);
    interstitialAd->Register({this});
    // The callbacks are attached before LoadAd so that no result can arrive without a handler.
    interstitialAd->InterstitialAdDidLoad = [this] {
        Log::Info("Fb Interstitial ad loaded.");
        Fullscre_isLoaded = true;
        FullScre_didClose = false;
    };
    interstitialAd->InterstitialAdDidFailWithError = [](const std::string& error) {
        Log::Warning("Interstitial ad failed to load with error: " + engine::utf8::Printable(error, 400));
        if (!GameInfo::GoogleFirst() && AdmobManger::inst) AdmobManger::inst->RequestInterstitial();
    };
    interstitialAd->InterstitialAdWillLogImpression = [] { Log::Info("Interstitial ad logged impression."); };
    interstitialAd->InterstitialAdDidClick = [] { Log::Info("Interstitial ad clicked."); };
    // The close is recorded before the advert is disposed of, so a later activity-destroyed report
    // stays quiet. The stored continuation runs last, when the next interstitial has already been
    // requested.
    interstitialAd->InterstitialAdDidClose = [this] {
        Log::Info("Interstitial ad did close.");
        FullScre_didClose = true;
        if (interstitialAd) interstitialAd->Dispose();
        LoadInterstitial();
        if (controller) controller->RunInterstitialClosedCallback();
    };
    interstitialAd->InterstitialAdActivityDestroyed = [this] {
        if (!FullScre_didClose) {
            Log::Warning("Interstitial activity destroyed without being closed first.");
            Log::Warning("Game should resume.");
        }
    };
    interstitialAd->LoadAd();
}

// The result speaks for this network's advert alone: the Google call at the end does not alter it.
bool FacebookAdsManager::ShowInterstitial() {
    if (Fullscre_isLoaded) {
        // Cleared before the attempt, so one loaded advert is offered once, whether or not it gets
        // on screen.
        Fullscre_isLoaded = false;
        if (interstitialAd && interstitialAd->Show()) return true;
        // It could not go on screen after all: start a fresh one rather than wait for a close.
        LoadInterstitial();
        return false;
    }
    LoadInterstitial();
    if (!GameInfo::GoogleFirst() && AdmobManger::inst) AdmobManger::inst->ShowIntetrtitial();
    return false;
}

void FacebookAdsManager::LoadRewardedVideo() {
    if (!AdNetworks::audience) return;
    rewardedVideoAd = AdNetworks::audience->CreateRewardedVideo(RewadedId);
    rewardedVideoAd->Register({this});
    rewardedVideoAd->RewardedVideoAdDidLoad = [this] {
        Log::Info("RewardedVideo ad loaded.");
        VideoisLoaded = true;
        VideodidClose = false;
    };
    rewardedVideoAd->RewardedVideoAdDidFailWithError = [](const std::string& error) {
        Log::Warning("RewardedVideo ad failed to load with error: " + engine::utf8::Printable(error, 400));
        if (!GameInfo::GoogleFirst() && AdmobManger::inst) AdmobManger::inst->RequestRewardBasedVideo();
    };
    // The first of two payments, made without waiting for the server. A video that also gets the
    // validation callback below pays 5 + 5 = 10 hints. An unset grantReward is skipped.
    rewardedVideoAd->RewardedVideoAdWillLogImpression = [this] {
        Log::Info("RewardedVideo ad logged impression.");
        if (grantReward) grantReward();
        LoadRewardedVideo();
    };
    rewardedVideoAd->RewardedVideoAdDidClick = [] { Log::Info("RewardedVideo ad clicked."); };
    rewardedVideoAd->RewardedVideoAdDidSucceed = [this] {
        Log::Info("Rewarded video ad validated by server");
        if (grantReward) grantReward();
    };
    // A refused validation takes nothing back: hints paid at the impression stay, and only the
    // second payment is missing.
    rewardedVideoAd->RewardedVideoAdDidFail = [this] {
        LoadRewardedVideo();
        Log::Warning("Rewarded video ad not validated, or no response from server");
    };
    rewardedVideoAd->RewardedVideoAdDidClose = [this] {
        Log::Info("Rewarded video ad did close.");
        VideodidClose = true;
        if (rewardedVideoAd) rewardedVideoAd->Dispose();
        LoadRewardedVideo();
    };
    rewardedVideoAd->RewardedVideoAdActivityDestroyed = [this] {
        if (!VideodidClose) {
            Log::Warning("Rewarded video activity destroyed without being closed first.");
            Log::Warning("Game should resume. User should not get a reward.");
        }
    };
    rewardedVideoAd->LoadAd();
}

// When no video is ready the player may get Google's instead, while a load here prepares for the
// next request.
void FacebookAdsManager::ShowRewardedVideo() {
    if (!VideoisLoaded) {
        if (!GameInfo::GoogleFirst() && AdmobManger::inst) AdmobManger::inst->ShowRewarVideo();
        LoadRewardedVideo();
        return;
    }
    if (rewardedVideoAd) rewardedVideoAd->Show();
    VideoisLoaded = false;
}
