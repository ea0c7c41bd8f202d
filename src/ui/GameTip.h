#pragma once
// GameTip: an explanation the game screen gives once per player, in a card over the top of the
// board that catches no input: the first "ANOTHER PATH" a player meets is explained in one line. A
// preference remembers that it was shown (the save file is not touched). The card fades in, stays
// `seconds` of game time and fades out.
#include <string>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace QuillmoorGames::WordGame {

class LetterBoard;

class GameTip : public engine::Component {
  public:
    static constexpr const char* kAnotherPathText =
        "Right word \xE2\x80\x94 but those tiles would leave others unusable. Try another path.";
    static constexpr const char* kAnotherPathShownKey = "AnotherPathExplained";

    // --- set by the scene builder (not owned) ---
    LetterBoard* letterBoard = nullptr;
    engine::Node* panel = nullptr;  // active while the tip shows
    engine::Image* background = nullptr;
    engine::Text* text = nullptr;
    float seconds = 6;
    float fadeSeconds = 0.3f;
    int lineLength = 42;  // characters a line of the card holds at its text size

    // The tip shown now ("" when none), as one line.
    const std::string& Shown() const { return shown_; }
    bool IsShowing() const { return panel && panel->ActiveSelf(); }
    // Shows `tip`, broken into lines of about lineLength characters.
    void Show(const std::string& tip);
    void Hide();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetAlpha(float alpha);
    std::string shown_;
    float shownFor_ = 0;
    float backgroundAlpha_ = 1, textAlpha_ = 1;
    int refusedToken_ = 0;
};

}  // namespace QuillmoorGames::WordGame
