#pragma once
// AdManager: the advert dispatcher the screens call (interstitials when the settings panel or the
// hints popup opens, rewarded videos for hints). It picks the network that GameInfo::ad_type names
// first. No advert network client is linked into this build, so there is never an advert to show:
// both requests return without effect (and without pretending that an advert ran).
#include "engine/Component.h"

class AdManager : public engine::Component {
  public:
    // The live dispatcher (not owned), set at creation; none before and after its lifetime.
    static inline AdManager* inst = nullptr;

    // Asks the first network for an interstitial. Nothing is ready without a network client.
    void ShowInterstitialAd();
    // Asks the first network for a rewarded video; the reward (5 hints) is paid only by a network's
    // reward event, so without a network client no hint is ever added here.
    void OnShowRewardAds();
    // Requests the bottom banner. Without a network client the reserved strip stays empty.
    void OnShowBannerAds();

    // How many requests reached the dispatcher (the settings panel and popup tests read them).
    int InterstitialRequests() const { return interstitialRequests_; }
    int RewardRequests() const { return rewardRequests_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    int interstitialRequests_ = 0;
    int rewardRequests_ = 0;
};
