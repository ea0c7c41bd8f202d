#pragma once
// SoundManager: plays the background music and the short sound effects, and keeps the player's two
// sound choices (effects muted, music on or off) in the scene's preference store, read afresh on every
// check. One component in the scene, reached through Instance(). It needs two audio sources on its
// object: the first plays the music, the second the effects and the clock sound (missing ones are
// added at creation).
#include <cstdint>
#include <functional>

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "services/MulticastEvent.h"

namespace QuillmoorGames {

class SoundManager : public engine::Component {
  public:
    enum class PlayingState : int32_t { Playing = 0, Paused = 1, Stopped = 2 };

    // One of the game's sounds. simultaneousPlayCount is how many plays of it are counted as running;
    // only PlaySound changes it.
    struct Sound {
        engine::ClipPtr clip;
        int simultaneousPlayCount = 0;
    };

    using OnMuteStatusChanged = std::function<void(bool isMuted)>;
    using OnMusicStatusChanged = std::function<void(bool isOn)>;

    static constexpr const char* MUTE_PREF_KEY = "MutePreference";
    static constexpr int MUTED = 1;
    static constexpr int UN_MUTED = 0;
    static constexpr const char* MUSIC_PREF_KEY = "MusicPreference";
    static constexpr int MUSIC_OFF = 0;
    static constexpr int MUSIC_ON = 1;

    // The manager created last (not owned); none before creation or once it is destroyed.
    static SoundManager* Instance() { return instance.Get(); }
    // Raised by ToggleMute / ToggleMusic with the new choice.
    static inline MulticastEvent<bool> MuteStatusChanged;
    static inline MulticastEvent<bool> MusicStatusChanged;

    // --- set with the scene, before the creation hook runs ---
    int maxSimultaneousSounds = 7;
    Sound PlayingMusic;
    Sound button;
    Sound Hintuse;
    Sound AddHint;
    Sound SelectLetter;
    Sound DeSelectLetter;
    Sound WordDone;
    Sound LvlDone;
    Sound Lock;                                                  // a locked level was tapped
    engine::ComponentRef<engine::AudioSource> ClockAudioSource;  // effects and the clock sound

    void Awake() override;

    // Plays an effect once on the effects source, unless effects are muted or `maxSimultaneousSounds`
    // plays of it are running. With autoScaleVolume the n-th overlapping play gets maxVolumeScale / n.
    // A play counts as running for 0.7 x the clip's length (game time). `sound` must outlive that
    // wait; the manager's own sounds do.
    void PlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale);
    // The game's effects: the scene's manager plays its sound named by `which` (e.g.
    // &SoundManager::WordDone) at full automatic volume; without a manager nothing is played.
    static void PlayEffect(Sound SoundManager::*which) {
        if (SoundManager* manager = Instance()) manager->PlaySound(manager->*which, true, 1.0f);
    }
    bool IsMuted() const;
    bool IsMusicOff() const;
    void ToggleMute();
    void ToggleMusic();

    // Loads and starts `music` unless the music source already holds a clip of the same name.
    void PlayMusic(const Sound& music, bool loop);
    void PauseMusic();   // only while Playing
    void ResumeMusic();  // only while Paused
    void StopMusic();
    // Mutes or unmutes the music source; unmuting restarts its clip from the beginning.
    void SetMute(bool isMuted);
    // A loopable sound on the effects source; nothing while effects are muted.
    void PlayClockSound(const Sound& sound, bool isLoop);
    void StopClockSound();
    // With false, routes the music source straight to the output.
    void SetMixer(bool isSet);

    // The music source (the first audio source of this object), looked up when not yet known.
    engine::AudioSource* AudioSource();
    PlayingState MusicState() const { return _musicState; }

  private:
    engine::Routine PlaySoundRoutine(Sound* sound, bool autoScaleVolume, float maxVolumeScale);
    void FindSources();

    static inline engine::ComponentRef<SoundManager> instance;
    engine::ComponentRef<engine::AudioSource> _audioSource;
    PlayingState _musicState = PlayingState::Stopped;
};

}  // namespace QuillmoorGames
