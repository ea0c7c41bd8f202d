/*
 * Translates between HouseAdUnit and the interfaces of two advert networks, with one class for
 * each network and format. Game code calls load and show on an adapter, which passes them to the
 * unit; the unit calls back through Filled, FailedToLoad, Clicked, PlayedToTheEnd and OnClosed,
 * and the adapter raises the matching handlers. Where a successful Show has an event of its own,
 * it goes through Later and comes at the next update. The two clients create the adapters as
 * shared objects, which shared_from_this requires.
 */
#include "ads/HouseAdUnits.h"

#include "ads/HouseAdNetwork.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace {

// Shows itself as soon as it is filled, in the strip fixed at creation. It stays Loaded while on
// screen, so Show can bring it back after Hide without another load.
class GoogleBanner : public HouseAdUnit, public GoogleAds::BannerView {
  public:
    GoogleBanner(HouseAdNetwork* n, const std::string& id, bool top)
        : HouseAdUnit(n, "google", "banner", id), top_(top) {}
    void LoadAd(const GoogleAds::AdRequest&) override { StartLoad(); }
    void Show() override {
        if (GetState() == State::Loaded)
            if (HouseAdNetwork* n = Network()) n->ShowBanner(shared_from_this(), top_);
    }
    void Hide() override {
        if (HouseAdNetwork* n = Network()) n->HideBanner(this);
    }
    void Destroy() override { Dispose(); }
    void Filled() override {
        // Showing comes before the event, so a handler that calls Hide leaves the banner hidden.
        Show();
        Raise(OnAdLoaded);
    }
    void FailedToLoad(const std::string& m) override { Raise(OnAdFailedToLoad, m); }
    void Clicked() override {
        Raise(OnAdOpening);
        Raise(OnAdLeavingApplication);
    }

  private:
    bool top_;
};

// A showing uses the advert up: closing sets the unit to Idle before OnAdClosed is raised, so
// IsLoaded is false by then and the handler can load the next one.
class GoogleInterstitial : public HouseAdUnit, public GoogleAds::InterstitialAd {
  public:
    GoogleInterstitial(HouseAdNetwork* n, const std::string& id)
        : HouseAdUnit(n, "google", "interstitial", id) {}
    void LoadAd(const GoogleAds::AdRequest&) override { StartLoad(); }
    bool IsLoaded() const override { return GetState() == State::Loaded; }
    bool Show() override {
        if (!ShowFullScreen(false)) return false;
        Later([](HouseAdUnit& u) { Raise(static_cast<GoogleInterstitial&>(u).OnAdOpening); });
        return true;
    }
    void Destroy() override { Dispose(); }
    void Filled() override { Raise(OnAdLoaded); }
    void FailedToLoad(const std::string& m) override { Raise(OnAdFailedToLoad, m); }
    void Clicked() override { Raise(OnAdLeavingApplication); }
    void OnClosed(bool) override { Raise(OnAdClosed); }
};

// The unit id comes with each LoadAd instead of the constructor, so one object can serve different
// ids. OnAdClosed does not say whether the video was watched; OnAdRewarded, raised when the
// countdown ends, is the sign of that.
class GoogleRewarded : public HouseAdUnit, public GoogleAds::RewardBasedVideoAd {
  public:
    explicit GoogleRewarded(HouseAdNetwork* n) : HouseAdUnit(n, "google", "rewarded", "") {}
    void LoadAd(const GoogleAds::AdRequest&, const std::string& unitId) override {
        // The id must be set first, since the fetch started by StartLoad reads it.
        SetUnitId(unitId);
        StartLoad();
    }
    bool IsLoaded() const override { return GetState() == State::Loaded; }
    bool Show() override {
        if (!ShowFullScreen(true)) return false;
        Later([](HouseAdUnit& u) {
            auto& self = static_cast<GoogleRewarded&>(u);
            Raise(self.OnAdOpening);
            Raise(self.OnAdStarted);
        });
        return true;
    }
    void Filled() override { Raise(OnAdLoaded); }
    void FailedToLoad(const std::string& m) override { Raise(OnAdFailedToLoad, m); }
    void Clicked() override { Raise(OnAdLeavingApplication); }
    // The value passed is the same for every advert; nothing in the creative changes it.
    void PlayedToTheEnd() override { Raise(OnAdRewarded, 5); }
    void OnClosed(bool) override { Raise(OnAdClosed); }
};

// Unlike the Google banner it does not appear when filled: its user calls Show, which picks the
// strip each time and returns false while nothing is loaded.
class AudienceBanner : public HouseAdUnit, public AudienceNetwork::AdView {
  public:
    AudienceBanner(HouseAdNetwork* n, const std::string& id) : HouseAdUnit(n, "audience", "banner", id) {}
    void Register(AudienceNetwork::Owner) override {}
    void LoadAd() override { StartLoad(); }
    bool Show(GoogleAds::AdPosition position) override {
        HouseAdNetwork* n = Network();
        if (GetState() != State::Loaded || !n) return false;
        if (!n->ShowBanner(shared_from_this(), position == GoogleAds::AdPosition::Top)) return false;
        Later([](HouseAdUnit& u) { Raise(static_cast<AudienceBanner&>(u).AdViewWillLogImpression); });
        return true;
    }
    // The qualified name is needed: a plain Dispose() here would call this override again without
    // end.
    void Dispose() override { HouseAdUnit::Dispose(); }
    void Filled() override { Raise(AdViewDidLoad); }
    void FailedToLoad(const std::string& m) override { Raise(AdViewDidFailWithError, m); }
    void Clicked() override { Raise(AdViewDidClick); }
};

