// A found word through the real mixer: SDL's disk audio driver writes the mixed output to a file,
// which must never reach full scale, whatever starts at once (the music, the word sound and one
// deselect sound per traced tile in the same frame, as the letter board plays them).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Clock.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/sdl/MasterMix.h"
#include "engine/sdl/SdlAudio.h"
#include "services/SoundManager.h"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

struct Peak {
    int peak = 0;
    int atFullScale = 0;
    size_t samples = 0;
};

Peak Measure(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Peak p;
    p.samples = bytes.size() / 2;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t s = int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1])) << 8);
        int a = s < 0 ? -int(s) : int(s);
        p.peak = std::max(p.peak, a);
        if (s == INT16_MAX || s == INT16_MIN) ++p.atFullScale;
    }
    return p;
}

class MixPeakTest : public ::testing::Test {
  protected:
    void SetUp() override {
        out = fs::path(LETTERLOOM_TEST_OUTPUT) / ("mix_peak_" + std::to_string(getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out.string().c_str(), 1);
        previousAssets = Resources::AssetsRoot();
        Resources::SetAssetsRoot(LETTERLOOM_TEST_ASSETS);
    }
    void TearDown() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        Resources::SetAssetsRoot(previousAssets);
        fs::remove(out);
    }
    fs::path out;
    std::string previousAssets;
};

TEST_F(MixPeakTest, AFoundWordNeverReachesFullScale) {
    using QuillmoorGames::SoundManager;
    // Words of 3 to 8 letters, each released in one frame over the music.
    for (int letters : {3, 6, 8}) {
        SCOPED_TRACE(std::to_string(letters) + " letters");
        {
            SdlAudio audio;
            ASSERT_TRUE(audio.Available());
            ManualClock clock;
            RecordingPlatform platform;
            Prefs prefs;
            Scene scene({&clock, &audio, &platform, &prefs}, 540, 960);
            Node* node = scene.CreateNode("SoundManager");
            node->AddComponent<AudioSource>();
            node->AddComponent<AudioSource>();
            auto* sound = node->AddComponent<SoundManager>();
            sound->maxSimultaneousSounds = 7;
            sound->PlayingMusic.clip = audio.LoadClip("sounds/BackgroundMusic.ogg");
            sound->WordDone.clip = audio.LoadClip("sounds/WordDone.ogg");
            sound->DeSelectLetter.clip = audio.LoadClip("sounds/DeSelectLetter.ogg");
            sound->SelectLetter.clip = audio.LoadClip("sounds/SelectLetter.ogg");
            scene.FlushAwake();
            scene.Frame(1.0f / 60);
            // The last tile joins, then the release: the word sound, then one deselect per tile.
            sound->PlaySound(sound->SelectLetter, true, 1.0f);
            sound->PlaySound(sound->WordDone, true, 1.0f);
            for (int i = 0; i < letters; ++i) sound->PlaySound(sound->DeSelectLetter, true, 1.0f);
            for (int frame = 0; frame < 54; ++frame) {  // 0.9 s, as the game would run it
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
                clock.AdvanceMs(1000.0 / 60);
                scene.Frame(1.0f / 60);
            }
        }  // the device closes and the file is complete
        Peak p = Measure(out);
        ASSERT_GT(p.samples, 44100u) << "the disk driver wrote too little";
        std::printf("[ peak ] %d letters: peak %d of 32767, %d samples at full scale\n", letters, p.peak,
                    p.atFullScale);
        EXPECT_EQ(p.atFullScale, 0);
        EXPECT_LT(p.peak, 32767);
        // Still clearly audible: the limiter leaves the sounds loud.
        EXPECT_GT(p.peak, 8000);
    }
}

// The limiter alone, over blocks of stereo frames.
TEST(MasterMixLimitTest, KeepsQuietSumsAndHoldsLoudOnesUnderTheCeiling) {
    const float release = 0.001f;
    struct Case {
        const char* name;
        float level;  // peak of the summed input, 16-bit scale
        bool limited;
    };
    for (const Case& c :
         {Case{"quiet", 12000, false}, Case{"just under", 29000, false},
          Case{"three sounds at full scale", 3 * 32767.0f, true}, Case{"fifty", 50 * 32767.0f, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<float> sum;
        for (int f = 0; f < 2000; ++f) {
            float v = c.level * std::sin(float(f) * 0.07f);
            sum.push_back(v);
            sum.push_back(-v);
        }
        std::vector<int16_t> out(sum.size());
        float gain = 1;
        MasterMix::Limit(sum.data(), out.data(), 2000, 2, gain, release);
        int peak = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            peak = std::max(peak, std::abs(int(out[i])));
            if (!c.limited) {
                EXPECT_EQ(out[i], int16_t(std::lround(sum[i]))) << i;
            }
            if (sum[i] != 0 && out[i] != 0) {
                EXPECT_EQ(sum[i] > 0, out[i] > 0) << i;  // never inverted
            }
        }
        EXPECT_LE(peak, int(MasterMix::kCeiling));
        if (c.limited) {
            EXPECT_GE(peak, int(MasterMix::kCeiling) - 1);  // loud stays loud
            EXPECT_LT(gain, 1.0f);
            // Silence afterwards: the gain returns to unity.
            std::vector<float> quiet(20000, 0.0f);
            std::vector<int16_t> rest(quiet.size());
            MasterMix::Limit(quiet.data(), rest.data(), 10000, 2, gain, release);
            EXPECT_NEAR(gain, 1.0f, 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(gain, 1.0f);
        }
    }
}

}  // namespace
}  // namespace engine::sdl
