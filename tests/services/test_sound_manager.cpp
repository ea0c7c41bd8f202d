/*
 * Runs the sound manager against an audio backend that records calls instead of playing, and
 * compares the calls, their order and the resulting music state. Music and effects have separate
 * sources but share one call log, which the fixture reads through a cursor and filters by source.
 * Preferences live in memory, and stepping the scene moves game time, which is what frees the
 * slots of finished effects. The last test covers the event type that announces preference
 * changes.
 */
#include <gtest/gtest.h>

#include "headless_scene.h"
#include "services/SoundManager.h"

using QuillmoorGames::SoundManager;
using Call = engine::RecordingAudio::Call;
using State = SoundManager::PlayingState;

class SoundManagerTest : public HeadlessScene {
  protected:
    // Builds the manager's object as the scene does: two sources, then the manager with its sounds;
    // the creation hook runs at the flush.
    SoundManager* Create() {
        // The order matters: the manager takes the first source for music and the second for
        // effects.
        engine::Node* node = scene->CreateNode("SoundManager");
        music = node->AddComponent<engine::AudioSource>();
        effects = node->AddComponent<engine::AudioSource>();
        auto* sm = node->AddComponent<SoundManager>();
        // The length applies to clips loaded after it, giving 30 s of music and 1 s effects.
        audio.SetClipLength(30);
        // Clips must be in place before the flush, because the creation hook starts this track.
        sm->PlayingMusic.clip = audio.LoadClip("sounds/BackgroundMusic.wav");
        audio.SetClipLength(1);
        sm->button.clip = audio.LoadClip("sounds/button.wav");
        sm->DeSelectLetter.clip = audio.LoadClip("sounds/DeSelectLetter.wav");
        scene->FlushAwake();
        return sm;
    }
    // The calls recorded since the last Take(), on one source.
    std::vector<Call> Take(engine::AudioSource* source) {
        std::vector<Call> out;
        // Reading does not move `seen`, so a test can look at one source and then still read the
        // other.
        for (size_t i = seen; i < audio.calls.size(); ++i)
            if (audio.calls[i].source == source->BackendSource()) out.push_back(audio.calls[i]);
        return out;
    }
    std::vector<Call> TakeAll(engine::AudioSource* source) {
        auto out = Take(source);
        // The cursor jumps to the end of the shared log, so unread calls on the other source are
        // dropped too.
        seen = audio.calls.size();
        return out;
    }
    static std::vector<std::string> Ops(const std::vector<Call>& calls) {
        std::vector<std::string> ops;
        // Only the two switches carry their value into the text: `SetMute` with 1 becomes
        // "SetMute1", while `Play` stays "Play".
        for (auto& c : calls)
            ops.push_back(c.op + (c.op == "SetMute" || c.op == "SetLoop" ? (c.value ? "1" : "0") : ""));
        return ops;
    }
    // For `PlayOneShot` the recorded value is the volume. This consumes the log, so a second call
    // returns only newer plays.
    std::vector<float> OneShotVolumes() {
        std::vector<float> v;
        for (auto& c : TakeAll(effects))
            if (c.op == "PlayOneShot") v.push_back(c.value);
        return v;
    }

    engine::AudioSource* music = nullptr;
    engine::AudioSource* effects = nullptr;
    size_t seen = 0;
};

TEST_F(SoundManagerTest, FirstRunPlaysMusicUnmutedWithEffectsOn) {
    SoundManager* sm = Create();
    EXPECT_EQ(SoundManager::Instance(), sm);
    EXPECT_EQ(sm->AudioSource(), music);
    EXPECT_EQ(sm->ClockAudioSource.Get(), effects);
    EXPECT_EQ(sm->maxSimultaneousSounds, 7);
    EXPECT_FALSE(sm->IsMuted());
    EXPECT_FALSE(sm->IsMusicOff());
    EXPECT_EQ(sm->MusicState(), State::Playing);
    auto calls = TakeAll(music);
    // The unmute comes first and brings no extra `Play`, unlike the case further down where the
    // source already holds a clip.
    EXPECT_EQ(Ops(calls), (std::vector<std::string>{"SetMute0", "SetClip", "SetLoop1", "Play"}));
    EXPECT_EQ(calls[1].clip, "BackgroundMusic");
    EXPECT_FALSE(music->Mute());
    EXPECT_TRUE(music->Loop());
}

