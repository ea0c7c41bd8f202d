#include "ads/HouseAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "ads/GameInfo.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Utf8.h"

// ---------------------------------------------------------------------------------------------------
// Creatives

bool HouseCreative::Parse(const std::string& body, HouseCreative& out, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the creative is not a JSON object";
        return false;
    }
    auto raw = [&](const char* key) {
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_string()) return std::string();
        return it->get<std::string>();
    };
    // Shown texts are shortened between characters (laid out once, whatever the server sent);
    // a name or a link is never cut, since a cut one leads elsewhere: one that is too long is dropped.
    auto shown = [&](const char* key, std::size_t limit) { return engine::utf8::Shorten(raw(key), limit); };
    auto whole = [&](const char* key, std::size_t limit) {
        std::string s = raw(key);
        return s.size() > limit ? std::string() : s;
    };
    HouseCreative c;
    c.title = shown("title", kMaxTitleBytes);
    if (c.title.empty()) {
        error = "the creative has no title";
        return false;
    }
    c.text = shown("text", kMaxTextBytes);
    c.picture = whole("picture", 200);
    if (!c.picture.empty() && !engine::Resources::IsSafeName(c.picture)) c.picture.clear();
    c.link = whole("link", 2000);
    c.cta = shown("cta", kMaxCtaBytes);
    if (c.cta.empty()) c.cta = "OPEN";
    auto duration = doc.find("duration");
    if (duration != doc.end() && duration->is_number()) {
        double d = duration->get<double>();
        if (std::isfinite(d)) c.duration = float(std::clamp(d, 1.0, 60.0));
    }
    auto validated = doc.find("validated");
    c.validated = validated != doc.end() && validated->is_boolean() && validated->get<bool>();
    out = std::move(c);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Units: one advert slot of one network and format. The network drives them; each format's
// adapter turns the unit's happenings into its interface's events.

class HouseAdUnit : public std::enable_shared_from_this<HouseAdUnit> {
  public:
    enum class State { Idle, Loading, Loaded, Showing, Disposed };
    HouseAdUnit(HouseAdNetwork* network, std::string net, std::string format, std::string unitId)
        : network_(network), net_(std::move(net)), format_(std::move(format)), unitId_(std::move(unitId)) {}
    virtual ~HouseAdUnit() = default;

    const std::string& Net() const { return net_; }
    const std::string& Format() const { return format_; }
    const std::string& UnitId() const { return unitId_; }
    State GetState() const { return state_; }
    const HouseCreative& Creative() const { return creative_; }

    void StartLoad() {
        if (state_ == State::Disposed || state_ == State::Loading || state_ == State::Showing) return;
        HouseAdNetwork* network = Network();
        if (!network) return;
        state_ = State::Loading;
        network->Fetch(shared_from_this());
    }
    // The answer of the fetch (on the main loop, from the HTTP client's poll).
    void Answered(bool filled, const HouseCreative& creative, const std::string& message) {
        if (state_ != State::Loading) return;  // disposed meanwhile, or loaded again
        if (filled) {
            creative_ = creative;
            state_ = State::Loaded;
            Filled();
        } else {
            state_ = State::Idle;
            FailedToLoad(message);
        }
    }
    bool ShowFullScreen(bool rewarded) {
        HouseAdNetwork* network = Network();
        if (state_ != State::Loaded || !network || !network->ShowFullScreen(shared_from_this(), rewarded))
            return false;
        state_ = State::Showing;
        return true;
    }
    // After the close control: a full-screen advert is used up.
    void Closed(bool finished) {
        state_ = State::Idle;
        OnClosed(finished);
    }
    void Dispose() {
        if (HouseAdNetwork* network = Network()) network->HideBanner(this);
        state_ = State::Disposed;
    }

    // --- what the adapters turn into events ---
    virtual void Filled() = 0;
    virtual void FailedToLoad(const std::string& message) = 0;
    virtual void Opened() {}
    virtual void Clicked() {}
    virtual void PlayedToTheEnd() {}
    virtual void OnClosed(bool finished) {}

  protected:
    HouseAdNetwork* Network() const { return network_.Get(); }
    void SetUnitId(const std::string& id) { unitId_ = id; }
    // Delivers `event` at the network's next update, unless this unit is gone by then.
    void Later(std::function<void(HouseAdUnit&)> event) {
        if (HouseAdNetwork* network = Network()) {
            std::weak_ptr<HouseAdUnit> weak = weak_from_this();
            network->Post([weak, event = std::move(event)] {
                if (auto unit = weak.lock()) event(*unit);
            });
        }
    }
    // Runs a copy of a handler, so that the handler may replace or drop the object it belongs to.
    template <class F, class... Args>
    static void Raise(const F& handler, Args&&... args) {
        if (F copy = handler) copy(std::forward<Args>(args)...);
    }

  private:
    friend class HouseAdNetwork;
    engine::ComponentRef<HouseAdNetwork> network_;
    std::string net_, format_, unitId_;
    State state_ = State::Idle;
    HouseCreative creative_;
};

