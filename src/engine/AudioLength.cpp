#include "engine/AudioLength.h"

#include <cstdint>

namespace engine {
namespace {

uint32_t Le32(std::string_view s, size_t at) {
    auto b = [&](size_t i) { return uint32_t(uint8_t(s[at + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

uint16_t Le16(std::string_view s, size_t at) {
    return uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8);
}

int64_t Le64(std::string_view s, size_t at) {
    return int64_t(uint64_t(Le32(s, at)) | uint64_t(Le32(s, at + 4)) << 32);
}

// One Ogg page: its header fields and where its body lies.
struct OggPage {
    int64_t granule = 0;
    uint32_t serial = 0;
    size_t body = 0, bodySize = 0, end = 0;
};

// The page at `at`, when a whole one is there.
std::optional<OggPage> PageAt(std::string_view s, size_t at) {
    constexpr size_t kHeader = 27;
    if (s.size() < kHeader || at > s.size() - kHeader || s.substr(at, 4) != "OggS" || s[at + 4] != 0)
        return std::nullopt;
    const size_t segments = uint8_t(s[at + 26]);
    if (at + kHeader + segments > s.size()) return std::nullopt;
    OggPage page;
    page.granule = Le64(s, at + 6);
    page.serial = Le32(s, at + 14);
    page.body = at + kHeader + segments;
    for (size_t i = 0; i < segments; ++i) page.bodySize += uint8_t(s[at + kHeader + i]);
    if (page.bodySize > s.size() - page.body) return std::nullopt;
    page.end = page.body + page.bodySize;
    return page;
}

}  // namespace

std::optional<double> OggVorbisSeconds(std::string_view s) {
    const std::optional<OggPage> first = PageAt(s, 0);
    // The identification header: packet type 1, "vorbis", version 0, channels, sample rate.
    constexpr size_t kIdentification = 30;
    if (!first || first->bodySize < kIdentification) return std::nullopt;
    const std::string_view id = s.substr(first->body, kIdentification);
    if (id.substr(0, 7) != "\x01vorbis" || Le32(id, 7) != 0 || uint8_t(id[11]) == 0) return std::nullopt;
    const uint32_t rate = Le32(id, 12);
    if (rate == 0) return std::nullopt;
    // Pages follow each other; the last complete one of the stream that carries a position (-1:
    // no packet ends on the page) says how many samples the stream holds.
    int64_t samples = -1;
    for (std::optional<OggPage> page = first; page; page = PageAt(s, page->end))
        if (page->serial == first->serial && page->granule >= 0) samples = page->granule;
    if (samples < 0) return std::nullopt;
    return double(samples) / double(rate);
}

std::optional<double> WavSeconds(std::string_view s) {
    if (s.size() < 12 || s.substr(0, 4) != "RIFF" || s.substr(8, 4) != "WAVE") return std::nullopt;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    size_t at = 12;
    while (s.size() >= 8 && at <= s.size() - 8) {
        const std::string_view id = s.substr(at, 4);
        const size_t size = Le32(s, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || size > s.size() - body) return std::nullopt;
            rate = Le32(s, body + 4);
            blockAlign = Le16(s, body + 12);
        } else if (id == "data") {
            if (rate == 0 || blockAlign == 0) return std::nullopt;
            // A data chunk cut short (a truncated file) holds what is there.
            const size_t bytes = size < s.size() - body ? size : s.size() - body;
            return double(bytes / blockAlign) / double(rate);
        }
        if (size > s.size() - body) return std::nullopt;
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    return std::nullopt;
}

std::optional<double> AudioFileSeconds(std::string_view file) {
    if (file.substr(0, 4) == "OggS") return OggVorbisSeconds(file);
    if (file.substr(0, 4) == "RIFF") return WavSeconds(file);
    return std::nullopt;
}

}  // namespace engine
