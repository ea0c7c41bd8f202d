#pragma once
// FacebookAdsManager: the Audience Network side of the advert layer — a 50-high bottom banner, an
// interstitial and a rewarded video, each replaced by a fresh one after it closes. Its readiness
// flags are read by the screens before a navigation interstitial. When its own advert fails to
// load or is not ready it falls back to Google Mobile Ads, but only when GameInfo::ad_type is not
// "google" (Audience Network first). A rewarded video pays 5 hints when it logs its impression and
// 5 more if the server validates the reward. One instance survives for the run: a second one destroys
// its own node (SingletonComponent).
#include <functional>
#include <memory>
#include <string>

#include "ads/AdNetworks.h"
#include "services/SingletonComponent.h"

namespace QuillmoorGames::WordGame {
class AdsController;
}

class FacebookAdsManager
    : public QuillmoorGames::WordGame::SingletonComponent<
          FacebookAdsManager, QuillmoorGames::WordGame::SecondInstance::DestroysItsNode> {
  public:
    // The live manager (not owned), or none.
    static inline InstanceField Inst;
    static inline std::string BannerId, InterstitialId, RewadedId;

    // Whose stored close action runs when an interstitial of this network closes (scene reference).
    QuillmoorGames::WordGame::AdsController* controller = nullptr;
    std::shared_ptr<AudienceNetwork::AdView> adView;
    std::shared_ptr<AudienceNetwork::InterstitialAd> interstitialAd;
    std::shared_ptr<AudienceNetwork::RewardedVideoAd> rewardedVideoAd;

    bool Banner_isLoaded = false;
    // An interstitial is loaded and not yet shown.
    bool Fullscre_isLoaded = false;
    bool FullScre_didClose = false;
    // A rewarded video is loaded and not yet shown.
    bool VideoisLoaded = false;
    bool VideodidClose = false;

    // Pays one rewarded video (5 hints and a save); set by the scene builder.
    std::function<void()> grantReward;

    void LoadBanner();
    void HideBanner();
    void LoadInterstitial();
    // Returns whether an interstitial went on screen (false: nothing was ready, or it could not
    // be shown; a load has been started then).
    bool ShowInterstitial();
    void LoadRewardedVideo();
    void ShowRewardedVideo();

    void Start() override;
};
