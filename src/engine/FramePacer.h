#pragma once
// FramePacer: decides, frame by frame, whether a window has to be drawn again and how long its loop
// may wait for input before running the next frame. Drawing and presenting are most of a frame's
// cost, and on an idle screen nothing moves, so a frame is drawn only when its draw list differs
// from the one drawn last (a tween, a countdown second, input, a new layout), or when the window's
// picture was lost (shown, resized, exposed).
//
// While something changes the loop runs at the full frame rate. Once nothing has changed for
// `settleSeconds` the loop is idle: it still runs a frame every `idleTickSeconds` (timed waits in
// game time go on, and a frame never covers more game time than the loop's delta cap) and on each
// new wall-clock second (so a countdown ticks on time), and it wakes at once for input. Times are
// seconds on a monotonic clock; the wall clock only places the second boundaries. No SDL here: the
// desktop loop and the web loop share it, and tests drive it with their own clock.
#include "engine/DrawList.h"

namespace engine {

class FramePacer {
  public:
    struct Settings {
        double frameSeconds = 1.0 / 60.0;  // the frame interval while things change
        double settleSeconds = 0.25;       // full rate for this long after the last change
        double idleTickSeconds = 0.09;     // the longest wait while idle (below the 0.1 s delta cap)
    };

    FramePacer() = default;
    explicit FramePacer(Settings settings) : settings_(settings) {}

    // Takes the list of the frame that just ran at `now` on a screen of that many pixels. True
    // when it must be drawn: the first frame, a new screen size, after Invalidate, or a list whose
    // visible items differ from the last one drawn (items wholly off screen, such as a parked
    // screen's, or fully transparent ones draw nothing, so they do not count). The list is then
    // kept and LastDrawn() is what to draw; otherwise it is dropped.
    bool Offer(DrawList&& list, int screenWidth, int screenHeight, double now);
    // The same for a list the caller reuses: when it must be drawn, it is swapped with the kept
    // one (the caller gets the previous list back, to build the next frame into).
    bool Offer(DrawList& list, int screenWidth, int screenHeight, double now);
    const DrawList& LastDrawn() const { return last_; }

    // The window's picture is stale or gone: the next offered frame is drawn whatever it holds.
    void Invalidate() { invalid_ = true; }

    // True once nothing has changed for settleSeconds.
    bool Idle(double now) const { return now - lastChange_ >= settings_.settleSeconds; }

    // Seconds to wait for input before the next frame, given that the last frame started at
    // `frameStart` (so the full rate holds its pace) and the wall clock reads `wallMs` at `now`.
    // Never negative; zero means run the next frame at once.
    double WaitSeconds(double frameStart, double now, double wallMs) const;

    const Settings& GetSettings() const { return settings_; }

  private:
    Settings settings_;
    DrawList last_;
    int width_ = 0, height_ = 0;
    bool invalid_ = true;
    double lastChange_ = -1e300;
};

}  // namespace engine