TEST_F(SoundManagerTest, MutedEffectsPlayNothingAndLeaveMusicAlone) {
    // Set before creation to show that this preference silences effects only; the music still
    // starts unmuted.
    prefs.SetInt("MutePreference", 1);
    SoundManager* sm = Create();
    EXPECT_TRUE(sm->IsMuted());
    EXPECT_EQ(sm->MusicState(), State::Playing);
    EXPECT_FALSE(music->Mute());
    TakeAll(music);
    sm->PlaySound(sm->button, true, 1.0f);
    sm->PlayClockSound(sm->button, true);
    EXPECT_TRUE(TakeAll(effects).empty());
    // A refused play must not take a slot, or effects would stay limited after unmuting.
    EXPECT_EQ(sm->button.simultaneousPlayCount, 0);
}

// The two settings have opposite senses: mute is on at exactly 1, music is off at exactly 0. Other
// numbers such as 5, -1 or 2 fall back to sound on. Writing the preferences directly shows that
// the manager keeps no copy.
TEST_F(SoundManagerTest, PreferencesAreReadOnEveryCheck) {
    SoundManager* sm = Create();
    struct Case {
        int mute, music;
        bool muted, musicOff;
    };
    for (Case c : {Case{1, 0, true, true}, Case{0, 1, false, false}, Case{5, 5, false, false},
                   Case{-1, 2, false, false}}) {
        prefs.SetInt("MutePreference", c.mute);
        prefs.SetInt("MusicPreference", c.music);
        EXPECT_EQ(sm->IsMuted(), c.muted) << c.mute;
        EXPECT_EQ(sm->IsMusicOff(), c.musicOff) << c.music;
    }
    prefs.SetString("MutePreference", "1");  // not an integer: the default
    EXPECT_FALSE(sm->IsMuted());
}

TEST_F(SoundManagerTest, MusicOffAtStartPlaysMutedAndTurningOnUnmutesAndRestarts) {
    prefs.SetInt("MusicPreference", 0);
    SoundManager* sm = Create();
    // Music that is switched off is still started, only muted, so the state is Playing and not
    // Stopped.
    EXPECT_EQ(Ops(TakeAll(music)), (std::vector<std::string>{"SetMute1", "SetClip", "SetLoop1", "Play"}));
    EXPECT_TRUE(music->Mute());
    EXPECT_EQ(sm->MusicState(), State::Playing);

    std::vector<bool> heard;
    // The event is static and outlives this test, while the handler refers to a local vector. It
    // must be unsubscribed before the vector goes out of scope.
    int token = SoundManager::MusicStatusChanged.Subscribe([&](bool on) { heard.push_back(on); });
    sm->ToggleMusic();
    SoundManager::MusicStatusChanged.Unsubscribe(token);
    EXPECT_EQ(prefs.GetInt("MusicPreference", -1), 1);
    EXPECT_EQ(heard, std::vector<bool>{true});
    // Still Playing, so ResumeMusic does nothing; the unmute starts the track from its beginning.
    EXPECT_EQ(Ops(TakeAll(music)), (std::vector<std::string>{"SetMute0", "Play"}));
    EXPECT_FALSE(music->Mute());
}

TEST_F(SoundManagerTest, ToggleMusicOffPausesAndMutesThenOnResumesAndRestarts) {
    SoundManager* sm = Create();
    TakeAll(music);
    std::vector<bool> heard;
    int token = SoundManager::MusicStatusChanged.Subscribe([&](bool on) { heard.push_back(on); });
    sm->ToggleMusic();
    EXPECT_TRUE(sm->IsMusicOff());
    EXPECT_EQ(sm->MusicState(), State::Paused);
    // Switching off changes both state and mute, so switching on has to undo both.
    EXPECT_EQ(Ops(TakeAll(music)), (std::vector<std::string>{"Pause", "SetMute1"}));
    sm->ToggleMusic();
    EXPECT_EQ(sm->MusicState(), State::Playing);
    // The resume restores the state, then the unmute issues its own `Play`, so the track starts
    // over and does not go on from where it paused.
    EXPECT_EQ(Ops(TakeAll(music)), (std::vector<std::string>{"Resume", "SetMute0", "Play"}));
    SoundManager::MusicStatusChanged.Unsubscribe(token);
    sm->ToggleMusic();
    EXPECT_EQ(heard, (std::vector<bool>{false, true})) << "no longer subscribed";
}

