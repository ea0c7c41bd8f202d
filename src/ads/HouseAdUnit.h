#pragma once
// HouseAdUnit: one advert slot of one network and format (google, audience or video; banner,
// interstitial or rewarded). The network drives it through load, answer, show and close; each
// format's adapter (HouseAdUnits) turns the unit's happenings into its interface's events.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ads/HouseCreative.h"
#include "engine/Component.h"

class HouseAdNetwork;

class HouseAdUnit : public std::enable_shared_from_this<HouseAdUnit> {
  public:
    enum class State { Idle, Loading, Loaded, Showing, Disposed };
    HouseAdUnit(HouseAdNetwork* network, std::string net, std::string format, std::string unitId);
    virtual ~HouseAdUnit() = default;

    const std::string& Net() const { return net_; }
    const std::string& Format() const { return format_; }
    const std::string& UnitId() const { return unitId_; }
    State GetState() const { return state_; }
    const HouseCreative& Creative() const { return creative_; }

    // Asks the network for a creative, unless a load or a showing is under way or the unit is gone.
    void StartLoad();
    // The answer of the fetch (on the main loop, from the HTTP client's poll).
    void Answered(bool filled, const HouseCreative& creative, const std::string& message);
    // Covers the screen with the loaded creative; false when none is loaded or another is showing.
    bool ShowFullScreen(bool rewarded);
    // After the close control: a full-screen advert is used up.
    void Closed(bool finished) {
        state_ = State::Idle;
        OnClosed(finished);
    }
    void Dispose();

    // --- what the adapters turn into events ---
    virtual void Filled() = 0;
    virtual void FailedToLoad(const std::string& message) = 0;
    virtual void Opened() {}
    virtual void Clicked() {}
    virtual void PlayedToTheEnd() {}
    virtual void OnClosed(bool finished) {}

  protected:
    HouseAdNetwork* Network() const;
    void SetUnitId(const std::string& id) { unitId_ = id; }
    // Delivers `event` at the network's next update, unless this unit is gone by then.
    void Later(std::function<void(HouseAdUnit&)> event);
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
