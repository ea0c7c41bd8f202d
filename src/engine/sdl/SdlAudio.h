#pragma once
// SdlAudio: the audio backend on SDL2_mixer. Loading a clip (Ogg Vorbis or WAV) reads its length
// from the file's headers; its samples are decoded whole when it first plays, except a clip longer
// than kStreamSeconds played on a source (the music), which the mixer streams, decoding as it
// plays. Each source owns one reserved mixer channel for its clip (loop, mute, play from the start,
// pause, resume, stop), or the mixer's one music stream for a long clip; its one-shots play on free
// channels at their own volume, overlapping each other, and belong to the source: stopping,
// pausing or muting the source applies to them too. Without an audio device (none present, or it fails to
// open) everything still works and plays nothing; that is logged once as a warning, never an error that stops
// the game. The output never clips: channels are summed in floating point under a master limiter (MasterMix),
// and a clip started again on a source before any of it was played merges with it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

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

    // Clips longer than this, played on a source, stream instead of being decoded whole.
    static constexpr float kStreamSeconds = 5.0f;

    // Same path, same clip. Unreadable, refused or unrecognised files give none and a warning;
    // a clip gets its length either way, with a device or without (so timings built on it hold).
    // A file that turns out not to decode is reported when it first plays, and plays nothing.
    ClipPtr LoadClip(const std::string& path) override;
    // Decodes one loaded clip that will play decoded and has not been yet; false when none is
    // left. For an idle loop: a clip decoded ahead of its first play costs that play nothing.
    bool DecodeNext();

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
    Mix_Chunk* ChunkOf(const ClipPtr& clip);  // decodes on first use; null for none
    Mix_Music* StreamOf(const ClipPtr& clip);
    bool Streamed(const ClipPtr& clip) const;
    void StopStream();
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
    std::map<const AudioClip*, Mix_Chunk*> chunks_;            // null: cannot be decoded
    std::map<const AudioClip*, Mix_Music*> streams_;           // null: cannot be streamed
    int streamSource_ = 0;                                     // the source playing the music stream; 0: none
    std::unique_ptr<MasterMix> mix_;                           // none when the device's format is not 16-bit
};

}  // namespace engine::sdl
