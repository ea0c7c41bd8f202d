#pragma once
// UIScreenGame: the frame around the letter board and word grid ("game") — category name, level
// number (or the daily-puzzle note), the hint count on the hint control and the letters being
// traced. Its back control returns to the category's level list, or to the main menu after a daily
// puzzle, but not while a found word is still flying into the word grid. When the letter board refuses
// a listed word traced along a path that would make the level impossible, the traced-letters text
// reads "ANOTHER PATH" for a moment.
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

    static constexpr const char* kAnotherPathText = "ANOTHER PATH";
    static constexpr double kAnotherPathSeconds = 1.2;  // game time the note stays

  private:
    void RefreshHintCount();
    int selectionToken_ = 0;
    int refusedToken_ = 0;
    double noteUntil_ = -1;  // game time at which "ANOTHER PATH" gives way; -1 when not shown
};

}  // namespace QuillmoorGames::WordGame
