#pragma once
// A calendar date and time without a time zone (proleptic Gregorian), from 1 January of year 1.
// Stored as milliseconds since 0001-01-01 00:00; comparisons and differences are exact.
#include <cstdint>
#include <string>

namespace engine {

class DateTime {
  public:
    constexpr DateTime() = default;  // 0001-01-01 00:00:00, the earliest value
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    static DateTime FromMilliseconds(int64_t msSinceYear1) { return DateTime(msSinceYear1); }
    // Milliseconds since 1970-01-01 00:00 (of the same calendar), either way.
    static DateTime FromUnixMilliseconds(int64_t unixMs);
    int64_t ToUnixMilliseconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    DateTime Date() const;  // the same day at 00:00
    DateTime AddDays(int days) const { return DateTime(ms_ + int64_t(days) * kMsPerDay); }
    DateTime AddMilliseconds(int64_t ms) const { return DateTime(ms_ + ms); }
    int64_t Milliseconds() const { return ms_; }

    // "yyyyMMdd", the year with four digits.
    std::string ToYmd() const;
    // Parses exactly eight digits "yyyyMMdd" into that date at 00:00; false for anything else
    // (wrong length, non-digits, month or day out of range, year 0).
    static bool TryParseYmd(const std::string& text, DateTime& out);

    friend bool operator==(DateTime a, DateTime b) { return a.ms_ == b.ms_; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.ms_ <=> b.ms_; }

    static constexpr int64_t kMsPerDay = 86400000;

  private:
    constexpr explicit DateTime(int64_t ms) : ms_(ms) {}
    void Civil(int& y, int& m, int& d) const;
    int64_t ms_ = 0;
};

// A span of time between two DateTimes, in milliseconds.
struct TimeSpan {
    int64_t ms = 0;
    int Hours() const { return int((ms / 3600000) % 24); }  // 0 to 23; whole days not counted
    int Minutes() const { return int((ms / 60000) % 60); }
    int Seconds() const { return int((ms / 1000) % 60); }
};

inline TimeSpan operator-(DateTime a, DateTime b) {
    return {a.Milliseconds() - b.Milliseconds()};
}

}  // namespace engine
