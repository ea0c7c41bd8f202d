#pragma once
// DailyPuzzleButton: the main screen's daily-puzzle button. Until GameManager::NextDailyPuzzleAt it
// is disabled and counts down (HH:MM:SS); from that moment on it shows its label and starts the
// daily puzzle when pressed. Follows the local clock frame by frame.
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Text.h"

namespace QuillmoorGames::WordGame {

class DailyPuzzleButton : public engine::Component {
  public:
    // Scene references, not owned.
    engine::Text* timeText = nullptr;
    engine::Text* NormalText = nullptr;
    // The button on this component's own object, looked up at start.
    engine::Button* button = nullptr;

    void Start() override;
    void Update() override { Refresh(); }

  private:
    void Refresh();
    void OnClicked();
};

}  // namespace QuillmoorGames::WordGame
