#pragma once
// Clocks. The wall clock gives milliseconds since 1970-01-01 00:00 UTC (tweens run on it) and the
// local calendar time (the daily puzzle runs on it). Both are injectable: the system clock in the
// game, a manual clock in tests.
#include <cstdint>

#include "engine/DateTime.h"

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual double WallMilliseconds() const = 0;
    virtual DateTime LocalNow() const = 0;
};

class SystemClock : public Clock {
  public:
    double WallMilliseconds() const override;
    // The calendar of the current second is worked out once (in a browser each time is a
    // JavaScript Date), and only the milliseconds move within it.
    DateTime LocalNow() const override;

  private:
    mutable int64_t cachedSecond_ = INT64_MIN;
    mutable DateTime cachedLocal_;
};

// Starts at a fixed moment; moves only when told. Local time = wall time + a fixed offset.
class ManualClock : public Clock {
  public:
    explicit ManualClock(double wallMs = 1.7e12, int64_t localOffsetMs = 0)
        : wallMs_(wallMs), localOffsetMs_(localOffsetMs) {}
    double WallMilliseconds() const override { return wallMs_; }
    DateTime LocalNow() const override;
    void AdvanceMs(double ms) { wallMs_ += ms; }
    void SetWallMs(double ms) { wallMs_ = ms; }
    // Moves the wall clock so that the local time reads `local`.
    void SetLocal(const DateTime& local);

  private:
    double wallMs_;
    int64_t localOffsetMs_;
};

}  // namespace engine
