#pragma once
// AdsController: the banner and interstitial controller. Screens and the game manager ask it for
// an interstitial before a screen change and after completed levels; it shows its own Google
// interstitial or the Audience Network one (in GameInfo::ad_type's order), keeps the caller's
// continuation and runs it once when the advert closes. It also offers top and bottom Google
// banners with a small load-state machine (nothing in the game calls them).
// Lives on the advert object: until the configuration has arrived it has not started and shows
// nothing.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdNetworks.h"
#include "core/InterstitialOffer.h"
#include "services/SingletonComponent.h"

namespace QuillmoorGames::WordGame {

enum class InterstitialType { VideoAds = 0, AdMob = 1 };
enum class BannerState { Idle = 0, Loading = 1, Loaded = 2 };
enum class BannerPosition { Top = 0, Bottom = 1 };

// The game manager offers its interstitials through it, as its InterstitialOffer.
class AdsController : public SingletonComponent<AdsController>, public InterstitialOffer {
  public:
    // --- settings (scene data) ---
    bool enableAdMobBannerAds = false;
    std::string androidBannerAdUnitID, iosBannerAdUnitID;
    bool enableInterstitialAds = true;
    InterstitialType interstitialType = InterstitialType::AdMob;
    std::string androidInterstitialAdUnitID, iosInterstitialAdUnitID;
    std::string zoneId;
    // The developer's own device, registered as a test device with every request.
    std::string developerTestDeviceId;

    // --- run-time state ---
    std::shared_ptr<GoogleAds::BannerView> topBanner, bottomBanner;
    BannerState topBannerState = BannerState::Idle, bottomBannerState = BannerState::Idle;
    std::shared_ptr<GoogleAds::InterstitialAd> interstitial;
    // The own Google interstitial has loaded and not been reloaded since.
    static inline bool isInterstitialAdLoaded = false;
    // The continuation of the last ShowInterstitialAd that showed an advert, until it runs.
    std::function<void()> interstitialAdClosedCallback;

    bool IsAdsEanbledInPlatform() const { return true; }
    bool IsBannerAdsEnabled() const { return enableAdMobBannerAds; }
    bool IsInterstitialAdsEnabled() const { return enableInterstitialAds; }
    const std::string& BannderAdUnitId() const { return androidBannerAdUnitID; }
    const std::string& InterstitialAdUnitId() const { return androidInterstitialAdUnitID; }

    // True when an advert is being shown, in which case onAdClosed runs once after it closes (or at
    // once, should the advert fail to go on screen); false when none is shown, in which case
    // onAdClosed is never run. Tests put a recording controller in its place.
    bool ShowInterstitialAd(std::function<void()> onAdClosed) override;
    void ShowBannerAd(BannerPosition position);
    void HideBannerAd();

    // Runs the stored continuation, if any, and forgets it, so that it runs at most once.
    void RunInterstitialClosedCallback();

    // An advert request with the two test devices: the emulator and the developer's device.
    GoogleAds::AdRequest CreateAdRequest() const;

    void Start() override;
    void OnDestroy() override;

  private:
    void LoadInterstitialAd();
    void LoadBanner(BannerPosition position);
    bool ShowOwnInterstitial(std::function<void()>& onAdClosed);
    bool ShowAudienceInterstitial(std::function<void()>& onAdClosed);
    bool started_ = false;
};

}  // namespace QuillmoorGames::WordGame
