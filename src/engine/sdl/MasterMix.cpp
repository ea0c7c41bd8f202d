/*
 * Each audio block passes through two stages. ChannelEffect runs for every armed channel, adds its
 * scaled samples to a shared float sum and blanks the channel's own buffer; PostMix then adds
 * whatever the mixer summed itself, limits the total into the output and clears the sum and
 * offsets for the next block. The limiter's gain is carried from block to block, so the release
 * runs on smoothly across them.
 */
#include "engine/sdl/MasterMix.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {
namespace {

constexpr float kReleaseSeconds = 0.12f;  // time constant of the way back to unity gain

}  // namespace

std::unique_ptr<MasterMix> MasterMix::Install(int frequency, uint16_t format, int channels) {
    if (format != AUDIO_S16SYS || channels < 1 || frequency <= 0) return nullptr;
    std::unique_ptr<MasterMix> mix(new MasterMix(frequency, channels));
    Mix_SetPostMix(&MasterMix::PostMix, mix.get());
    return mix;
}

MasterMix::MasterMix(int frequency, int channels)
    : channels_(channels), release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * float(frequency)))) {
    sum_.assign(size_t(4096 * channels), 0.0f);
    for (auto& v : volume_) v = MIX_MAX_VOLUME;
    for (auto& f : fresh_) f = false;
}

MasterMix::~MasterMix() {
    // The callbacks hold a raw pointer to this object, so they are all detached before its members
    // go away. Mix_AllocateChannels(-1) only asks for the channel count.
    Mix_SetPostMix(nullptr, nullptr);
    for (int ch = 0; ch < std::min(kMaxChannels, Mix_AllocateChannels(-1)); ++ch)
        Mix_UnregisterAllEffects(ch);
}

void MasterMix::Arm(int channel) {
    if (channel < 0 || channel >= kMaxChannels) return;
    // Removing earlier effects first keeps the channel from being registered twice.
    Mix_UnregisterAllEffects(channel);
    // Set before registering, because the audio thread may run the effect and clear the flag
    // straight afterwards.
    fresh_[size_t(channel)] = true;
    Mix_RegisterEffect(channel, &MasterMix::ChannelEffect, nullptr, this);
}

void MasterMix::SetVolume(int channel, int volume) {
    volume = std::clamp(volume, 0, MIX_MAX_VOLUME);
    if (channel >= 0 && channel < kMaxChannels) volume_[size_t(channel)] = volume;
    Mix_Volume(channel, volume);
}

bool MasterMix::Fresh(int channel) const {
    return channel >= 0 && channel < kMaxChannels && fresh_[size_t(channel)];
}

void MasterMix::ChannelEffect(int chan, void* stream, int len, void* self) {
    auto* mix = static_cast<MasterMix*>(self);
    if (chan < 0 || chan >= kMaxChannels) return;  // left to the mixer's own sum
    auto* samples = static_cast<int16_t*>(stream);
    const int n = len / 2;
    int& offset = mix->offset_[size_t(chan)];
    // A looping clip that wraps inside the block arrives in pieces, in order.
    if (size_t(offset + n) > mix->sum_.size()) mix->sum_.resize(size_t(offset + n), 0.0f);
    // Effects see the samples before the mixer applies the channel volume, so it is applied here.
    const float g = float(mix->volume_[size_t(chan)].load()) / float(MIX_MAX_VOLUME);
    float* sum = mix->sum_.data() + offset;
    for (int i = 0; i < n; ++i) sum[i] += float(samples[i]) * g;
    offset += n;
    std::memset(stream, 0, size_t(len));  // the mixer adds silence for this channel
    mix->fresh_[size_t(chan)] = false;
}

void MasterMix::PostMix(void* self, uint8_t* stream, int len) {
    auto* mix = static_cast<MasterMix*>(self);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int n = len / 2;
    if (size_t(n) > mix->sum_.size()) mix->sum_.resize(size_t(n), 0.0f);
    // Whatever the mixer summed itself (a channel not armed) joins the sum.
    for (int i = 0; i < n; ++i) mix->sum_[size_t(i)] += float(out[i]);
    Limit(mix->sum_.data(), out, n / mix->channels_, mix->channels_, mix->gain_, mix->release_);
    std::fill(mix->sum_.begin(), mix->sum_.end(), 0.0f);
    mix->offset_.fill(0);
}

void MasterMix::Limit(const float* sum, int16_t* out, int frames, int channels, float& gain, float release) {
    for (int f = 0; f < frames; ++f) {
        const float* in = sum + size_t(f) * size_t(channels);
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(in[c]));
        // A peak of 58400 at unity gain halves the gain to 0.5. The peak is taken over all
        // channels of the frame, so the stereo balance is kept.
        if (peak * gain > kCeiling) gain = kCeiling / peak;  // instant attack
        for (int c = 0; c < channels; ++c) {
            float v = std::clamp(in[c] * gain, -kCeiling, kCeiling);
            out[size_t(f) * size_t(channels) + size_t(c)] = int16_t(std::lround(v));
        }
        gain += (1.0f - gain) * release;
    }
}

}  // namespace engine::sdl
