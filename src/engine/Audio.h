#pragma once
// Audio playback as the game needs it: clips with a name and a length, and numbered sources. A
// source plays one clip at a time (with loop and mute flags, pause and resume) and can also play
// any number of overlapping one-shots at a given volume. The SDL backend plays through SDL2_mixer;
// the recording backend stores every call for tests.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;  // the clip's name (file name without folder and extension)
    std::string path;  // path relative to the assets folder
    float lengthSeconds = 0;
};
using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Loads a clip (path relative to the assets folder). Returns none (and logs) when unreadable.
    virtual ClipPtr LoadClip(const std::string& path) = 0;
    virtual int CreateSource() = 0;
    virtual void SetClip(int source, ClipPtr clip) = 0;
    virtual void SetLoop(int source, bool loop) = 0;
    virtual void SetMute(int source, bool mute) = 0;
    virtual void Play(int source) = 0;  // from the beginning
    virtual void Pause(int source) = 0;
    virtual void Resume(int source) = 0;  // where it was paused
    virtual void Stop(int source) = 0;    // the clip and the source's one-shots
    virtual void PlayOneShot(int source, ClipPtr clip, float volume) = 0;
    virtual void ResetRouting(int source) = 0;  // route straight to the output
};

// Records every call; clips are "loaded" without reading files, with a length taken from
// SetClipLength (default 1 s). For tests and silent headless runs.
class RecordingAudio : public AudioBackend {
  public:
    struct Call {
        std::string op;  // "SetClip", "SetLoop", "SetMute", "Play", "Pause", "Resume", "Stop",
                         // "PlayOneShot", "ResetRouting"
        int source = 0;
        std::string clip;  // clip name, when the call has one
        float value = 0;   // volume for PlayOneShot, flag (0/1) for SetLoop and SetMute
    };

    ClipPtr LoadClip(const std::string& path) override;
    int CreateSource() override { return nextSource_++; }
    void SetClip(int source, ClipPtr clip) override { Record("SetClip", source, clip, 0); }
    void SetLoop(int source, bool loop) override { Record("SetLoop", source, nullptr, loop ? 1.f : 0.f); }
    void SetMute(int source, bool mute) override { Record("SetMute", source, nullptr, mute ? 1.f : 0.f); }
    void Play(int source) override { Record("Play", source, nullptr, 0); }
    void Pause(int source) override { Record("Pause", source, nullptr, 0); }
    void Resume(int source) override { Record("Resume", source, nullptr, 0); }
    void Stop(int source) override { Record("Stop", source, nullptr, 0); }
    void PlayOneShot(int source, ClipPtr clip, float volume) override {
        Record("PlayOneShot", source, clip, volume);
    }
    void ResetRouting(int source) override { Record("ResetRouting", source, nullptr, 0); }

    void SetClipLength(float seconds) { clipLength_ = seconds; }
    std::vector<Call> calls;

  private:
    void Record(const char* op, int source, const ClipPtr& clip, float value) {
        calls.push_back({op, source, clip ? clip->name : std::string(), value});
    }
    int nextSource_ = 1;
    float clipLength_ = 1.0f;
};

}  // namespace engine
