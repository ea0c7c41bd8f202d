#include "engine/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The renderer skips these too: nearly transparent, or with no pixels on screen.
bool Shows(const DrawItem& item, int width, int height) {
    if (!(item.color.a > 0.5f / 255.f)) return false;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Vec3 corner : {Vec3{item.x, item.y, 0}, Vec3{item.x + item.w, item.y, 0},
                        Vec3{item.x, item.y + item.h, 0}, Vec3{item.x + item.w, item.y + item.h, 0}}) {
        const Vec3 p = item.transform.TransformPoint(corner);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;  // let the renderer decide
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Text may spill a little outside its rectangle; a margin keeps an edge case drawn.
    const float margin = item.kind == DrawItem::Kind::Text ? item.fontSize : 2.0f;
    ScreenRect area{-margin, -margin, float(width) + 2 * margin, float(height) + 2 * margin};
    if (item.clip) area = area.Intersect(*item.clip);
    return maxX >= area.x && minX <= area.x + area.w && maxY >= area.y && minY <= area.y + area.h &&
           area.w > 0 && area.h > 0;
}

// Equal when the items that show are the same, in the same order.
bool SameVisible(const DrawList& a, const DrawList& b, int width, int height) {
    size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && !Shows(a[i], width, height)) ++i;
        while (j < b.size() && !Shows(b[j], width, height)) ++j;
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
        if (!(a[i] == b[j])) return false;
        ++i, ++j;
    }
}

}  // namespace

bool FramePacer::Offer(DrawList&& list, int screenWidth, int screenHeight, double now) {
    const bool sameScreen = screenWidth == width_ && screenHeight == height_;
    if (!invalid_ && sameScreen && SameVisible(list, last_, screenWidth, screenHeight)) return false;
    invalid_ = false;
    width_ = screenWidth;
    height_ = screenHeight;
    last_ = std::move(list);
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
