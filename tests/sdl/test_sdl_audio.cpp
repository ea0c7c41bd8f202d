/*
 * Exercises SdlAudio against SDL's dummy audio driver, which lets the mixer run in real time
 * without a sound card. The fixture fills a temporary folder with generated tones, shipped Ogg
 * files and deliberately bad ones, then makes that folder the assets root. Each test builds its
 * own SdlAudio, loads clips by path and gives them to numbered sources, which play one main clip
 * or start one-shots that may overlap. Where a test depends on playback moving on, it polls or
 * sleeps briefly, as there is no clock to step.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/sdl/SdlAudio.h"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit sine tone as a WAV file.
void WriteTone(const fs::path& path, float seconds, int rate = 22050) {
    // For 0.5 s at 22050 Hz this is 11025 frames of two bytes, so the data chunk holds 22050 bytes
    // and the RIFF size field is 22086.
    int frames = int(seconds * rate);
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8
    // for the data chunk's header, then the samples.
    u32(36 + frames * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(frames * 2);
    // The inner cast makes a signed 16-bit sample and the outer one keeps its bits, so the
    // negative halves of the wave are written in two's complement.
    for (int i = 0; i < frames; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
}

// Waits (up to two seconds) for a condition that audio playback makes true.
template <class F>
bool Eventually(F f) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
        if (f()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look after the deadline, in case the condition became true while the thread was
    // asleep.
    return f();
}

class SdlAudioTest : public ::testing::Test {
  protected:
    // Runs once per suite, and the parameterized suite derived from this class runs it again.
    // copy_file fails on an existing target, so the teardown has to remove the folder in between.
    static void SetUpTestSuite() {
        // The process number in the name keeps test runs that happen at the same time out of each
        // other's files.
        root = fs::temp_directory_path() / ("letterloom_audio_" + std::to_string(getpid()));
        fs::create_directories(root / "sounds");
        WriteTone(root / "sounds" / "long.wav", 0.5f);
        WriteTone(root / "sounds" / "short.wav", 0.05f);
        // The tones sound alike but have different paths, so they are different clips; one clip
        // started thirty times at once would merge into a single sound.
        for (int i = 0; i < 30; ++i) WriteTone(root / "sounds" / ("tone" + std::to_string(i) + ".wav"), 0.5f);
        std::ofstream(root / "sounds" / "broken.wav") << "not a sound";
        // The shipped music (long enough to stream) and an effect; an Ogg file whose headers say
        // nothing is wrong but whose audio is gone.
        const fs::path shipped = fs::path(LETTERLOOM_TEST_ASSETS) / "sounds";
        fs::copy_file(shipped / "BackgroundMusic.ogg", root / "sounds" / "music.ogg");
        fs::copy_file(shipped / "WordDone.ogg", root / "sounds" / "chime.ogg");
        std::ifstream in(shipped / "button.ogg", std::ios::binary);
        // The string gets its full length first because read writes straight into its buffer. With
        // only 58 bytes the copy has no audio data left to decode.
        std::string firstPage(58, '\0');
        in.read(firstPage.data(), std::streamsize(firstPage.size()));
        std::ofstream(root / "sounds" / "headers-only.ogg", std::ios::binary) << firstPage;
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Resources::SetAssetsRoot(root.string());
    }
    static fs::path root;
};
fs::path SdlAudioTest::root;

TEST_F(SdlAudioTest, LoadsClipsWithTheirNameAndLengthOncePerPath) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Available());
    ClipPtr clip = audio.LoadClip("sounds/long.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "long");
    EXPECT_EQ(clip->path, "sounds/long.wav");
    EXPECT_NEAR(clip->lengthSeconds, 0.5f, 0.01f);
    EXPECT_EQ(audio.LoadClip("sounds/long.wav"), clip);
}

TEST_F(SdlAudioTest, UnreadableOrRefusedClipsAreNoneWithAWarning) {
    SdlAudio audio;
    // Covers a file that is absent, one that is not a sound and a path that leaves the assets
    // root. A new LogCapture per path lets each be checked for exactly one warning.
    for (const char* path : {"sounds/missing.wav", "sounds/broken.wav", "../outside.wav"}) {
        LogCapture log;
        EXPECT_EQ(audio.LoadClip(path), nullptr) << path;
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << path;
    }
}

TEST_F(SdlAudioTest, ShippedOggClipsGetTheirExactLengthFromTheirHeaders) {
    SdlAudio audio;
    EXPECT_FLOAT_EQ(audio.LoadClip("sounds/music.ogg")->lengthSeconds, 32.0f);
    // 41895 samples at 44100 per second are 0.95 s. EXPECT_FLOAT_EQ allows only rounding error, so
    // a rough estimate of the length would not pass.
    EXPECT_FLOAT_EQ(audio.LoadClip("sounds/chime.ogg")->lengthSeconds, 41895.0f / 44100.0f);
}

// A short clip plays on the source's channel, a long one (the music) streams: the source behaves
// the same either way.
class SdlAudioSourceTest : public SdlAudioTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SdlAudioSourceTest, PlaysPausesResumesAndStops) {
    SdlAudio audio;
    int source = audio.CreateSource();
    audio.SetClip(source, audio.LoadClip(GetParam()));
    // Looping keeps the clip from running out in the middle of the test, so only Pause and Stop
    // can end playback.
    audio.SetLoop(source, true);
    audio.Play(source);
    EXPECT_TRUE(audio.IsPlaying(source));
    audio.Pause(source);
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_TRUE(audio.IsPaused(source));
    audio.Resume(source);
    EXPECT_TRUE(audio.IsPlaying(source));
    audio.Stop(source);
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_FALSE(audio.IsPaused(source));
}

TEST_P(SdlAudioSourceTest, MuteSilencesWithoutStopping) {
    SdlAudio audio;
    int source = audio.CreateSource();
    audio.SetClip(source, audio.LoadClip(GetParam()));
    audio.SetLoop(source, true);
    audio.Play(source);
    audio.SetMute(source, true);
    EXPECT_TRUE(audio.IsPlaying(source));
    EXPECT_EQ(audio.ClipVolume(source), 0.f);
    audio.SetMute(source, false);
    EXPECT_EQ(audio.ClipVolume(source), 1.f);
    EXPECT_TRUE(audio.IsPlaying(source));
}

INSTANTIATE_TEST_SUITE_P(ShortAndStreamed, SdlAudioSourceTest,
                         ::testing::Values("sounds/long.wav", "sounds/music.ogg"));

// The mixer has one music stream: the source that plays a long clip last has it, and a short clip
// on the streaming source ends the stream.
TEST_F(SdlAudioTest, TheMusicStreamGoesToTheLastSourceThatPlaysALongClip) {
    SdlAudio audio;
    ClipPtr music = audio.LoadClip("sounds/music.ogg");
    int first = audio.CreateSource(), second = audio.CreateSource();
    audio.SetClip(first, music);
    audio.SetClip(second, music);
    audio.Play(first);
    audio.Play(second);
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(second));
    // The source that was streaming is given a short clip, which plays on a channel instead; a
    // single Stop must still silence it.
    audio.SetClip(second, audio.LoadClip("sounds/long.wav"));
    audio.SetLoop(second, true);
    audio.Play(second);
    EXPECT_TRUE(audio.IsPlaying(second));
    audio.Stop(second);
    EXPECT_FALSE(audio.IsPlaying(second));
}

// An idle loop decodes the clips that will play decoded, one a call, ahead of their first play;
// the streamed music is not one of them.
TEST_F(SdlAudioTest, IdleDecodingTakesEachShortClipOnceAndLeavesTheMusic) {
    SdlAudio audio;
    ClipPtr chime = audio.LoadClip("sounds/chime.ogg"), tone = audio.LoadClip("sounds/long.wav");
    audio.LoadClip("sounds/music.ogg");
    // Two short clips are waiting, so the first two calls have work and the third finds none,
    // although the music was loaded too.
    EXPECT_TRUE(audio.DecodeNext());
    EXPECT_TRUE(audio.DecodeNext());
    EXPECT_FALSE(audio.DecodeNext());
    int source = audio.CreateSource();
    audio.PlayOneShot(source, chime, 1);
    audio.PlayOneShot(source, tone, 1);
    EXPECT_EQ(audio.PlayingOneShots(source), 2);
    EXPECT_FALSE(audio.DecodeNext());
}

// Loading reads the headers only; a clip whose audio does not decode says so when it first
// plays, once, and plays nothing.
TEST_F(SdlAudioTest, AClipThatDoesNotDecodeIsReportedWhenItFirstPlays) {
    // Capturing starts before the load, so the empty log after LoadClip shows that the missing
    // audio goes unreported until the first play.
    SdlAudio audio;
    LogCapture log;
    ClipPtr clip = audio.LoadClip("sounds/headers-only.ogg");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    int source = audio.CreateSource();
    audio.PlayOneShot(source, clip, 1);
    audio.PlayOneShot(source, clip, 1);
    EXPECT_EQ(audio.PlayingOneShots(source), 0);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(SdlAudioTest, LoopingClipOutlivesItsLengthAndAPlainOneEnds) {
    SdlAudio audio;
    int looping = audio.CreateSource(), once = audio.CreateSource();
    ClipPtr clip = audio.LoadClip("sounds/short.wav");
    audio.SetClip(looping, clip);
    audio.SetLoop(looping, true);
    audio.SetClip(once, clip);
    audio.Play(looping);
    audio.Play(once);
    ASSERT_TRUE(Eventually([&] { return !audio.IsPlaying(once); }));
    // Both sources started together, so by the end the looping one has run for roughly 150 ms or
    // more on a 50 ms clip.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // two more lengths of the clip
    EXPECT_TRUE(audio.IsPlaying(looping));
}

TEST_F(SdlAudioTest, OneShotsOverlapAndStopWithTheirSourceOnly) {
    SdlAudio audio;
    int effects = audio.CreateSource(), other = audio.CreateSource();
    ClipPtr clip = audio.LoadClip("sounds/long.wav");
    for (int i = 0; i < 3; ++i)
        audio.PlayOneShot(effects, audio.LoadClip("sounds/tone" + std::to_string(i) + ".wav"),
                          1.0f / float(i + 1));
    audio.PlayOneShot(other, clip, 1.0f);
    EXPECT_EQ(audio.PlayingOneShots(effects), 3);
    EXPECT_EQ(audio.PlayingOneShots(other), 1);
    audio.Stop(effects);
    EXPECT_EQ(audio.PlayingOneShots(effects), 0);
    EXPECT_EQ(audio.PlayingOneShots(other), 1);
}

TEST_F(SdlAudioTest, ManyOneShotsGetMoreChannels) {
    SdlAudio audio;
    int effects = audio.CreateSource();
    // SDL_mixer has 8 channels by default, so thirty sounds at once need more to be allocated;
    // without that, some would not be counted as playing.
    for (int i = 0; i < 30; ++i)
        audio.PlayOneShot(effects, audio.LoadClip("sounds/tone" + std::to_string(i) + ".wav"), 0.5f);
    EXPECT_EQ(audio.PlayingOneShots(effects), 30);
}

TEST_F(SdlAudioTest, TheSameClipStartedAtOnceIsOneSoundAtTheLouderVolume) {
    SdlAudio audio;
    int effects = audio.CreateSource(), other = audio.CreateSource();
    ClipPtr clip = audio.LoadClip("sounds/long.wav");
    // The loudest play is in the middle, so the expected 1.0 can be neither the first volume, nor
    // the last, nor the sum of 1.75.
    for (float volume : {0.25f, 1.0f, 0.5f}) audio.PlayOneShot(effects, clip, volume);
    EXPECT_EQ(audio.PlayingOneShots(effects), 1);
    EXPECT_EQ(audio.OneShotVolumes(effects), std::vector<float>{1.0f});
    // Another source's play of it is its own sound.
    audio.PlayOneShot(other, clip, 0.5f);
    EXPECT_EQ(audio.PlayingOneShots(other), 1);
    // Once the mixer has played some of it, the clip starts afresh alongside.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    // About 80 ms into a 0.5 s clip the first play is still sounding, so the new one is added to
    // it and the count is two.
    audio.PlayOneShot(effects, clip, 0.5f);
    EXPECT_EQ(audio.PlayingOneShots(effects), 2);
}

TEST_F(SdlAudioTest, OneShotsEndOnTheirOwn) {
    SdlAudio audio;
    int effects = audio.CreateSource();
    audio.PlayOneShot(effects, audio.LoadClip("sounds/short.wav"), 1.0f);
    EXPECT_EQ(audio.PlayingOneShots(effects), 1);
    EXPECT_TRUE(Eventually([&] { return audio.PlayingOneShots(effects) == 0; }));
}

TEST_F(SdlAudioTest, WithoutADeviceTheGameRunsSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        SdlAudio audio;
        EXPECT_FALSE(audio.Available());
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        ClipPtr clip = audio.LoadClip("sounds/long.wav");
        ASSERT_TRUE(clip);  // timings built on the length still hold
        EXPECT_NEAR(clip->lengthSeconds, 0.5f, 0.01f);
        EXPECT_EQ(audio.LoadClip("sounds/missing.wav"), nullptr);
        int source = audio.CreateSource();
        audio.SetClip(source, clip);
        audio.Play(source);
        audio.PlayOneShot(source, clip, 1);
        // Play and PlayOneShot are accepted without a device but start nothing, so game code can
        // call them without asking Available first.
        EXPECT_FALSE(audio.IsPlaying(source));
        EXPECT_EQ(audio.PlayingOneShots(source), 0);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace engine::sdl
