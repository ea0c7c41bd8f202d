#pragma once
// HouseAdNetwork: the desktop's advert network. It serves both networks' interfaces and the video
// service with the house's own adverts, fetched over HTTP and drawn inside the scene. Each load is a
// GET of {server}/{network}/{format}/{unit id} (network "google", "audience" or "video"; format
// "banner", "interstitial" or "rewarded"); 200 with a small JSON creative is a fill, 204 or 404 is
// "No fill", anything else (a time-out, an error status, a bad creative) is a failure with its
// reason. The banner fills the strip reserved at the bottom (or a strip at the top); an
// interstitial covers the screen with a close control; a rewarded video counts down its duration
// and pays only when it has played to the end. A click opens the creative's link through the
// platform, which passes on only http, https and store links.
//
// Events that a call causes (opening, impression) are delivered at the next update, never inside
// the call; answers and clicks arrive on the main loop by themselves.
//
// Its parts: HouseCreative (what the server sends), HouseAdUnit (one advert slot) and the adapters
// that give each network's interface to a slot (HouseAdUnits), the advert addresses (HouseAdUrls),
// and this, the network that fetches, shows and delivers.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetworks.h"
#include "ads/HouseAdViews.h"
#include "ads/HouseCreative.h"
#include "engine/Component.h"
#include "engine/Http.h"

class HouseAdUnit;

class HouseAdNetwork : public engine::Component, public VideoAdService {
  public:
    HouseAdNetwork();
    ~HouseAdNetwork() override;

    // The advert server; empty: the configuration host (scheme, host and port of GameInfo::DataUrl).
    std::string server;
    engine::HttpLimits limits;
    HouseAdViews views;

    // The two networks' clients served by this network (owned by it).
    GoogleAds::Client& Google() { return *google_; }
    AudienceNetwork::Client& Audience() { return *audience_; }
    // VideoAdService
    void Show(const std::string& zoneId, std::function<void(ShowResult)> result) override;

    // The full-screen advert on screen, if any.
    bool FullScreenShowing() const { return fullScreen_ != nullptr; }
    // The banner on screen at the bottom, if any.
    bool BottomBannerShowing() const { return bottomBanner_ != nullptr; }
    bool TopBannerShowing() const { return topBanner_ != nullptr; }
    // The URL a load of this unit fetches.
    std::string AdvertUrl(const std::string& network, const std::string& format,
                          const std::string& unitId) const;

    // --- used by the units ---
    void Fetch(const std::shared_ptr<HouseAdUnit>& unit);
    bool ShowFullScreen(const std::shared_ptr<HouseAdUnit>& unit, bool rewarded);
    bool ShowBanner(const std::shared_ptr<HouseAdUnit>& unit, bool top);
    void HideBanner(const HouseAdUnit* unit);
    void Post(std::function<void()> event);
    // The close control: hides the full-screen advert and reports the close.
    void CloseFullScreen();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OpenLink(const std::shared_ptr<HouseAdUnit>& unit);

    std::unique_ptr<GoogleAds::Client> google_;
    std::unique_ptr<AudienceNetwork::Client> audience_;
    std::shared_ptr<HouseAdUnit> fullScreen_;
    bool fullScreenRewarded_ = false;
    float remaining_ = 0;
    bool rewardPaid_ = false;
    std::shared_ptr<HouseAdUnit> bottomBanner_, topBanner_;
    std::vector<std::shared_ptr<HouseAdUnit>> videos_;  // video-service adverts until they report
    std::deque<std::function<void()>> events_;
    // Requests started since the last update, by address, with every unit waiting for each.
    using Waiting = std::vector<std::weak_ptr<HouseAdUnit>>;
    std::map<std::string, std::shared_ptr<Waiting>> fetchesThisFrame_;
};
