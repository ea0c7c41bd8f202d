#pragma once
// AudioSource: a component that plays audio through one source of the scene's AudioBackend. It holds
// one clip (with loop and mute flags, play from the start, pause, resume, stop) and plays any number
// of overlapping one-shots. The backend source is made on first use; destroying the component stops
// whatever it plays.
#include "engine/Audio.h"
#include "engine/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    ClipPtr Clip() const { return clip_; }
    // Sets the clip (none: nothing to play); it starts on Play.
    void SetClip(ClipPtr clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

    // From the beginning; nothing without a clip.
    void Play();
    void Pause();
    void UnPause();  // where it was paused
    // Stops the clip and the one-shots of this source.
    void Stop();
    // Plays `clip` once over anything else on this source; volume 0..1. Nothing for a none clip.
    void PlayOneShot(ClipPtr clip, float volume);
    // Routes the source straight to the output.
    void ResetRouting();

    // The name and length (seconds) of the current clip; empty and 0 without one.
    std::string ClipName() const { return clip_ ? clip_->name : std::string(); }
    float ClipLength() const { return clip_ ? clip_->lengthSeconds : 0.0f; }

    // The backend's source number, made on first use.
    int BackendSource();

    void OnDestroy() override;

  private:
    ClipPtr clip_;
    bool loop_ = false;
    bool mute_ = false;
    int source_ = -1;
};

}  // namespace engine
