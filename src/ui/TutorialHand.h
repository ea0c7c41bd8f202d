#pragma once
// TutorialHand: the first-run lesson on the game screen. On the first level of the first category,
// while no word of it is found yet, a hand traces the level's first word over the tiles a few times
// (kRounds), and one line says "The words fill the whole board". Then the hand rests out of sight,
// so an idle first level costs no frames, and the line stays; a tap of the player's (a press that
// traced nothing, once released) or a new showing of the screen plays the rounds again. The first
// trace of the player's own ends the lesson for good: the preference "TutorialShown" remembers it (a
// preference, so the save file and its progress are not touched). Leaving the screen before that
// only pauses the lesson.
//
// The hand never catches input: the tiles under it stay traceable. Its path is a solution path of
// the board (LetterBoard::SolveRemaining), so what it shows is a way that works.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace QuillmoorGames::WordGame {

class LetterBoard;

class TutorialHand : public engine::Component {
  public:
    static constexpr const char* kPreferenceKey = "TutorialShown";
    static constexpr const char* kCaption = "The words fill the whole board";

    // --- set with the scene (not owned) ---
    LetterBoard* letterBoard = nullptr;
    engine::Node* hand = nullptr;     // the hand picture; its pivot is the fingertip
    engine::Text* caption = nullptr;  // the one line of text

    // Seconds of one round: press on the first tile, glide from tile to tile, lift, pause.
    static constexpr double kPressSeconds = 0.45;
    static constexpr double kStepSeconds = 0.38;
    static constexpr double kLiftSeconds = 0.55;
    static constexpr double kPauseSeconds = 0.5;
    // Rounds played before the hand rests until the next tap or showing.
    static constexpr int kRounds = 3;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The lesson is up: its line shows, and the hand while it plays its rounds.
    bool Showing() const { return showing_; }
    // The hand has played its rounds and waits out of sight for a tap.
    bool Resting() const { return resting_; }
    // The cells the hand traces this round (empty while hidden).
    const std::vector<int32_t>& Path() const { return path_; }

  private:
    bool Eligible() const;
    void Show();
    void Hide();
    void Animate(double t);
    void PlayRounds();

    bool showing_ = false;
    bool resting_ = false;
    long taps_ = 0;  // the scene's pointer releases when the rounds last started
    bool done_ = false;
    double startedAt_ = 0;
    std::vector<int32_t> path_;
    int selectionToken_ = 0;
};

}  // namespace QuillmoorGames::WordGame
