/*
 * Converts between calendar fields, text and a single count of milliseconds from the start of year
 * 1. DaysFromCivil and CivilFromDays are inverses on day numbers counted from 1970, and kYear1Days
 * shifts these to the year 1 origin. Date getters go through Civil and time getters through
 * MsOfDay; both round down, so a negative count still splits into a day and a time within it.
 */
#include "engine/DateTime.h"

#include <cstdio>

namespace engine {
namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468
    // gives 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing by 365: doe 135080 gives (135080 - 92
    // + 3) / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

const int64_t kYear1Days = DaysFromCivil(1, 1, 1);  // negative: days from 1970 back to year 1

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

}  // namespace

// Ranges are not checked; hour 25 simply lands at 01:00 on the next day.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kYear1Days;
    return DateTime(days * kMsPerDay + int64_t(hour) * 3600000 + int64_t(minute) * 60000 +
                    int64_t(second) * 1000 + millisecond);
}

DateTime DateTime::FromUnixMilliseconds(int64_t unixMs) {
    return DateTime(unixMs - kYear1Days * kMsPerDay);
}

int64_t DateTime::ToUnixMilliseconds() const {
    return ms_ + kYear1Days * kMsPerDay;
}

void DateTime::Civil(int& y, int& m, int& d) const {
    // Plain division would round toward zero; this way -1 ms belongs to day -1, not day 0.
    int64_t days = ms_ >= 0 ? ms_ / kMsPerDay : -((-ms_ + kMsPerDay - 1) / kMsPerDay);
    CivilFromDays(days + kYear1Days, y, m, d);
}

static int64_t MsOfDay(int64_t ms) {
    int64_t r = ms % DateTime::kMsPerDay;
    // -1 ms becomes 86399999, the last millisecond of the day before.
    return r < 0 ? r + DateTime::kMsPerDay : r;
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}
int DateTime::Hour() const {
    return int(MsOfDay(ms_) / 3600000);
}
int DateTime::Minute() const {
    return int(MsOfDay(ms_) / 60000 % 60);
}
int DateTime::Second() const {
    return int(MsOfDay(ms_) / 1000 % 60);
}
int DateTime::Millisecond() const {
    return int(MsOfDay(ms_) % 1000);
}

DateTime DateTime::Date() const {
    return DateTime(ms_ - MsOfDay(ms_));
}

std::string DateTime::ToYmd() const {
    int y, m, d;
    Civil(y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
    return buf;
}

bool DateTime::TryParseYmd(const std::string& text, DateTime& out) {
    if (text.size() != 8) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    int y = std::stoi(text.substr(0, 4)), m = std::stoi(text.substr(4, 2)), d = std::stoi(text.substr(6, 2));
    // The month is checked before DaysInMonth uses it as an index. On failure out is left
    // untouched.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
    out = FromParts(y, m, d);
    return true;
}

}  // namespace engine