namespace {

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

class GoogleRewarded : public HouseAdUnit, public GoogleAds::RewardBasedVideoAd {
  public:
    explicit GoogleRewarded(HouseAdNetwork* n) : HouseAdUnit(n, "google", "rewarded", "") {}
    void LoadAd(const GoogleAds::AdRequest&, const std::string& unitId) override {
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
    void PlayedToTheEnd() override { Raise(OnAdRewarded, 5); }
    void OnClosed(bool) override { Raise(OnAdClosed); }
};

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
        if (Creative().validated) Raise(RewardedVideoAdDidSucceed);
    }
    void OnClosed(bool) override { Raise(RewardedVideoAdDidClose); }
};

class VideoServiceAd : public HouseAdUnit {
  public:
    VideoServiceAd(HouseAdNetwork* n, const std::string& zone,
                   std::function<void(VideoAdService::ShowResult)> r)
        : HouseAdUnit(n, "video", "interstitial", zone), result_(std::move(r)) {}
    void Filled() override {
        if (!ShowFullScreen(true)) Report(VideoAdService::ShowResult::Failed);
    }
    void FailedToLoad(const std::string& m) override {
        engine::Log::Warning("Video advert failed: " + engine::utf8::Printable(m, 400));
        Report(VideoAdService::ShowResult::Failed);
    }
    void OnClosed(bool finished) override {
        Report(finished ? VideoAdService::ShowResult::Finished : VideoAdService::ShowResult::Skipped);
    }
    bool Reported() const { return !result_; }

  private:
    void Report(VideoAdService::ShowResult r) {
        auto result = std::move(result_);
        result_ = nullptr;
        if (result) result(r);
    }
    std::function<void(VideoAdService::ShowResult)> result_;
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
    GoogleAds::RewardBasedVideoAd& RewardBasedVideo() override {
        if (!rewarded_) rewarded_ = std::make_shared<GoogleRewarded>(network_);
        return *rewarded_;
    }

  private:
    HouseAdNetwork* network_;
    std::shared_ptr<GoogleRewarded> rewarded_;
};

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

