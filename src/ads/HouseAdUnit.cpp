/*
 * Moves one advert slot through its states, ignoring loads and answers that come in the wrong one.
 * StartLoad enters Loading and hands the unit to the network, Answered leads to Loaded or Idle,
 * and ShowFullScreen to Showing. Units must be owned by a shared_ptr, because they pass themselves
 * on with shared_from_this.
 */
#include "ads/HouseAdUnit.h"

#include "ads/HouseAdNetwork.h"

HouseAdUnit::HouseAdUnit(HouseAdNetwork* network, std::string net, std::string format, std::string unitId)
    : network_(network), net_(std::move(net)), format_(std::move(format)), unitId_(std::move(unitId)) {}

HouseAdNetwork* HouseAdUnit::Network() const {
    return network_.Get();
}

void HouseAdUnit::StartLoad() {
    if (state_ == State::Disposed || state_ == State::Loading || state_ == State::Showing) return;
    HouseAdNetwork* network = Network();
    if (!network) return;
    state_ = State::Loading;
    network->Fetch(shared_from_this());
}

void HouseAdUnit::Answered(bool filled, const HouseCreative& creative, const std::string& message) {
    if (state_ != State::Loading) return;  // disposed meanwhile, or loaded again
    // The state changes before the event is raised, so a handler can show the advert or start a
    // new load from inside it.
    if (filled) {
        creative_ = creative;
        state_ = State::Loaded;
        Filled();
    } else {
        state_ = State::Idle;
        FailedToLoad(message);
    }
}

bool HouseAdUnit::ShowFullScreen(bool rewarded) {
    HouseAdNetwork* network = Network();
    // The network is asked last because it draws at once; if it refuses, the unit stays Loaded and
    // can try again.
    if (state_ != State::Loaded || !network || !network->ShowFullScreen(shared_from_this(), rewarded))
        return false;
    state_ = State::Showing;
    return true;
}

void HouseAdUnit::Dispose() {
    if (HouseAdNetwork* network = Network()) network->HideBanner(this);
    state_ = State::Disposed;
}

void HouseAdUnit::Later(std::function<void(HouseAdUnit&)> event) {
    if (HouseAdNetwork* network = Network()) {
        std::weak_ptr<HouseAdUnit> weak = weak_from_this();
        network->Post([weak, event = std::move(event)] {
            if (auto unit = weak.lock()) event(*unit);
        });
    }
}
