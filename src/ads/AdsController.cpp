/*
 * Shows interstitials that report back when they close, and banners at the top or bottom of the
 * screen. ShowInterstitialAd stores the caller's callback, and the close event, a failed show or
 * the video result runs it through RunInterstitialClosedCallback. Each banner position has its own
 * view and state, which ShowBannerAd and LoadBanner move from Idle to Loading, and the load events
 * to Loaded or back to Idle.
 */
#include "ads/AdsController.h"

#include "ads/FacebookAdsManager.h"
#include "ads/GameInfo.h"

namespace QuillmoorGames::WordGame {

void AdsController::Start() {
    started_ = true;
    if (enableInterstitialAds && interstitialType == InterstitialType::AdMob && AdNetworks::google) {
        interstitial = AdNetworks::google->CreateInterstitial(GameInfo::GoogleInterstitialID);
        interstitial->OnAdLoaded = [] { isInterstitialAdLoaded = true; };
        interstitial->OnAdClosed = [this] {
            // Reloading comes first because it clears the loaded flag: a callback that asks for
            // another interstitial then does not take the one just closed for a ready one.
            LoadInterstitialAd();
            RunInterstitialClosedCallback();
        };
        LoadInterstitialAd();
    }
}

void AdsController::OnDestroy() {
    for (auto* banner : {&topBanner, &bottomBanner})
        if (*banner) {
            (*banner)->Hide();
            (*banner)->Destroy();
            banner->reset();
        }
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    // The flag is static and would otherwise outlive this controller and its advert.
    isInterstitialAdLoaded = false;
}

void AdsController::LoadInterstitialAd() {
    isInterstitialAdLoaded = false;
    if (interstitial) interstitial->LoadAd(CreateAdRequest());
}

GoogleAds::AdRequest AdsController::CreateAdRequest() const {
    return GoogleAds::AdRequest{{"SIMULATOR", developerTestDeviceId}};
}

void AdsController::RunInterstitialClosedCallback() {
    // The callback is taken out of the member before it runs, so it runs at most once, and it may
    // itself call ShowInterstitialAd, whose new callback is then not wiped. The explicit null is
    // needed because a moved-from std::function has no specified content.
    std::function<void()> callback = std::move(interstitialAdClosedCallback);
    interstitialAdClosedCallback = nullptr;
    if (callback) callback();
}

bool AdsController::ShowOwnInterstitial(std::function<void()>& onAdClosed) {
    // Returns before the move, so after false the caller's callback is still intact for the other
    // network to take.
    if (!interstitial || !isInterstitialAdLoaded) return false;
    interstitialAdClosedCallback = std::move(onAdClosed);
    // A view that fails to go on screen never closes: carry on now rather than leave the player
    // waiting for a close that will not come.
    if (!interstitial->Show()) {
        LoadInterstitialAd();
        RunInterstitialClosedCallback();
    }
    return true;
}

bool AdsController::ShowAudienceInterstitial(std::function<void()>& onAdClosed) {
    FacebookAdsManager* audience = FacebookAdsManager::Inst;
    if (!audience || !audience->Fullscre_isLoaded) return false;
    interstitialAdClosedCallback = std::move(onAdClosed);
    // A refused show brings no close event, so the callback runs now; the result is still true
    // because the callback has been used.
    if (!audience->ShowInterstitial()) RunInterstitialClosedCallback();
    return true;
}

// True means the callback was taken and has run or is stored for later. False means it is
// discarded without running, so the caller must carry on by itself.
bool AdsController::ShowInterstitialAd(std::function<void()> onAdClosed) {
    // Nothing is shown in a run without configuration: the advert object never became active.
    if (!started_) return false;
    if (!enableInterstitialAds) return false;
    if (interstitialType == InterstitialType::VideoAds) {
        interstitialAdClosedCallback = std::move(onAdClosed);
        // The result may arrive after this controller is gone, so the handler holds a ComponentRef
        // and checks it instead of capturing this.
        engine::ComponentRef<AdsController> self(this);
        auto runStored = [self](VideoAdService::ShowResult) {
            if (AdsController* controller = self.Get()) controller->RunInterstitialClosedCallback();
        };
        if (AdNetworks::video)
            AdNetworks::video->Show(zoneId, runStored);
        else
            runStored(VideoAdService::ShowResult::Failed);
        return true;
    }
    if (interstitialType != InterstitialType::AdMob) return false;
    // The second network is tried only if the first returns false. With Google first, its advert
    // not loaded and an Audience Network one ready, the first call leaves onAdClosed untouched and
    // the second moves it.
    if (GameInfo::GoogleFirst())
        return ShowOwnInterstitial(onAdClosed) || ShowAudienceInterstitial(onAdClosed);
    return ShowAudienceInterstitial(onAdClosed) || ShowOwnInterstitial(onAdClosed);
}

void AdsController::ShowBannerAd(BannerPosition position) {
    if (!enableAdMobBannerAds) return;
    auto& banner = position == BannerPosition::Top ? topBanner : bottomBanner;
    auto& state = position == BannerPosition::Top ? topBannerState : bottomBannerState;
    if (state == BannerState::Loaded && banner)
        banner->Show();
    else
        LoadBanner(position);
}

void AdsController::LoadBanner(BannerPosition position) {
    auto& banner = position == BannerPosition::Top ? topBanner : bottomBanner;
    auto& state = position == BannerPosition::Top ? topBannerState : bottomBannerState;
    // While Loading, a repeated ShowBannerAd ends here, so one load runs at a time for each
    // position.
    if (state != BannerState::Idle) return;
    if (!banner) {
        if (!AdNetworks::google) return;
        banner = AdNetworks::google->CreateBannerView(
            GameInfo::GoogleBannerID, GoogleAds::AdSize::Banner(),
            position == BannerPosition::Top ? GoogleAds::AdPosition::Top : GoogleAds::AdPosition::Bottom);
        engine::ComponentRef<AdsController> self(this);
        const bool top = position == BannerPosition::Top;
        banner->OnAdLoaded = [self, top] {
            if (AdsController* c = self.Get())
                (top ? c->topBannerState : c->bottomBannerState) = BannerState::Loaded;
        };
        banner->OnAdFailedToLoad = [self, top](const std::string&) {
            // Back to Idle, so the next ShowBannerAd tries again; the view already exists, and
            // only LoadAd is repeated.
            if (AdsController* c = self.Get())
                (top ? c->topBannerState : c->bottomBannerState) = BannerState::Idle;
        };
    }
    state = BannerState::Loading;
    banner->LoadAd(CreateAdRequest());
}

void AdsController::HideBannerAd() {
    if (!enableAdMobBannerAds) return;
    if (topBanner) topBanner->Hide();
    if (bottomBanner) bottomBanner->Hide();
}

}  // namespace QuillmoorGames::WordGame
