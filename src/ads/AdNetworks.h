#pragma once
// The advert network clients the advert managers drive, shaped like the operations and events of
// the two networks' phone libraries (Google Mobile Ads and Meta Audience Network) and of the video
// advert service. The phone libraries plug in behind these interfaces; the desktop build plugs in
// HouseAdNetwork. Every event is delivered on the main loop, never from inside the call that
// caused it, so a handler may load, show or dispose freely.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace GoogleAds {

// A plain advert request; test devices receive test adverts.
struct AdRequest {
    std::vector<std::string> testDevices;
};

enum class AdPosition { Top, Bottom };

struct AdSize {
    int width = 320;  // points; 0 with `adaptive`: the full screen width
    int height = 50;
    bool adaptive = false;
    static AdSize Banner() { return {320, 50, false}; }
    // The anchored adaptive size for the full screen width in the current orientation.
    static AdSize FullWidthAdaptive() { return {0, 50, true}; }
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening, OnAdClosed, OnAdLeavingApplication;
    // Loads and, once loaded, shows the banner at its position.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening, OnAdClosed, OnAdLeavingApplication;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // False when nothing could be shown (not loaded, another full-screen advert up); no event then.
    virtual bool Show() = 0;
    virtual void Destroy() = 0;
};

// The network's one shared rewarded-video object.
class RewardBasedVideoAd {
  public:
    virtual ~RewardBasedVideoAd() = default;
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening, OnAdStarted, OnAdClosed, OnAdLeavingApplication;
    std::function<void(int amount)> OnAdRewarded;
    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool Show() = 0;
};

class Client {
  public:
    virtual ~Client() = default;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
};

}  // namespace GoogleAds

namespace AudienceNetwork {

// The owner a view is registered with (on phones, the object whose lifetime it follows).
struct Owner {
    const void* object = nullptr;
};

class AdView {
  public:
    virtual ~AdView() = default;
    std::function<void()> AdViewDidLoad;
    std::function<void(const std::string& error)> AdViewDidFailWithError;
    std::function<void()> AdViewWillLogImpression, AdViewDidClick;
    virtual void Register(Owner owner) = 0;
    virtual void LoadAd() = 0;
    virtual bool Show(GoogleAds::AdPosition position) = 0;
    virtual void Dispose() = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    std::function<void()> InterstitialAdDidLoad;
    std::function<void(const std::string& error)> InterstitialAdDidFailWithError;
    std::function<void()> InterstitialAdWillLogImpression, InterstitialAdDidClick, InterstitialAdDidClose,
        InterstitialAdActivityDestroyed;
    virtual void Register(Owner owner) = 0;
    virtual void LoadAd() = 0;
    virtual bool Show() = 0;
    virtual void Dispose() = 0;
};

class RewardedVideoAd {
  public:
    virtual ~RewardedVideoAd() = default;
    std::function<void()> RewardedVideoAdDidLoad;
    std::function<void(const std::string& error)> RewardedVideoAdDidFailWithError;
    std::function<void()> RewardedVideoAdWillLogImpression, RewardedVideoAdDidClick,
        RewardedVideoAdDidSucceed,  // the reward was validated by the server
        RewardedVideoAdDidFail,     // not validated, or no answer from the server
        RewardedVideoAdDidClose, RewardedVideoAdActivityDestroyed;
    virtual void Register(Owner owner) = 0;
    virtual void LoadAd() = 0;
    virtual bool Show() = 0;
    virtual void Dispose() = 0;
};

class Client {
  public:
    virtual ~Client() = default;
    // `height` is the banner size in points (50: the standard banner).
    virtual std::shared_ptr<AdView> CreateAdView(const std::string& placementId, int height) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& placementId) = 0;
    // Without server-side reward data.
    virtual std::shared_ptr<RewardedVideoAd> CreateRewardedVideo(const std::string& placementId) = 0;
};

}  // namespace AudienceNetwork

// The video advert service of the VideoAds interstitial type, addressed by a zone (placement) id.
class VideoAdService {
  public:
    enum class ShowResult { Finished, Skipped, Failed };
    virtual ~VideoAdService() = default;
    // Shows a video for `zoneId`; `result` runs exactly once, on the main loop.
    virtual void Show(const std::string& zoneId, std::function<void(ShowResult)> result) = 0;
};

// The clients of this run (not owned; set by the scene builder, or by a test). None: that network is
// absent and its manager loads nothing.
struct AdNetworks {
    static inline GoogleAds::Client* google = nullptr;
    static inline AudienceNetwork::Client* audience = nullptr;
    static inline VideoAdService* video = nullptr;
};
