#pragma once
// UIScreenMain: the main menu ("main") — overall progress ring, play/continue button, categories
// button, daily-puzzle button, settings panel, rate and more-games buttons, the stats panel's
// button, and SHARE for today's daily puzzle once it is solved.
#include <cstdint>
#include <string>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "ui/OneTurn.h"
#include "ui/ProgressRing.h"
#include "ui/UIScreen.h"

namespace QuillmoorGames::WordGame {

class UIScreenMain : public UIScreen {
  public:
    // Scene references, not owned.
    ProgressRing* progressRing = nullptr;
    engine::Text* continueBtnTopText = nullptr;     // "PLAY" or "CONTINUE"
    engine::Text* continueBtnBottomText = nullptr;  // scene content; never written here
    engine::Image* continueBtnImage = nullptr;      // cat_icon of the target category
    engine::Node* SettingPanel = nullptr;
    engine::Node* MoreGameBtn = nullptr;
    OneTurn* sparkleTurn = nullptr;    // the daily-puzzle badge, which flips once on each showing
    engine::Node* ShareBtn = nullptr;  // shown while today's daily puzzle is solved

    // Store links (settings of the scene's links section); the app id is appended.
    std::string iosReviewLinkPrefix = "itms-apps://itunes.apple.com/app/";
    std::string androidDetailsLinkPrefix = "market://details?id=";
    std::string webDetailsLinkPrefix = "https://play.google.com/store/apps/details?id=";

    // The level the play/continue button starts; set by OnShowing.
    std::string continueBtnCategory;
    int32_t continueBtnLevelIndex = 0;

    void OnShowing(const std::any& data) override;

    // Bound to the screen's controls.
    void OnCategoryButtonClicked();
    void OnContinueButtonClicked();
    void Rategame();
    void Moregame();
    void SettingBtn();
    void HideSetting();
    // SHARE: today's daily result through the platform.
    void ShareDaily();

  private:
    void UpdateProgress();
    void UpdateContinueTarget();
};

}  // namespace QuillmoorGames::WordGame
