/*
 * Builds display strings from plain values, each function working only on its arguments. Countdown
 * and Duration share TwoDigits for their padded fields, and ToUpper walks the text one code point
 * at a time through Upper. The line-breaking functions count bytes, not characters, and split only
 * at spaces, so they never cut a multi-byte character in two.
 */
#include "ui/UIFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/Utf8.h"

namespace QuillmoorGames::WordGame {
namespace {

uint32_t Upper(uint32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 32;
    // Leaves out 0xF7, the division sign, which sits among the letters. Sharp s (0xDF) lies below
    // the range and stays as it is.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;  // Latin-1 letters
    // The capital of y with diaeresis is outside Latin-1, so subtracting 32 would be wrong here.
    if (cp == 0xFF) return 0x178;
    // Latin Extended-A: upper/lower pairs, the lower one odd except in U+0139..U+0148 and U+0179..U+017E.
    if (cp == 0x131) return 'I';
    if (cp == 0x17F) return 'S';
    // 0x130 and 0x178 are capitals already; 0x138 and 0x149 have no single-character capital.
    if (cp == 0x130 || cp == 0x138 || cp == 0x149 || cp == 0x178) return cp;
    // Odd is lower here: 0x101 becomes 0x100. In the ranges of the next line even is lower: 0x13A
    // becomes 0x139.
    if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return cp % 2 == 1 ? cp - 1 : cp;
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return cp % 2 == 0 ? cp - 1 : cp;
    return cp;
}

}  // namespace

std::string UIFormat::ToUpper(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = 0;
        size_t len = engine::utf8::Decode(utf8, i, cp);
        // Steps over one undecodable byte, since adding a length of 0 would loop forever.
        if (len == 0) {
            out += utf8[i++];
            continue;
        }
        engine::utf8::Append(out, Upper(cp));
        i += len;
    }
    return out;
}

std::string UIFormat::FromUtf16(const std::u16string& text) {
    return engine::utf8::FromUtf16Lenient(text);
}

std::string UIFormat::TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string UIFormat::Countdown(engine::TimeSpan remaining) {
    const int64_t days = remaining.ms / engine::DateTime::kMsPerDay;
    return (days > 0 ? std::to_string(days) + "d " : std::string()) + TwoDigits(remaining.Hours()) + ":" +
           TwoDigits(remaining.Minutes()) + ":" + TwoDigits(remaining.Seconds());
}

// Fills each line greedily. With length 10, "the quick brown fox" gives "the quick" (9), as adding
// " brown" would make 15, and then "brown fox". Runs of spaces shrink to one, because an empty
// word adds nothing.
std::string UIFormat::BreakLines(const std::string& text, int length) {
    std::string out, line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        if (!line.empty() && int(line.size() + 1 + word.size()) > length) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ')
            flushWord();
        else
            word += c;
    }
    flushWord();
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

std::string UIFormat::ClueLines(const std::string& text, int oneLine) {
    if (int(text.size()) <= oneLine) return text;
    // The space nearest the middle.
    size_t best = std::string::npos;
    // The strict comparison keeps the earlier of two equally near spaces. In "red fox jumps" (13
    // bytes, middle 6) the spaces at 3 and 7 are 3 and 1 away, so it splits after "fox". Without a
    // space the text stays on one line.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == ' ' && (best == std::string::npos || std::abs(long(i) - long(text.size() / 2)) <
                                                                std::abs(long(best) - long(text.size() / 2))))
            best = i;
    if (best == std::string::npos) return text;
    return text.substr(0, best) + "\n" + text.substr(best + 1);
}

std::string UIFormat::Duration(double seconds) {
    // NaN, infinity and negative times read 0:00, and the cap at 1e9 keeps the cast within
    // int64_t. For example, 3725.9 becomes 3725 and reads 1:02:05.
    const int64_t whole = std::isfinite(seconds) && seconds > 0 ? int64_t(std::min(seconds, 1e9)) : 0;
    const int64_t h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
    const std::string tail = TwoDigits(int(s));
    if (h == 0) return std::to_string(m) + ":" + tail;
    return std::to_string(h) + ":" + TwoDigits(int(m)) + ":" + tail;
}

std::string UIFormat::Percent(float fraction) {
    if (std::isnan(fraction)) return "0%";
    // nearbyint rounds in the default mode, to nearest with ties to even: 12.5 -> 12, 37.5 -> 38.
    float rounded = std::nearbyintf(fraction * 100.0f);
    return std::to_string(static_cast<long long>(rounded)) + "%";
}

}  // namespace QuillmoorGames::WordGame
