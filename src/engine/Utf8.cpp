/*
 * Converts between UTF-8 and UTF-16 one code point at a time and trims UTF-8 text to a byte limit.
 * Decode and Append are the two primitives: ToUtf16 and Printable read through Decode, and both
 * UTF-16 readers write through Append. A zero length from Decode marks malformed input, which
 * ToUtf16 turns into an empty optional, while Printable replaces one byte and goes on.
 */
#include "engine/Utf8.h"

namespace engine::utf8 {

// Does no checking of its own, so the caller must pass a valid code point. U+00E9 takes the second
// branch: 0xC0 | 3 and 0x80 | 0x29 give the bytes C3 A9.
void Append(std::string& out, uint32_t cp) {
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

size_t Decode(std::string_view s, size_t i, uint32_t& cp) {
    if (i >= s.size()) return 0;
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    size_t len = lead < 0x80             ? 1
                 : (lead & 0xE0) == 0xC0 ? 2
                 : (lead & 0xF0) == 0xE0 ? 3
                 : (lead & 0xF8) == 0xF0 ? 4
                                         : 0;
    if (len == 0 || i + len > s.size()) return 0;
    // Strips the length marker from the lead byte: for three bytes the mask is 0xFF >> 4 = 0x0F,
    // so E2 leaves 2.
    uint32_t v = len == 1 ? lead : lead & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) {
        const unsigned char next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        v = (v << 6) | (next & 0x3F);
    }
    static constexpr uint32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The table catches overlong forms: C0 80 decodes to 0, below the two-byte minimum of 0x80.
    // `cp` is written only after this check, so a failed call leaves it untouched.
    if (v < kMinForLength[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    cp = v;
    return len;
}

std::optional<std::u16string> ToUtf16(std::string_view text) {
    std::u16string out;
    // One reservation is enough, as no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        size_t len = Decode(text, i, cp);
        if (len == 0) return std::nullopt;
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves 0xF600 here; its top bits 0x3D and low bits 0x200 give the pair D83D
            // DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
        i += len;
    }
    return out;
}

namespace {
// Reads one code point at text[i]; false for a lone surrogate.
bool NextUtf16(std::u16string_view text, size_t& i, uint32_t& cp) {
    cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
        i += 2;
        return true;
    }
    // A lone surrogate still uses up one unit, so callers make progress and the next unit is
    // judged by itself.
    ++i;
    return !(cp >= 0xD800 && cp <= 0xDFFF);
}
}  // namespace

std::optional<std::string> FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        if (!NextUtf16(text, i, cp)) return std::nullopt;
        Append(out, cp);
    }
    return out;
}

std::string FromUtf16Lenient(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        Append(out, NextUtf16(text, i, cp) ? cp : 0xFFFD);
    }
    return out;
}

std::string_view CutAtCharacter(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = maxBytes;
    // Back up over continuation bytes to the start of the character that the limit splits.
    for (int step = 0; step < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++step)
        --end;
    return text.substr(0, end);
}

std::string Shorten(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    static constexpr std::string_view kEllipsis = "\u2026";
    if (maxBytes < kEllipsis.size()) return std::string(CutAtCharacter(text, maxBytes));
    std::string out(CutAtCharacter(text, maxBytes - kEllipsis.size()));
    out += kEllipsis;
    return out;
}

std::string Printable(std::string_view text, size_t limit) {
    const std::string_view kept = CutAtCharacter(text, limit);
    std::string line;
    line.reserve(kept.size());
    for (size_t i = 0; i < kept.size();) {
        uint32_t cp = 0;
        const size_t len = Decode(kept, i, cp);
        if (len == 0) {
            line += '?';
            // Moving one byte lets decoding pick up again at the next valid lead byte.
            ++i;
            continue;
        }
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F))
            line += ' ';
        else
            line.append(kept.substr(i, len));
        i += len;
    }
    if (kept.size() < text.size()) line += "... (" + std::to_string(text.size()) + " bytes)";
    return line;
}

}  // namespace engine::utf8