TEST_F(SoundManagerTest, ToggleMuteFlipsThePreferenceAndRaises) {
    SoundManager* sm = Create();
    std::vector<bool> heard;
    // This event passes true for muted, whereas the music event passes true for audible.
    int token = SoundManager::MuteStatusChanged.Subscribe([&](bool muted) { heard.push_back(muted); });
    sm->PlaySound(sm->button, true, 1.0f);
    TakeAll(effects);
    sm->ToggleMute();
    EXPECT_EQ(prefs.GetInt("MutePreference", -1), 1);
    EXPECT_TRUE(sm->IsMuted());
    // Muting is checked when a play is requested and sends nothing to the effects source.
    EXPECT_TRUE(TakeAll(effects).empty()) << "effects already playing are not cut";
    sm->ToggleMute();
    EXPECT_EQ(prefs.GetInt("MutePreference", -1), 0);
    SoundManager::MuteStatusChanged.Unsubscribe(token);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    sm->ToggleMute();  // raising with no subscriber is fine
    EXPECT_TRUE(sm->IsMuted());
}

TEST_F(SoundManagerTest, SimultaneousPlaysAreLimitedAndEachQuieter) {
    SoundManager* sm = Create();
    TakeAll(effects);
    // The n-th simultaneous play gets the volume divided by n. With the default limit of 7,
    // requests eight and nine are dropped.
    for (int i = 0; i < 9; ++i) sm->PlaySound(sm->DeSelectLetter, true, 1.0f);
    EXPECT_EQ(OneShotVolumes(),
              (std::vector<float>{1.f, 1.f / 2, 1.f / 3, 1.f / 4, 1.f / 5, 1.f / 6, 1.f / 7}));
    EXPECT_EQ(sm->DeSelectLetter.simultaneousPlayCount, 7);
    EXPECT_EQ(sm->button.simultaneousPlayCount, 0) << "each sound counts its own plays";
    sm->PlaySound(sm->button, false, 0.5f);
    sm->PlaySound(sm->button, false, 0.5f);
    EXPECT_EQ(OneShotVolumes(), (std::vector<float>{0.5f, 0.5f})) << "no scaling without autoScaleVolume";
    // Unscaled plays still occupy slots: two are running, so this third one is divided by 3.
    sm->PlaySound(sm->button, true, 0.5f);
    EXPECT_EQ(OneShotVolumes(), std::vector<float>{0.5f / 3});
}

// A 1 s clip holds its slot for 0.7 s from its own start, so plays begun at different times free
// their slots separately.
TEST_F(SoundManagerTest, SlotFreesSevenTenthsOfTheClipAfterThePlayBegan) {
    SoundManager* sm = Create();
    sm->maxSimultaneousSounds = 3;
    auto& s = sm->DeSelectLetter;  // 1 s long
    TakeAll(effects);
    // Steps are exact binary fractions of a second, so game time adds up without rounding.
    sm->PlaySound(s, true, 1.0f);
    Step(250);
    sm->PlaySound(s, true, 1.0f);
    sm->PlaySound(s, true, 1.0f);
    // One play is already running and the limit is 3, so this request is the one refused.
    sm->PlaySound(s, true, 1.0f);
    EXPECT_EQ(OneShotVolumes(), (std::vector<float>{1.f, 1.f / 2, 1.f / 3}));
    Step(437.5);  // 0.6875 s after the first play
    EXPECT_EQ(s.simultaneousPlayCount, 3);
    sm->PlaySound(s, true, 1.0f);
    EXPECT_TRUE(OneShotVolumes().empty());
    // Now at 0.703125 s. The freed slot is taken again below, at volume 1/3 because two plays are
    // still running.
    Step(15.625);  // past 0.7 s: the first play's slot frees
    EXPECT_EQ(s.simultaneousPlayCount, 2);
    sm->PlaySound(s, true, 1.0f);
    EXPECT_EQ(OneShotVolumes(), std::vector<float>{1.f / 3});
    Step(234.375);  // 0.9375 s: the two plays begun at 0.25 s still run
    EXPECT_EQ(s.simultaneousPlayCount, 3);
    // Now at 0.953125 s, past 0.25 + 0.7, so two slots free together and only the play begun at
    // 0.703125 s remains.
    Step(15.625);
    EXPECT_EQ(s.simultaneousPlayCount, 1);
    // Reaches 1.453125 s, beyond that play's end at about 1.403 s.
    Step(500);
    EXPECT_EQ(s.simultaneousPlayCount, 0);
}

