/*
 * Forwards playback calls to the scene's audio backend under one source number, which
 * BackendSource creates on the first call that needs it. The clip and flags are also kept here, so
 * getters answer without the backend.
 */
#include "engine/AudioSource.h"

#include "engine/Scene.h"

namespace engine {

int AudioSource::BackendSource() {
    if (source_ < 0) source_ = GetScene().Audio().CreateSource();
    return source_;
}

void AudioSource::SetClip(ClipPtr clip) {
    clip_ = std::move(clip);
    GetScene().Audio().SetClip(BackendSource(), clip_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    GetScene().Audio().SetLoop(BackendSource(), loop);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    GetScene().Audio().SetMute(BackendSource(), mute);
}

void AudioSource::Play() {
    // Without a clip no backend source is created either.
    if (clip_) GetScene().Audio().Play(BackendSource());
}

void AudioSource::Pause() {
    GetScene().Audio().Pause(BackendSource());
}

void AudioSource::UnPause() {
    GetScene().Audio().Resume(BackendSource());
}

void AudioSource::Stop() {
    GetScene().Audio().Stop(BackendSource());
}

void AudioSource::PlayOneShot(ClipPtr clip, float volume) {
    if (clip) GetScene().Audio().PlayOneShot(BackendSource(), std::move(clip), volume);
}

void AudioSource::ResetRouting() {
    GetScene().Audio().ResetRouting(BackendSource());
}

void AudioSource::OnDestroy() {
    // Reads source_ directly: BackendSource() would create a source just to stop it.
    if (source_ >= 0) GetScene().Audio().Stop(source_);
}

}  // namespace engine
