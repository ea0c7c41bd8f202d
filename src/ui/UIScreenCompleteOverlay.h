#pragma once
// UIScreenCompleteOverlay: the level-completion overlay ("complete"), shown above the game screen by
// the game manager: category picture and name, the level number (not for a daily puzzle) and the
// hint-reward indicator, with confetti that bursts out every time it is shown (not with "Reduce
// motion"). After a daily puzzle and after the completion that finishes a category it also shows
// what was achieved (time, hints, and a daily's streak) with SHARE; its timing stays the game
// manager's, so SHARE can be pressed while it is in view (and later from the main screen and the
// stats panel).
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "ui/StatsRecorder.h"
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
    engine::Text* achievementText = nullptr;  // shown with SHARE for a daily or a finished category
    engine::Node* shareControl = nullptr;

    // data: a bool, true when the completed level granted the hint reward (anything else: false).
    void OnShowing(const std::any& data) override;
    // SHARE: the result the overlay shows, through the platform.
    void Share();
    // The achievement line: "Time 2:34 · 1 hint · 3 days in a row" for a daily, "20 levels · Time
    // 34:12 · 5 hints" for a category.
    static std::string AchievementLine(const StatsRecorder::Achievement& achievement);
};

}  // namespace QuillmoorGames::WordGame