// Percent-encodes a unit id for one path segment.
std::string PathSegment(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// scheme://host[:port] of a URL; empty when it has none.
std::string Origin(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    size_t end = url.find_first_of("/?#", scheme + 3);
    return url.substr(0, end);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The network

HouseAdNetwork::HouseAdNetwork()
    : google_(std::make_unique<HouseGoogleClient>(this)),
      audience_(std::make_unique<HouseAudienceClient>(this)) {}

HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::Start() {
    if (views.close) views.close->AddOnClick([this] { CloseFullScreen(); });
    if (views.open)
        views.open->AddOnClick([this] {
            if (fullScreen_) OpenLink(fullScreen_);
        });
    if (views.bottom.button)
        views.bottom.button->AddOnClick([this] {
            if (bottomBanner_) OpenLink(bottomBanner_);
        });
    if (views.top.button)
        views.top.button->AddOnClick([this] {
            if (topBanner_) OpenLink(topBanner_);
        });
}

void HouseAdNetwork::OnDestroy() {
    if (AdNetworks::google == google_.get()) AdNetworks::google = nullptr;
    if (AdNetworks::audience == audience_.get()) AdNetworks::audience = nullptr;
    if (AdNetworks::video == this) AdNetworks::video = nullptr;
    events_.clear();
    fullScreen_.reset();
    videos_.clear();
}

std::string HouseAdNetwork::AdvertUrl(const std::string& network, const std::string& format,
                                      const std::string& unitId) const {
    std::string base = server.empty() ? Origin(GameInfo::DataUrl) : server;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + network + "/" + format + "/" + PathSegment(unitId);
}

void HouseAdNetwork::Fetch(const std::shared_ptr<HouseAdUnit>& unit) {
    std::weak_ptr<HouseAdUnit> weak = unit;
    engine::HttpClient* http = GetNode() ? GetScene().Http() : nullptr;
    if (unit->UnitId().empty() || !http) {
        const std::string why = unit->UnitId().empty() ? "Invalid unit id" : "Network unavailable";
        Post([weak, why] {
            if (auto u = weak.lock()) u->Answered(false, {}, why);
        });
        return;
    }
    // Units that ask for the same advert in one frame (the controller's own interstitial and the
    // Google manager's, both loaded at start) share one request and its answer.
    const std::string url = AdvertUrl(unit->Net(), unit->Format(), unit->UnitId());
    std::shared_ptr<Waiting>& batch = fetchesThisFrame_[url];
    if (batch) {
        batch->push_back(weak);
        return;
    }
    batch = std::make_shared<Waiting>(Waiting{weak});
    // A transport error names what was being fetched; the client's text may quote the server
    // (a redirect's host), so it is made printable before it can reach a log line.
    const std::string what = unit->Net() == "video"         ? "video advert"
                             : unit->Format() == "rewarded" ? "rewarded video advert"
                                                            : unit->Format() + " advert";
    http->Get(url, limits, [waiting = batch, what](const engine::HttpResponse& r) {
        bool filled = false;
        HouseCreative creative;
        std::string message;
        std::string error;
        if (!r.completed)
            message = "Network error: " + what + ": " + engine::utf8::Printable(r.error, 300);
        else if (r.status == 204 || r.status == 404)
            message = "No fill";
        else if (r.status != 200)
            message = "Server error: HTTP " + std::to_string(r.status);
        else if (!HouseCreative::Parse(r.body, creative, error))
            message = "Invalid creative: " + engine::utf8::Printable(error, 300);
        else
            filled = true;
        for (const std::weak_ptr<HouseAdUnit>& w : *waiting)
            if (auto u = w.lock()) u->Answered(filled, creative, message);
    });
}

bool HouseAdNetwork::ShowFullScreen(const std::shared_ptr<HouseAdUnit>& unit, bool rewarded) {
    if (fullScreen_ || !views.overlay) return false;
    const HouseCreative& c = unit->Creative();
    fullScreen_ = unit;
    fullScreenRewarded_ = rewarded;
    remaining_ = rewarded ? c.duration : 0;
    rewardPaid_ = false;
    if (views.title) views.title->text = c.title;
    if (views.text) views.text->text = c.text;
    if (views.picture) views.picture->picture = c.picture;
    if (views.badge) views.badge->text = rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT";
    if (views.openCaption) views.openCaption->text = c.cta;
    if (views.open) views.open->GetNode()->SetActive(!c.link.empty());
    if (views.countdown) {
        views.countdown->GetNode()->SetActive(rewarded);
        views.countdown->text = "Reward in " + std::to_string(int(std::ceil(remaining_))) + " s";
    }
    views.overlay->SetActive(true);
    views.overlay->SetAsLastSibling();
    return true;
}

void HouseAdNetwork::CloseFullScreen() {
    std::shared_ptr<HouseAdUnit> unit = std::move(fullScreen_);
    fullScreen_.reset();
    if (views.overlay) views.overlay->SetActive(false);
    if (!unit) return;
    const bool finished = !fullScreenRewarded_ || rewardPaid_;
    unit->Closed(finished);
    videos_.erase(std::remove(videos_.begin(), videos_.end(), unit), videos_.end());
}

bool HouseAdNetwork::ShowBanner(const std::shared_ptr<HouseAdUnit>& unit, bool top) {
    HouseAdViews::Banner& view = top ? views.top : views.bottom;
    if (!view.root) return false;
    (top ? topBanner_ : bottomBanner_) = unit;
    const HouseCreative& c = unit->Creative();
    if (view.title) view.title->text = c.title;
    if (view.text) view.text->text = c.text;
    if (view.picture) view.picture->picture = c.picture;
    view.root->SetActive(true);
    return true;
}

void HouseAdNetwork::HideBanner(const HouseAdUnit* unit) {
    for (bool top : {false, true}) {
        auto& shown = top ? topBanner_ : bottomBanner_;
        if (shown.get() != unit) continue;
        shown.reset();
        HouseAdViews::Banner& view = top ? views.top : views.bottom;
        if (view.root) view.root->SetActive(false);
    }
}

void HouseAdNetwork::OpenLink(const std::shared_ptr<HouseAdUnit>& unit) {
    const std::string link = unit->Creative().link;
    if (link.empty()) return;
    // The platform passes on only http, https and store links, and never through a shell.
    if (!GetScene().GetPlatform().OpenURL(link)) return;
    unit->Clicked();
}

void HouseAdNetwork::Post(std::function<void()> event) {
    events_.push_back(std::move(event));
}

void HouseAdNetwork::Show(const std::string& zoneId, std::function<void(ShowResult)> result) {
    auto ad = std::make_shared<VideoServiceAd>(this, zoneId, std::move(result));
    videos_.push_back(ad);
    ad->StartLoad();
}

void HouseAdNetwork::Update() {
    fetchesThisFrame_.clear();  // later asks make requests of their own
    // Events raised by calls of the last frame; ones posted while delivering wait for the next.
    std::deque<std::function<void()>> due;
    due.swap(events_);
    for (auto& event : due) event();

    if (fullScreen_ && fullScreenRewarded_ && !rewardPaid_) {
        remaining_ -= GetScene().DeltaTime();
        if (remaining_ <= 0) {
            rewardPaid_ = true;
            if (views.countdown) views.countdown->text = "Reward earned! Close to continue";
            std::shared_ptr<HouseAdUnit> unit = fullScreen_;
            unit->PlayedToTheEnd();
        } else if (views.countdown) {
            views.countdown->text = "Reward in " + std::to_string(int(std::ceil(remaining_))) + " s";
        }
    }
    // Video-service adverts that failed have reported; forget them.
    videos_.erase(std::remove_if(videos_.begin(), videos_.end(),
                                 [](const std::shared_ptr<HouseAdUnit>& v) {
                                     return static_cast<VideoServiceAd&>(*v).Reported();
                                 }),
                  videos_.end());
}
