/*
 * Checks the durations that AudioFileSeconds and OggVorbisSeconds work out from a sound file's
 * bytes. The input is either a committed clip read whole by ReadAsset or a WAV assembled in memory
 * by Wav, and the failure cases cut or overwrite those bytes at known positions. Expected lengths
 * are frames divided by sample rate; input that cannot be read must give an empty optional.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/AudioLength.h"

namespace engine {
namespace {

std::string ReadAsset(const std::string& name) {
    // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string.
    std::ifstream in(std::string(LETTERLOOM_TEST_ASSETS) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Put32(std::string& s, uint32_t v) {
    // RIFF numbers are little-endian: 16 becomes 10 00 00 00 in hex, whatever the host's byte
    // order.
    for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i)));
}

// A mono 16-bit WAV of `frames` frames at `rate`, with an odd-sized chunk before its data.
std::string Wav(uint32_t rate, uint32_t frames, bool extraChunk = false) {
    std::string fmt = "fmt ";
    Put32(fmt, 16);
    // PCM, one channel. The explicit length keeps the zero bytes, at which a plain literal would
    // end.
    fmt += std::string("\x01\x00\x01\x00", 4);
    Put32(fmt, rate);
    Put32(fmt, rate * 2);
    fmt += std::string("\x02\x00\x10\x00", 4);
    std::string extra;
    if (extraChunk) {
        extra = "LIST";
        // The size leaves out the pad byte, so a reader that steps on by 3 instead of 4 misses the
        // data chunk.
        Put32(extra, 3);
        extra += std::string("abc\0", 4);  // three bytes and the pad byte
    }
    std::string data = "data";
    Put32(data, frames * 2);
    data += std::string(frames * 2, '\0');
    std::string out = "RIFF";
    // Counts what follows this field: 4 for WAVE, then the chunks. For 10 frames without the extra
    // chunk that is 4 + 24 + 28 = 56.
    Put32(out, uint32_t(4 + fmt.size() + extra.size() + data.size()));
    return out + "WAVE" + fmt + extra + data;
}

// The committed clips: their lengths in samples are those of the synthesised clips.
TEST(AudioLength, TheShippedOggClipsKeepTheirExactLength) {
    struct Case {
        const char* file;
        double samples, rate;
    };
    for (const Case& c :
         {Case{"sounds/button.ogg", 5292, 44100}, Case{"sounds/DeSelectLetter.ogg", 8820, 44100},
          Case{"sounds/LvlDone.ogg", 83790, 44100}, Case{"sounds/BackgroundMusic.ogg", 705600, 22050}}) {
        SCOPED_TRACE(c.file);
        const std::optional<double> seconds = AudioFileSeconds(ReadAsset(c.file));
        ASSERT_TRUE(seconds.has_value());
        // For example, 5292 samples at 44100 Hz last 0.12 s.
        EXPECT_DOUBLE_EQ(*seconds, c.samples / c.rate);
    }
}

TEST(AudioLength, WavLengthIsItsDataOverTheFrameSize) {
    EXPECT_DOUBLE_EQ(AudioFileSeconds(Wav(22050, 11025)).value(), 0.5);
    EXPECT_DOUBLE_EQ(AudioFileSeconds(Wav(44100, 4410, true)).value(), 0.1);
    // Cut short: what is there.
    const std::string whole = Wav(8000, 8000);
    // The header still declares 16000 data bytes, but 8000 remain: 4000 frames at 8000 Hz, half a
    // second.
    EXPECT_DOUBLE_EQ(AudioFileSeconds(whole.substr(0, whole.size() - 8000)).value(), 0.5);
}

TEST(AudioLength, AnOggFileCutShortHoldsItsCompletePages) {
    const std::string music = ReadAsset("sounds/BackgroundMusic.ogg");
    const std::optional<double> half = OggVorbisSeconds(music.substr(0, music.size() / 2));
    ASSERT_TRUE(half.has_value());
    // The whole clip lasts 32 s. Half the bytes need not hold exactly half the time, hence the
    // wide range around 16.
    EXPECT_GT(*half, 8.0);
    EXPECT_LT(*half, 24.0);
}

TEST(AudioLength, WhatIsNoReadableStreamHasNoLength) {
    const std::string ogg = ReadAsset("sounds/button.ogg");
    std::string badVorbis = ogg, noRate = ogg;
    badVorbis[ogg.find("vorbis")] = 'V';
    for (size_t i = 0; i < 4; ++i) noRate[ogg.find("vorbis") + 10 + i] = 0;  // the sample rate
    std::string wavNoFmt = Wav(44100, 10);
    // Offset 12 is the name of the first chunk, after RIFF, the size and WAVE.
    wavNoFmt.replace(12, 4, "junk");
    std::string wavHugeChunk = Wav(44100, 10, true);
    // The four bytes after the name are the chunk's size, now 0x7fffffff.
    wavHugeChunk.replace(wavHugeChunk.find("LIST") + 4, 4, "\xff\xff\xff\x7f");
    struct Case {
        const char* what;
        std::string bytes;
    };
    for (const Case& c :
         {Case{"nothing", ""}, Case{"other bytes", "ID3\x04 not audio"},
          Case{"an Ogg page header cut short", ogg.substr(0, 20)},
          Case{"the first page cut short", ogg.substr(0, 40)}, Case{"not Vorbis", badVorbis},
          Case{"no sample rate", noRate}, Case{"RIFF but not WAVE", "RIFF\x04\x00\x00\x00AVI "},
          Case{"WAV without a format", wavNoFmt}, Case{"WAV with a chunk past the end", wavHugeChunk}}) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(AudioFileSeconds(c.bytes).has_value());
    }
}

}  // namespace
}  // namespace engine
