#pragma once
// SdlAudio: the audio backend on SDL2_mixer. Clips are decoded whole (WAV, OGG) when loaded.
// Each source owns one reserved mixer channel for its clip (loop, mute, play from the start,
// pause, resume, stop); its one-shots play on free channels at their own volume, overlapping
// each other, and belong to the source: stopping, pausing or muting the source applies to them
// too. Without an audio device (none present, or it fails to open) everything still works and
// plays nothing; that is logged once as a warning, never an error that stops the game.
// The output never clips: channels are summed in floating point under a master limiter
// (MasterMix), and a clip started again on a source before any of it was played merges with it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace engine::sdl {
class MasterMix;
}

namespace engine::sdl {

class SdlAudio : public AudioBackend {
  public:
    // Opens the default audio device (SDL_AUDIODRIVER chooses the driver; "dummy" is silent).
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // True when a device is open and sound is actually mixed.
    bool Available() const { return open_; }

    // Same path, same clip. Unreadable or refused names give none and a warning; without a
    // device a WAV still gets its length (so timings built on it hold) but plays nothing.
    ClipPtr LoadClip(const std::string& path) override;
    int CreateSource() override;
    // A different clip stops what the source was playing.
    void SetClip(int source, ClipPtr clip) override;
    // Takes effect at the next Play: the mixer cannot change a running channel's looping.
    void SetLoop(int source, bool loop) override;
    // Volume 0 while still playing, so unmuting carries on where the clip is.
    void SetMute(int source, bool mute) override;
    void Play(int source) override;
    void Pause(int source) override;
    void Resume(int source) override;
    void Stop(int source) override;
    // `volume` 0..1 (clamped). The same clip again before the mixer has played any of it raises
    // that play's volume instead of starting another. When every channel is busy the mixer gets more, up to a
    // limit past which the one-shot is dropped.
    void PlayOneShot(int source, ClipPtr clip, float volume) override;
    // The mixer has no routing groups: sources always go straight to the output.
    void ResetRouting(int source) override {}

    // State, for tests and diagnostics. Unknown sources read as idle.
    bool IsPlaying(int source) const;  // the source's clip is sounding (not paused)
    bool IsPaused(int source) const;
    float ClipVolume(int source) const;  // 0..1, the clip channel's current volume
    int PlayingOneShots(int source) const;
    std::vector<float> OneShotVolumes(int source) const;  // of its playing one-shots, by channel

  private:
    struct Source {
        int channel = -1;
        ClipPtr clip;
        bool loop = false;
        bool mute = false;
    };
    struct OneShot {
        int source = 0;  // 0: none
        float volume = 1;
        const Mix_Chunk* chunk = nullptr;
    };
    Source* Find(int source);
    const Source* Find(int source) const;
    Mix_Chunk* ChunkOf(const ClipPtr& clip) const;
    void EnsureChannels(int count);
    int FreeChannel() const;  // an idle one-shot channel, or -1
    void SetVolume(int channel, int volume);
    template <class F>
    void ForOneShots(int source, F f) const;

    bool open_ = false;
    bool sdlStarted_ = false;
    int frequency_ = 0, channelsOut_ = 0, bytesPerSample_ = 0;
    int channelCount_ = 0;
    std::vector<Source> sources_;
    std::vector<OneShot> oneShots_;                            // by channel
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;  // by path; kept so chunks_ keys stay valid
    std::map<const AudioClip*, Mix_Chunk*> chunks_;
    std::unique_ptr<MasterMix> mix_;  // none when the device's format is not 16-bit
};

}  // namespace engine::sdl
