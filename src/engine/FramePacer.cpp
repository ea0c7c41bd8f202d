#include "engine/FramePacer.h"

#include <algorithm>
#include <cmath>

#include "engine/ScreenSpace.h"

namespace engine {
namespace {

// Equal when the items that show are the same, in the same order.
bool SameVisible(const DrawList& a, const DrawList& b, int width, int height) {
    size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && !ShowsOnScreen(a[i], width, height)) ++i;
        while (j < b.size() && !ShowsOnScreen(b[j], width, height)) ++j;
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
        if (!(a[i] == b[j])) return false;
        ++i, ++j;
    }
}

}  // namespace

bool FramePacer::Offer(DrawList&& list, int screenWidth, int screenHeight, double now) {
    DrawList kept = std::move(list);
    return Offer(kept, screenWidth, screenHeight, now);
}

bool FramePacer::Offer(DrawList& list, int screenWidth, int screenHeight, double now) {
    const bool sameScreen = screenWidth == width_ && screenHeight == height_;
    // Most frames repeat the last one item for item; only a list that differs is looked at for
    // what shows.
    if (!invalid_ && sameScreen && (list == last_ || SameVisible(list, last_, screenWidth, screenHeight)))
        return false;
    invalid_ = false;
    width_ = screenWidth;
    height_ = screenHeight;
    std::swap(last_, list);
    lastChange_ = now;
    return true;
}

double FramePacer::WaitSeconds(double frameStart, double now, double wallMs) const {
    if (!Idle(now)) return std::max(0.0, frameStart + settings_.frameSeconds - now);
    // Just past the next whole wall-clock second, so a countdown shows the new second at once.
    const double toNextSecond = (1000.0 - std::fmod(std::max(wallMs, 0.0), 1000.0)) / 1000.0 + 0.002;
    return std::clamp(std::min(settings_.idleTickSeconds, toNextSecond), 0.0, settings_.idleTickSeconds);
}

}  // namespace engine
