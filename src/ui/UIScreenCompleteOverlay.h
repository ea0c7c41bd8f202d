#pragma once
// UIScreenCompleteOverlay: the level-completion overlay ("complete"), shown above the game screen by
// the game manager: category picture and name, the level number (not for a daily puzzle) and the
// hint-reward indicator, with confetti that bursts out every time it is shown.
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "ui/UIScreen.h"

namespace QuillmoorGames::WordGame {

class ConfettiBurst;

class UIScreenCompleteOverlay : public UIScreen {
  public:
    // Scene references, not owned.
    engine::Image* categoryIconImage = nullptr;
    engine::Text* categoryNameText = nullptr;
    engine::Text* categoryLevelText = nullptr;
    engine::Node* plusOneHintText = nullptr;
    ConfettiBurst* confetti = nullptr;

    // data: a bool, true when the completed level granted the hint reward (anything else: false).
    void OnShowing(const std::any& data) override;
};

}  // namespace QuillmoorGames::WordGame
