/*
 * Reads the system time, or a settable number, as wall milliseconds and as local calendar time.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

double SystemClock::WallMilliseconds() const {
    using namespace std::chrono;
    return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1000.0;
}

DateTime SystemClock::LocalNow() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    const int64_t unixMs = duration_cast<milliseconds>(now.time_since_epoch()).count();
    // Rounds down before 1970 too: -1 ms gives second -1 and remainder 999, where plain division
    // would give second 0 and remainder -1.
    const int64_t second = unixMs >= 0 ? unixMs / 1000 : (unixMs - 999) / 1000;
    if (second != cachedSecond_) {
        std::time_t t = std::time_t(second);
        std::tm local{};
        localtime_r(&t, &local);
        cachedLocal_ = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                           local.tm_hour, local.tm_min, local.tm_sec, 0);
        cachedSecond_ = second;
    }
    return cachedLocal_.AddMilliseconds(unixMs - second * 1000);
}

DateTime ManualClock::LocalNow() const {
    return DateTime::FromUnixMilliseconds(int64_t(wallMs_) + localOffsetMs_);
}

void ManualClock::SetLocal(const DateTime& local) {
    // Inverse of LocalNow: with an offset of 3600000, local 5000000 stores wall 1400000, and
    // LocalNow adds the offset back.
    wallMs_ = double(local.ToUnixMilliseconds() - localOffsetMs_);
}

}  // namespace engine
