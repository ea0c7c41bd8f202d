/*
 * Routes music to one audio source and effects to another, with the player's choices gating each
 * differently. The effects choice is checked when a sound is about to start, while the music
 * choice is applied to the music source as its mute flag. Awake must find the sources before it
 * applies the stored choice and starts the music. Pause and resume are guarded by the recorded
 * playing state, so calls in the wrong state do nothing.
 */
#include "services/SoundManager.h"

#include <vector>

#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"

namespace QuillmoorGames {

void SoundManager::Awake() {
    instance = this;
    FindSources();
    SetMute(IsMusicOff());
    // Runs even when music is off: the track then plays muted, and ToggleMusic later only has to
    // unmute it.
    PlayMusic(PlayingMusic, true);
}

void SoundManager::FindSources() {
    // Order decides the roles: if one live source exists it becomes the music source and the added
    // one takes the effects. ClockAudioSource is overwritten here, whatever the scene had set.
    std::vector<engine::AudioSource*> sources;
    for (engine::AudioSource* s : GetNode()->GetComponents<engine::AudioSource>())
        if (!s->IsDestroyed()) sources.push_back(s);
    // The manager cannot work without its two sources; a scene that forgot them gets fresh ones.
    while (sources.size() < 2) sources.push_back(GetNode()->AddComponent<engine::AudioSource>());
    _audioSource = sources[0];
    ClockAudioSource = sources[1];
}

// Unlike FindSources this adds no source, so it returns null when the object has no live one;
// callers check for that.
engine::AudioSource* SoundManager::AudioSource() {
    if (!_audioSource) {
        std::vector<engine::AudioSource*> sources = GetNode()->GetComponents<engine::AudioSource>();
        for (engine::AudioSource* s : sources)
            if (!s->IsDestroyed()) {
                _audioSource = s;
                break;
            }
    }
    return _audioSource.Get();
}

// --- preferences ---

bool SoundManager::IsMuted() const {
    return GetScene().GetPrefs().GetInt(MUTE_PREF_KEY, UN_MUTED) == MUTED;
}

bool SoundManager::IsMusicOff() const {
    return GetScene().GetPrefs().GetInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF;
}

// The preference is stored before the event is raised, so a handler that calls IsMuted already
// sees the new choice.
void SoundManager::ToggleMute() {
    engine::Prefs& prefs = GetScene().GetPrefs();
    if (IsMuted()) {
        prefs.SetInt(MUTE_PREF_KEY, UN_MUTED);
        MuteStatusChanged.Raise(false);
    } else {
        prefs.SetInt(MUTE_PREF_KEY, MUTED);
        MuteStatusChanged.Raise(true);
    }
}

void SoundManager::ToggleMusic() {
    engine::Prefs& prefs = GetScene().GetPrefs();
    bool wasOff = IsMusicOff();
    if (wasOff) {
        prefs.SetInt(MUSIC_PREF_KEY, MUSIC_ON);
        // Does nothing unless the music was paused; if it has been playing muted since Awake, the
        // SetMute call at the end makes it audible.
        ResumeMusic();
        MusicStatusChanged.Raise(true);
    } else {
        prefs.SetInt(MUSIC_PREF_KEY, MUSIC_OFF);
        if (_musicState == PlayingState::Playing) PauseMusic();
        MusicStatusChanged.Raise(false);
    }
    SetMute(IsMusicOff());
}

// --- effects ---

void SoundManager::PlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
    if (IsMuted()) return;
    StartRoutine(PlaySoundRoutine(&sound, autoScaleVolume, maxVolumeScale));
}

engine::Routine SoundManager::PlaySoundRoutine(Sound* sound, bool autoScaleVolume, float maxVolumeScale) {
    // Checked before counting, so with a limit of 7 the eighth overlapping play is dropped.
    if (sound->simultaneousPlayCount >= maxSimultaneousSounds) co_return;
    ++sound->simultaneousPlayCount;
    float volume = maxVolumeScale;
    // The count already includes this play: with a scale of 1.0 the third overlapping one gets
    // about 0.33.
    if (autoScaleVolume) volume /= float(sound->simultaneousPlayCount);
    if (engine::AudioSource* effects = ClockAudioSource.Get()) effects->PlayOneShot(sound->clip, volume);
    float length = sound->clip ? sound->clip->lengthSeconds : 0.0f;
    // A 2-second clip gives its place back after 1.4 seconds, while its tail is still sounding.
    // Without a clip the wait is zero, and the count still returns to its earlier value.
    co_await engine::WaitSeconds(0.7 * length);
    --sound->simultaneousPlayCount;
}

void SoundManager::PlayClockSound(const Sound& sound, bool isLoop) {
    if (IsMuted()) return;
    engine::AudioSource* effects = ClockAudioSource.Get();
    if (!effects) return;
    effects->SetLoop(isLoop);
    effects->SetClip(sound.clip);
    effects->Play();
}

// No mute check here, so a looping sound started before effects were muted can still be stopped.
void SoundManager::StopClockSound() {
    if (engine::AudioSource* effects = ClockAudioSource.Get()) effects->Stop();
}

// --- music ---

void SoundManager::PlayMusic(const Sound& music, bool loop) {
    engine::AudioSource* source = AudioSource();
    if (!source) return;
    engine::ClipPtr current = source->Clip();
    // Clips are compared by name rather than by pointer, so asking for the track already loaded
    // does not restart it.
    if (current && music.clip && current->name == music.clip->name) return;
    source->SetClip(music.clip);
    source->SetLoop(loop);
    source->Play();
    _musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
    if (_musicState != PlayingState::Playing) return;
    if (engine::AudioSource* source = AudioSource()) source->Pause();
    _musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
    if (_musicState != PlayingState::Paused) return;
    if (engine::AudioSource* source = AudioSource()) source->UnPause();
    _musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
    if (engine::AudioSource* source = AudioSource()) source->Stop();
    _musicState = PlayingState::Stopped;
}

void SoundManager::SetMute(bool isMuted) {
    engine::AudioSource* source = AudioSource();
    if (!source) return;
    source->SetMute(isMuted);
    if (!isMuted) source->Play();
}

void SoundManager::SetMixer(bool isSet) {
    if (isSet) return;
    if (engine::AudioSource* source = AudioSource()) source->ResetRouting();
}

}  // namespace QuillmoorGames