class AudienceInterstitial : public HouseAdUnit, public AudienceNetwork::InterstitialAd {
  public:
    AudienceInterstitial(HouseAdNetwork* n, const std::string& id)
        : HouseAdUnit(n, "audience", "interstitial", id) {}
    void Register(AudienceNetwork::Owner) override {}
    void LoadAd() override { StartLoad(); }
    bool Show() override {
        if (!ShowFullScreen(false)) return false;
        Later([](HouseAdUnit& u) {
            Raise(static_cast<AudienceInterstitial&>(u).InterstitialAdWillLogImpression);
        });
        return true;
    }
    void Dispose() override { HouseAdUnit::Dispose(); }
    void Filled() override { Raise(InterstitialAdDidLoad); }
    void FailedToLoad(const std::string& m) override { Raise(InterstitialAdDidFailWithError, m); }
    void Clicked() override { Raise(InterstitialAdDidClick); }
    void OnClosed(bool) override { Raise(InterstitialAdDidClose); }
};

class AudienceRewarded : public HouseAdUnit, public AudienceNetwork::RewardedVideoAd {
  public:
    AudienceRewarded(HouseAdNetwork* n, const std::string& id) : HouseAdUnit(n, "audience", "rewarded", id) {}
    void Register(AudienceNetwork::Owner) override {}
    void LoadAd() override { StartLoad(); }
    bool Show() override { return ShowFullScreen(true); }
    void Dispose() override { HouseAdUnit::Dispose(); }
    void Filled() override { Raise(RewardedVideoAdDidLoad); }
    void FailedToLoad(const std::string& m) override { Raise(RewardedVideoAdDidFailWithError, m); }
    void Clicked() override { Raise(RewardedVideoAdDidClick); }
    // The impression is logged once the video has been watched; the server then validates it or not.
    void PlayedToTheEnd() override {
        Raise(RewardedVideoAdWillLogImpression);
        // When validated is false, a video watched to the end still raises the impression and,
        // later, the close, but no success event.
        if (Creative().validated) Raise(RewardedVideoAdDidSucceed);
    }
    void OnClosed(bool) override { Raise(RewardedVideoAdDidClose); }
};

class HouseGoogleClient : public GoogleAds::Client {
  public:
    explicit HouseGoogleClient(HouseAdNetwork* n) : network_(n) {}
    std::shared_ptr<GoogleAds::BannerView> CreateBannerView(const std::string& unitId, GoogleAds::AdSize,
                                                            GoogleAds::AdPosition position) override {
        return std::make_shared<GoogleBanner>(network_, unitId, position == GoogleAds::AdPosition::Top);
    }
    std::shared_ptr<GoogleAds::InterstitialAd> CreateInterstitial(const std::string& unitId) override {
        return std::make_shared<GoogleInterstitial>(network_, unitId);
    }
    // Made on first use and kept by the client, so handlers set on it last from one load to the
    // next; the reference is valid as long as the client lives.
    GoogleAds::RewardBasedVideoAd& RewardBasedVideo() override {
        if (!rewarded_) rewarded_ = std::make_shared<GoogleRewarded>(network_);
        return *rewarded_;
    }

  private:
    HouseAdNetwork* network_;
    std::shared_ptr<GoogleRewarded> rewarded_;
};

// Hands each advert over without keeping it. The caller must hold the pointer, since a pending
// request has only a weak one and a dropped unit gets no answer.
class HouseAudienceClient : public AudienceNetwork::Client {
  public:
    explicit HouseAudienceClient(HouseAdNetwork* n) : network_(n) {}
    std::shared_ptr<AudienceNetwork::AdView> CreateAdView(const std::string& id, int) override {
        return std::make_shared<AudienceBanner>(network_, id);
    }
    std::shared_ptr<AudienceNetwork::InterstitialAd> CreateInterstitial(const std::string& id) override {
        return std::make_shared<AudienceInterstitial>(network_, id);
    }
    std::shared_ptr<AudienceNetwork::RewardedVideoAd> CreateRewardedVideo(const std::string& id) override {
        return std::make_shared<AudienceRewarded>(network_, id);
    }

  private:
    HouseAdNetwork* network_;
};

}  // namespace

// The reason goes only to the log, as the result carries just Failed. Report empties result_,
// which makes Reported true and lets the network's Update drop this advert.
void VideoServiceAd::FailedToLoad(const std::string& m) {
    engine::Log::Warning("Video advert failed: " + engine::utf8::Printable(m, 400));
    Report(VideoAdService::ShowResult::Failed);
}

std::unique_ptr<GoogleAds::Client> MakeHouseGoogleClient(HouseAdNetwork* network) {
    return std::make_unique<HouseGoogleClient>(network);
}

std::unique_ptr<AudienceNetwork::Client> MakeHouseAudienceClient(HouseAdNetwork* network) {
    return std::make_unique<HouseAudienceClient>(network);
}
