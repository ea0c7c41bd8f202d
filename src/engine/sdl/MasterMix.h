#pragma once
// MasterMix: sums the mixer's channels in floating point and limits the sum, so the output never
// clips however many sounds start together. SDL_mixer adds channels in 16 bits and saturates at
// each addition; here every armed channel's samples (at the channel's volume) are taken into a
// float accumulator by a channel effect and silenced, and the post-mix step writes the limited sum
// to the device: a peak limiter with instant attack (no sample above the ceiling, ever) and a short
// release back to unity gain. Quiet mixes pass unchanged.
//
// Threads: Arm, SetVolume and Fresh are called on the main thread; the two callbacks run on the
// audio thread with the mixer locked. What both sides touch is atomic.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::sdl {

class MasterMix {
  public:
    static constexpr int kMaxChannels = 64;
    // Highest output sample, a little under full scale (about -1 dBFS).
    static constexpr float kCeiling = 29200.0f;

    // Installs the post-mix step on the open mixer; none (nothing installed) unless the device
    // takes signed 16-bit samples.
    static std::unique_ptr<MasterMix> Install(int frequency, uint16_t format, int channels);
    ~MasterMix();
    MasterMix(const MasterMix&) = delete;
    MasterMix& operator=(const MasterMix&) = delete;

    // Routes an idle channel through the accumulator (call before playing on it: the mixer drops
    // a channel's effects whenever its chunk ends or is halted) and marks it not yet mixed.
    void Arm(int channel);
    // The channel's volume, 0..MIX_MAX_VOLUME, applied by the mixer and by the accumulator alike.
    void SetVolume(int channel, int volume);
    // True from Arm until the mixer first takes samples from the channel: a sound started again
    // before then would start at the very same moment.
    bool Fresh(int channel) const;

    // The limiter over one block: `sum` holds `frames` x `channels` summed samples (16-bit scale),
    // `out` receives them limited; `gain` carries over between blocks. `release` is the fraction
    // of the way back to unity gain per frame.
    static void Limit(const float* sum, int16_t* out, int frames, int channels, float& gain, float release);

  private:
    MasterMix(int frequency, int channels);
    static void ChannelEffect(int chan, void* stream, int len, void* self);
    static void PostMix(void* self, uint8_t* stream, int len);

    int channels_;
    float release_;
    float gain_ = 1;
    // Audio thread only.
    std::vector<float> sum_;
    std::array<int, kMaxChannels> offset_{};  // samples taken from each channel in this block
    // Shared.
    std::array<std::atomic<int>, kMaxChannels> volume_;
    std::array<std::atomic<bool>, kMaxChannels> fresh_;
};

}  // namespace engine::sdl
