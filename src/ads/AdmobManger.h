#pragma once
// AdmobManger: the Google Mobile Ads side of the advert layer — the bottom adaptive banner, an
// interstitial replaced by every request, and the network's shared rewarded video. When its own
// advert fails to load or is not ready it falls back to Audience Network, but only when
// GameInfo::ad_type is "google" (Google first), so a fallback never bounces back.
// One instance survives for the run: a second one destroys its own node (SingletonComponent).
#include <functional>
#include <memory>
#include <string>

#include "ads/AdNetworks.h"
#include "services/SingletonComponent.h"

class AdmobManger : public QuillmoorGames::WordGame::SingletonComponent<
                        AdmobManger, QuillmoorGames::WordGame::SecondInstance::DestroysItsNode> {
  public:
    // The live manager (not owned), or none.
    static inline InstanceField inst;
    static inline bool isBannerShow = false;

    std::string BannerID, IntertitialID, RewardVideoID;
    std::shared_ptr<GoogleAds::BannerView> bannerView;
    std::shared_ptr<GoogleAds::InterstitialAd> interstitial;
    GoogleAds::RewardBasedVideoAd* rewardBasedVideo = nullptr;

    // Pays one rewarded video (5 hints and a save); set by the scene builder.
    std::function<void()> grantReward;

    void ShowBanner();
    void DestroyBanner();
    void RequestInterstitial();
    void ShowIntetrtitial();
    void RequestRewardBasedVideo();
    void ShowRewarVideo();
    // The rewarded video is ready.
    bool IsLoaded() const;

    void Start() override;

  private:
    static GoogleAds::AdRequest PlainRequest() { return {}; }
};