TEST_F(SoundManagerTest, PlayMusicByNameDoesNotRestart) {
    SoundManager* sm = Create();
    TakeAll(music);
    // Folder and extension differ, but the clip name is "BackgroundMusic" in both cases. Names are
    // what is compared, so this counts as the track already on the source.
    SoundManager::Sound sameName{audio.LoadClip("other/folder/BackgroundMusic.ogg")};
    sm->StopMusic();
    TakeAll(music);
    sm->PlayMusic(sameName, false);
    EXPECT_TRUE(TakeAll(music).empty()) << "even when stopped";
    EXPECT_EQ(sm->MusicState(), State::Stopped);

    SoundManager::Sound other{audio.LoadClip("sounds/Other.wav")};
    sm->PlayMusic(other, false);
    auto calls = TakeAll(music);
    // Clip and loop flag are set before `Play`, so the new track starts with the right settings.
    EXPECT_EQ(Ops(calls), (std::vector<std::string>{"SetClip", "SetLoop0", "Play"}));
    EXPECT_EQ(calls[0].clip, "Other");
    EXPECT_EQ(sm->MusicState(), State::Playing);
}

TEST_F(SoundManagerTest, PauseResumeStopFollowTheState) {
    SoundManager* sm = Create();
    TakeAll(music);
    struct Case {
        void (SoundManager::*op)();
        State before;
        std::vector<std::string> calls;
        State after;
    };
    // The rows form one chain on a single manager: the state after a row is the state before the
    // next, so rows cannot be reordered freely. Pause works only from Playing and resume only from
    // Paused, while stop reaches the backend even when already stopped.
    const std::vector<Case> cases = {
        {&SoundManager::ResumeMusic, State::Playing, {}, State::Playing},
        {&SoundManager::PauseMusic, State::Playing, {"Pause"}, State::Paused},
        {&SoundManager::PauseMusic, State::Paused, {}, State::Paused},
        {&SoundManager::ResumeMusic, State::Paused, {"Resume"}, State::Playing},
        {&SoundManager::StopMusic, State::Playing, {"Stop"}, State::Stopped},
        {&SoundManager::ResumeMusic, State::Stopped, {}, State::Stopped},
        {&SoundManager::PauseMusic, State::Stopped, {}, State::Stopped},
        {&SoundManager::StopMusic, State::Stopped, {"Stop"}, State::Stopped},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        ASSERT_EQ(sm->MusicState(), cases[i].before) << "case " << i;
        (sm->*cases[i].op)();
        EXPECT_EQ(Ops(TakeAll(music)), cases[i].calls) << "case " << i;
        EXPECT_EQ(sm->MusicState(), cases[i].after) << "case " << i;
    }
}

// `SetMute` acts on the music source, not on effects. Unmuting always restarts the track, so
// calling it on music that is already audible would be heard as a jump to the beginning.
TEST_F(SoundManagerTest, SetMuteRestartsOnlyWhenUnmuting) {
    SoundManager* sm = Create();
    TakeAll(music);
    sm->SetMute(true);
    EXPECT_EQ(Ops(TakeAll(music)), std::vector<std::string>{"SetMute1"});
    sm->SetMute(false);
    EXPECT_EQ(Ops(TakeAll(music)), (std::vector<std::string>{"SetMute0", "Play"}));
}

