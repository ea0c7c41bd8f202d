#pragma once
// SettingUI: the settings panel of the main screen — the sound-effects and music switches with their
// on/off pictures, and the privacy-policy link.
#include <string>

#include "engine/Component.h"
#include "engine/Image.h"

namespace QuillmoorGames::WordGame {

class SettingUI : public engine::Component {
  public:
    // Scene references, not owned; pictures are asset paths.
    engine::Image* Sound = nullptr;
    engine::Image* Music = nullptr;
    std::string SoundOn, SoundOff, MusicOn, MusicOff;
    // The privacy-policy page (a setting of the scene's links).
    std::string privacyUrl;

    // With isChange, flips the choice first; then draws the current picture.
    void SFXButtons(bool isChange);
    void MusicButtons(bool isChange);
    // Opens the privacy-policy page; no click sound.
    void Privacy();

    void Start() override;
};

}  // namespace QuillmoorGames::WordGame
