#include "ui/UIFormat.h"

#include <cmath>
#include <cstdint>

namespace QuillmoorGames::WordGame {
namespace {

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when malformed.
size_t Decode(const std::string& s, size_t i, uint32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    cp = c & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    return len;
}

void Encode(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

uint32_t Upper(uint32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 32;
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;  // Latin-1 letters
    if (cp == 0xFF) return 0x178;
    // Latin Extended-A: upper/lower pairs, the lower one odd except in U+0139..U+0148 and U+0179..U+017E.
    if (cp == 0x131) return 'I';
    if (cp == 0x17F) return 'S';
    if (cp == 0x130 || cp == 0x138 || cp == 0x149 || cp == 0x178) return cp;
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
        size_t len = Decode(utf8, i, cp);
        if (len == 0) {
            out += utf8[i++];
            continue;
        }
        Encode(Upper(cp), out);
        i += len;
    }
    return out;
}

std::string UIFormat::FromUtf16(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        Encode(cp, out);
    }
    return out;
}

std::string UIFormat::TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string UIFormat::Countdown(engine::TimeSpan remaining) {
    return TwoDigits(remaining.Hours()) + ":" + TwoDigits(remaining.Minutes()) + ":" +
           TwoDigits(remaining.Seconds());
}

std::string UIFormat::Percent(float fraction) {
    if (std::isnan(fraction)) return "0%";
    // nearbyint rounds in the default mode, to nearest with ties to even: 12.5 -> 12, 37.5 -> 38.
    float rounded = std::nearbyintf(fraction * 100.0f);
    return std::to_string(static_cast<long long>(rounded)) + "%";
}

}  // namespace QuillmoorGames::WordGame