TEST_F(SoundManagerTest, MusicAlreadyLoadedAtCreationPlaysOnlyThroughUnmute) {
    engine::Node* node = scene->CreateNode("SoundManager");
    music = node->AddComponent<engine::AudioSource>();
    effects = node->AddComponent<engine::AudioSource>();
    music->SetClip(audio.LoadClip("sounds/BackgroundMusic.wav"));
    auto* sm = node->AddComponent<SoundManager>();
    sm->PlayingMusic.clip = audio.LoadClip("sounds/BackgroundMusic.wav");
    TakeAll(music);
    scene->FlushAwake();
    // The `Play` comes from the unmute, which finds a clip on the source. The request to start the
    // music then sees the same clip name and does nothing, so the state never leaves Stopped.
    EXPECT_EQ(Ops(TakeAll(music)), (std::vector<std::string>{"SetMute0", "Play"}));
    EXPECT_EQ(sm->MusicState(), State::Stopped);
    sm->ToggleMusic();  // off: nothing to pause, only muted
    EXPECT_EQ(Ops(TakeAll(music)), std::vector<std::string>{"SetMute1"});
}

TEST_F(SoundManagerTest, ClockSoundLoopsOnTheEffectsSource) {
    SoundManager* sm = Create();
    TakeAll(effects);
    sm->PlayClockSound(sm->button, true);
    auto calls = TakeAll(effects);
    // The clock sound is set as the source's clip and started with `Play`, not as a one-shot, and
    // it runs on the effects source so the music is undisturbed.
    EXPECT_EQ(Ops(calls), (std::vector<std::string>{"SetLoop1", "SetClip", "Play"}));
    EXPECT_EQ(calls[1].clip, "button");
    sm->StopClockSound();
    EXPECT_EQ(Ops(TakeAll(effects)), std::vector<std::string>{"Stop"});
    EXPECT_TRUE(TakeAll(music).empty());
}

TEST_F(SoundManagerTest, SetMixerFalseResetsTheMusicSourceRouting) {
    SoundManager* sm = Create();
    TakeAll(music);
    sm->SetMixer(true);
    // Compares the whole log with the cursor, so a call on either source would show.
    EXPECT_TRUE(audio.calls.size() == seen);
    sm->SetMixer(false);
    EXPECT_EQ(Ops(TakeAll(music)), std::vector<std::string>{"ResetRouting"});
}

// With no sources on its node the manager adds its own two, and they must be distinct or a clock
// sound would replace the music clip.
TEST_F(SoundManagerTest, MissingSourcesAreAddedAndALaterManagerTakesOver) {
    engine::Node* node = scene->CreateNode("Bare");
    auto* first = node->AddComponent<SoundManager>();
    scene->FlushAwake();
    EXPECT_EQ(node->GetComponents<engine::AudioSource>().size(), 2u);
    EXPECT_NE(first->AudioSource(), first->ClockAudioSource.Get());
    EXPECT_EQ(first->MusicState(), State::Playing) << "an absent clip plays nothing but the state moves";
    SoundManager* second = Create();
    EXPECT_EQ(SoundManager::Instance(), second);
    // The earlier manager is still alive but does not get its place back, and the lookup turns
    // null without waiting for a frame.
    second->Destroy();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
}

TEST(MulticastEvent, SubscribersMayLeaveWhileRaised) {
    QuillmoorGames::MulticastEvent<int> event;
    event.Raise(1);  // nobody listens: nothing happens
    std::vector<int> got;
    // Declared before the first handler, which captures it by reference: the token is only known
    // once the second subscription is made.
    int second = 0;
    int first = event.Subscribe([&](int v) {
        got.push_back(v);
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&](int v) { got.push_back(-v); });
    // An empty handler is refused with token 0; the final check also shows that it was not stored.
    EXPECT_EQ(event.Subscribe(nullptr), 0);
    event.Raise(2);
    event.Raise(3);
    // The first handler removes the second during `Raise(2)`, yet the second still gets that value
    // as -2. The removal takes effect from the next raise, which delivers only 3.
    EXPECT_EQ(got, (std::vector<int>{2, -2, 3}));
    event.Unsubscribe(first);
    // Removing a token twice is harmless. The first handler relies on this as well, since it
    // removes `second` again on `Raise(3)`.
    event.Unsubscribe(first);
    EXPECT_FALSE(event.HasSubscribers());
}
