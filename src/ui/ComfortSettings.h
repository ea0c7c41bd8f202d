#pragma once
// ComfortSettings: the four comfort switches of the settings panel and what each changes. The
// choices live in the preference store as integers (1 on; missing or anything else off), and off is
// always the game's plain behaviour:
//   "TapLetters"      tapping tiles one at a time builds the selection (TapLetters)
//   "DragBackToUndo"  moving back onto the tile before the last one takes the last one off
//   "LargerText"      captions and the letters in the answer slots one step bigger (a caption keeps
//                     to its rectangle, shrinking back where the bigger size does not fit)
//   "ReduceMotion"    no shakes and no confetti, and shorter slides between screens
// It applies them at start and on every change; captions made later (pooled list rows) take the
// larger size on the next check, twice a second, while the choice is on.
#include <array>
#include <string>

#include "engine/Image.h"
#include "engine/Node.h"
#include "services/SingletonComponent.h"

namespace QuillmoorGames::WordGame {

class LetterBoard;
class UIScreenController;
class WordGrid;

class ComfortSettings : public SingletonComponent<ComfortSettings> {
  public:
    enum class Option { TapLetters, DragBackToUndo, LargerText, ReduceMotion };
    static constexpr std::array<Option, 4> kOptions{Option::TapLetters, Option::DragBackToUndo,
                                                    Option::LargerText, Option::ReduceMotion};
    // The preference key and the switch's caption of each choice.
    static const char* Key(Option option);
    static const char* Caption(Option option);
    // The choice in the current scene's preference store (off without a scene).
    static bool IsOn(Option option);

    // --- set by the scene builder (not owned) ---
    engine::Node* textRoot = nullptr;  // captions under it follow "LargerText"
    LetterBoard* letterBoard = nullptr;
    WordGrid* wordGrid = nullptr;
    UIScreenController* controller = nullptr;
    float slideMilliseconds = 380;    // the slides' plain length
    float reducedSlideShare = 0.45f;  // their share of it with "ReduceMotion"
    float largerTextScale = 1.2f;     // one step bigger
    float captionMaxSize = 60;        // texts up to this size (canvas units) are captions
    float slotLetterScale = 1.55f;    // WordGrid::letterScale, plain and larger
    float largerSlotLetterScale = 1.75f;
    // Each switch's look: its track (tinted) and its knob (moved to the right when on).
    struct Switch {
        engine::Image* track = nullptr;
        engine::Node* knob = nullptr;
        float knobTravel = 0;  // anchored x of the knob when on; minus that when off
    };
    std::array<Switch, 4> switches;
    engine::Color onColour{0.239f, 0.549f, 0.329f, 1};
    engine::Color offColour{0.2f, 0.255f, 0.361f, 0.6f};

    // Flips the choice, stores it and applies it (the switches play no sound, like sound and music).
    void Toggle(Option option);

    void Start() override;
    void Update() override;

  private:
    void Apply();
    void ApplyTextSizes(engine::Node* node, float scale) const;
    float checkIn_ = 0;  // seconds to the next look for new captions
};

}  // namespace QuillmoorGames::WordGame
