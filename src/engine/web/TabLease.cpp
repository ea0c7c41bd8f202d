// The browser's instance lock: the page's tab lease (web/storage.js). Every tab of the game and the
// installed app's window share one storage; the page takes a Web Lock before it reads the stored
// files and starts the game only once it holds it, so the game always starts Held. The lease
// passes to another tab only when this one hands it over ("Play here" there), and the page then
// pauses this game behind its notice.
#include <emscripten.h>

#include "engine/InstanceLock.h"

// clang-format off
EM_JS(int, letterloom_lease_state, (), {
    var s = Module.letterloomStorage;
    if (!s || s.handedOver) return 1;
    return s.leased && s.lockKind === "web-lock" ? 0 : 2;
});
// clang-format on

namespace engine {
namespace {

class TabLease : public InstanceLock {
  public:
    State Current() const override {
        switch (letterloom_lease_state()) {
            case 0:
                return State::Held;
            case 1:
                return State::HeldElsewhere;
            default:
                return State::Unavailable;
        }
    }
    std::string Detail() const override {
        return Current() == State::HeldElsewhere ? "another tab or window"
                                                 : "this page has no Web Locks (an insecure address)";
    }
};

}  // namespace

std::unique_ptr<InstanceLock> LockDataFolder(const std::string&) {
    return std::make_unique<TabLease>();
}

}  // namespace engine
