// The system clock's local time, worked out once per second: it must agree with the C library's
// local time of the same moment, milliseconds included, across second boundaries.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "engine/Clock.h"

namespace engine {
namespace {

DateTime LocalOf(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const int64_t unixMs = duration_cast<milliseconds>(t.time_since_epoch()).count();
    std::time_t seconds = std::time_t(unixMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec, int(unixMs % 1000));
}

TEST(SystemClock, LocalNowIsTheLocalTimeOfTheMomentItIsRead) {
    SystemClock clock;
    int crossed = 0;
    DateTime previous = clock.LocalNow();
    for (int i = 0; i < 60; ++i) {
        const auto before = std::chrono::system_clock::now();
        const DateTime now = clock.LocalNow();
        const auto after = std::chrono::system_clock::now();
        EXPECT_LE(LocalOf(before), now);
        EXPECT_LE(now, LocalOf(after));
        if (now.Milliseconds() / 1000 != previous.Milliseconds() / 1000) ++crossed;
        previous = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_GE(crossed, 1) << "the samples should span a second boundary";
}

}  // namespace
}  // namespace engine
