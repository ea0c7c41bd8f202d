// Calendar dates and the manual clock.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/DateTime.h"

using namespace engine;

TEST(DateTime, CalendarArithmetic) {
    DateTime y1;
    // A default date is the first day of year 1.
    EXPECT_EQ(y1.ToYmd(), "00010101");
    DateTime eve = DateTime::FromParts(2026, 12, 31, 23, 59, 0);
    // Date drops the time of day; without it the result would be 23:59 on the next day.
    DateTime next = eve.Date().AddDays(1);
    EXPECT_EQ(next.ToYmd(), "20270101");
    EXPECT_EQ(next.Hour(), 0);
    EXPECT_EQ(DateTime::FromParts(2024, 2, 28).AddDays(1).ToYmd(), "20240229");
    TimeSpan r = DateTime::FromParts(2026, 5, 1, 3, 4, 5) - DateTime::FromParts(2026, 5, 1);
    EXPECT_EQ(r.Hours(), 3);
    // The parts of 3:04:05, not totals: 4 minutes, not 184.
    EXPECT_EQ(r.Minutes(), 4);
    EXPECT_EQ(r.Seconds(), 5);
    DateTime parsed;
    EXPECT_TRUE(DateTime::TryParseYmd("20270101", parsed));
    EXPECT_EQ(parsed, next);
    // 20270230 has the right form but names no real day, and year 0 lies before the first date.
    for (const char* bad : {"2027011", "2027-1-1", "20271301", "20270230", "00000101", "abcdefgh", ""})
        EXPECT_FALSE(DateTime::TryParseYmd(bad, parsed)) << bad;
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).ToYmd(), "19700101");
}

TEST(Clock, ManualLocalTime) {
    ManualClock c(0, 3600000);
    // Unix time 0 with an offset of 3600000 ms reads 01:00.
    EXPECT_EQ(c.LocalNow().Hour(), 1);
    c.SetLocal(DateTime::FromParts(2026, 12, 31, 23, 59, 30));
    // 23:59:30 plus 31 s is one second past midnight.
    c.AdvanceMs(31000);
    EXPECT_EQ(c.LocalNow().ToYmd(), "20270101");
}
