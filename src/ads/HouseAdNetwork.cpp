/*
 * Fetches house adverts over HTTP, draws them in the scene's shared views and reports what happens
 * to the units that asked. A unit's load goes through Fetch and comes back as Answered; once
 * filled, the unit can ask for the overlay or a banner strip. One overlay slot and two strip slots
 * record who is on screen, and the click handlers act on whichever unit holds the slot at that
 * moment. Update delivers posted events, counts down the reward and drops video adverts that have
 * reported.
 */
#include "ads/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "ads/GameInfo.h"
#include "ads/HouseAdUnits.h"
#include "ads/HouseAdUrls.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Utf8.h"

HouseAdNetwork::HouseAdNetwork()
    : google_(MakeHouseGoogleClient(this)), audience_(MakeHouseAudienceClient(this)) {}

HouseAdNetwork::~HouseAdNetwork() = default;

// The views must be set before this runs, since a button that is null here gets no handler later.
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
    // A global entry is cleared only while it still points at this network, so another one that
    // has taken it over stays in place.
    if (AdNetworks::google == google_.get()) AdNetworks::google = nullptr;
    if (AdNetworks::audience == audience_.get()) AdNetworks::audience = nullptr;
    if (AdNetworks::video == this) AdNetworks::video = nullptr;
    events_.clear();
    fullScreen_.reset();
    videos_.clear();
}

std::string HouseAdNetwork::AdvertUrl(const std::string& network, const std::string& format,
                                      const std::string& unitId) const {
    return HouseAdUrls::AdvertUrl(server, GameInfo::DataUrl, network, format, unitId);
}

void HouseAdNetwork::Fetch(const std::shared_ptr<HouseAdUnit>& unit) {
    std::weak_ptr<HouseAdUnit> weak = unit;
    engine::HttpClient* http = GetNode() ? GetScene().Http() : nullptr;
    if (unit->UnitId().empty() || !http) {
        const std::string why = unit->UnitId().empty() ? "Invalid unit id" : "Network unavailable";
        // Posted instead of answered at once, so the caller's load returns before its failure
        // handler runs.
        Post([weak, why] {
            if (auto u = weak.lock()) u->Answered(false, {}, why);
        });
        return;
    }
    // Units that ask for the same advert in one frame (the controller's own interstitial and the
    // Google manager's, both loaded at start) share one request and its answer.
    const std::string url = AdvertUrl(unit->Net(), unit->Format(), unit->UnitId());
    // A new address gets a null entry, so null means the first ask since the last update. The
    // assignment below goes through this reference into the map, where later units find the list.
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
    // The callback shares ownership of the list, which therefore outlives the clearing of the map
    // in Update. A unit dropped while waiting is skipped, as its weak pointer no longer locks.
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
    // One advert owns the overlay at a time; a second is refused until CloseFullScreen empties the
    // slot, and its unit stays Loaded.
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
        // Rounding up keeps the count at 1 or more while time is left: 4.2 seconds reads as 5, 0.3
        // as 1.
        views.countdown->text = "Reward in " + std::to_string(int(std::ceil(remaining_))) + " s";
    }
    views.overlay->SetActive(true);
    views.overlay->SetAsLastSibling();
    return true;
}

void HouseAdNetwork::CloseFullScreen() {
    // The slot is emptied before the unit hears of the close, so a close handler can show the next
    // advert at once. The finished flag is worked out first because such a show overwrites the two
    // fields it is made from.
    std::shared_ptr<HouseAdUnit> unit = std::move(fullScreen_);
    fullScreen_.reset();
    if (views.overlay) views.overlay->SetActive(false);
    if (!unit) return;
    // An interstitial counts as finished whenever it is closed, a rewarded one only after its
    // countdown: closing a 5-second video after 2 seconds gives false, which a video-service
    // advert reports as Skipped.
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
    // Both strips are checked because an Audience banner can be shown at one position and then the
    // other. Comparing pointers keeps a replaced unit from hiding its successor.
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
    // This list holds the lasting reference to the advert; requests and posted events keep only
    // weak ones, so without it the advert would be gone before its answer came.
    videos_.push_back(ad);
    ad->StartLoad();
}

void HouseAdNetwork::Update() {
    fetchesThisFrame_.clear();  // later asks make requests of their own
    // Events raised by calls of the last frame; ones posted while delivering wait for the next.
    std::deque<std::function<void()>> due;
    due.swap(events_);
    for (auto& event : due) event();

    // With a 5-second video and frames of 0.5 seconds, the ninth frame leaves 0.5 and reads 1 s,
    // and the tenth reaches 0 and pays. Setting rewardPaid_ stops later frames from paying again.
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
