#pragma once
// UIScreenGame: the frame around the letter board and word grid ("game") — category name, level
// number (or the daily-puzzle note), the hint count on the hint control and the letters being
// traced. Its back control returns to the category's level list, or to the main menu after a daily
// puzzle, but not while a found word is still flying into the word grid.
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UIScreen.h"

namespace QuillmoorGames::WordGame {

class LetterBoard;

class UIScreenGame : public UIScreen {
  public:
    // Scene references, not owned.
    engine::Text* categoryText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Text* hintBtnText = nullptr;
    engine::Text* selectedWordText = nullptr;
    LetterBoard* letterBoard = nullptr;

    void Initialize() override;
    // data is not used.
    void OnShowing(const std::any& data) override;
    // The hint count follows the game manager every frame, also while the screen is parked.
    void Update() override;

    // Bound to the back control and the watch-video control.
    void OnBackClicked();
    void WatchVideo();

    void OnDestroy() override;

  private:
    void RefreshHintCount();
    int selectionToken_ = 0;
};

}  // namespace QuillmoorGames::WordGame
