#pragma once
// AdManager: the advert dispatcher the screens call (interstitials when the settings panel or the
// hints popup opens, rewarded videos for hints, the banner once at start). Each request goes to the
// network GameInfo::ad_type names first: "google" means Google Mobile Ads (AdmobManger), anything
// else Audience Network (FacebookAdsManager); that manager falls back to the other network itself.
// Lives on the advert object, which is active only after a successful configuration fetch; until
// it has started (the configuration has arrived) requests reach no network.
#include "services/SingletonComponent.h"

class AdManager : public QuillmoorGames::WordGame::SingletonComponent<
                      AdManager, QuillmoorGames::WordGame::SecondInstance::TakesOver> {
  public:
    // The live dispatcher (not owned), set at creation (a later one takes over); none before and
    // after its lifetime.
    static inline InstanceField inst;

    void OnShowBannerAds();
    void ShowInterstitialAd();
    // The reward (5 hints) is paid only by a network's reward event, never here.
    void OnShowRewardAds();

    // How many requests reached the dispatcher, passed on or not (the settings panel and popup
    // tests read them).
    int InterstitialRequests() const { return interstitialRequests_; }
    int RewardRequests() const { return rewardRequests_; }

    void Start() override;

  private:
    int interstitialRequests_ = 0;
    int rewardRequests_ = 0;
    bool started_ = false;
};
