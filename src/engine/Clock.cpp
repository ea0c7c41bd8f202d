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
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec, ms);
}

DateTime ManualClock::LocalNow() const {
    return DateTime::FromUnixMilliseconds(int64_t(wallMs_) + localOffsetMs_);
}

void ManualClock::SetLocal(const DateTime& local) {
    wallMs_ = double(local.ToUnixMilliseconds() - localOffsetMs_);
}

}  // namespace engine
