#pragma once
// FacebookAdsManager: the Audience Network side of the advert layer. Its readiness flags are read by
// the screens before a navigation interstitial. This build has no Audience Network client: nothing
// is ever loaded, so every flag stays false and every show request finds nothing to show.
#include <string>

#include "engine/Component.h"

class FacebookAdsManager : public engine::Component {
  public:
    // The live manager (not owned), set at creation.
    static inline FacebookAdsManager* Inst = nullptr;
    static inline std::string BannerId, InterstitialId, RewadedId;

    bool Banner_isLoaded = false;
    // An interstitial is loaded and not yet shown.
    bool Fullscre_isLoaded = false;
    bool FullScre_didClose = false;
    // A rewarded video is loaded and not yet shown.
    bool VideoisLoaded = false;
    bool VideodidClose = false;

    // Each shows only what has loaded; without a client nothing has, so they return at once.
    void LoadBanner();
    void ShowInterstitial();
    void ShowRewardedVideo();

    void Awake() override;
    void OnDestroy() override;
};
