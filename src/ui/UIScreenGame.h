#pragma once
// UIScreenGame: the frame around the letter board and word grid ("game") — category name, level
// number (or the daily-puzzle note), the hint count on the hint control and the letters being
// traced. Its back control returns to the category's level list, or to the main menu after a daily
// puzzle, but not while a found word is still flying into the word grid. When the letter board refuses
// a listed word traced along a path that would make the level impossible, the traced-letters text
// reads "ANOTHER PATH" for a moment.
//
// Under the header a clue line says what the words are about: a daily puzzle's theme, or a
// category's description. The hint control with no hints left opens the hints popup, and the
// video control says when there is no video to watch (RewardedVideoOffer), so neither is silent.
#include <string>

#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UIScreen.h"

namespace QuillmoorGames::WordGame {

class GameManager;
class LetterBoard;
class Popup;

class UIScreenGame : public UIScreen {
  public:
    // Scene references, not owned.
    engine::Text* categoryText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Text* hintBtnText = nullptr;
    engine::Text* selectedWordText = nullptr;
    engine::Text* clueText = nullptr;  // the daily theme or the category's description
    LetterBoard* letterBoard = nullptr;
    Popup* hintsPopup = nullptr;

    void Initialize() override;
    // data is not used.
    void OnShowing(const std::any& data) override;
    // The hint count follows the game manager every frame, also while the screen is parked.
    void Update() override;

    // Bound to the back control and the watch-video control.
    void OnBackClicked();
    void WatchVideo();
    // Bound to the hint control: spends a hint, or with none left opens the hints popup.
    void OnHintClicked();
    // The clue for the active level: "Theme: " and the daily puzzle's theme, or the category's
    // description; "" when there is none.
    static std::string ClueFor(GameManager& gm);

    void OnDestroy() override;

    static constexpr const char* kAnotherPathText = "ANOTHER PATH";
    static constexpr double kAnotherPathSeconds = 1.2;  // game time the note stays
    static constexpr int kClueLine = 44;  // characters the clue's line holds; longer ones take two

  private:
    void RefreshHintCount();
    int selectionToken_ = 0;
    int refusedToken_ = 0;
    double noteUntil_ = -1;  // game time at which "ANOTHER PATH" gives way; -1 when not shown
};

}  // namespace QuillmoorGames::WordGame
