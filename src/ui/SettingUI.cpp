/*
 * Keeps the two switch pictures in step with the sound manager, which holds the real state; no
 * copy is stored here. Start calls both handlers with false, so they draw without flipping
 * anything.
 */
#include "ui/SettingUI.h"

#include "engine/Scene.h"
#include "services/SoundManager.h"

namespace QuillmoorGames::WordGame {

void SettingUI::Start() {
    SFXButtons(false);
    MusicButtons(false);
}

void SettingUI::SFXButtons(bool isChange) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // Flips before the state is read below, so the picture shows the new choice.
    if (isChange) sound->ToggleMute();
    if (Sound) Sound->picture = sound->IsMuted() ? SoundOff : SoundOn;
}

void SettingUI::MusicButtons(bool isChange) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (isChange) sound->ToggleMusic();
    if (Music) Music->picture = sound->IsMusicOff() ? MusicOff : MusicOn;
}

void SettingUI::Privacy() {
    if (!privacyUrl.empty()) GetScene().GetPlatform().OpenURL(privacyUrl);
}

}  // namespace QuillmoorGames::WordGame
