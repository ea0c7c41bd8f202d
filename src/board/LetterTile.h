#pragma once
// LetterTile: one letter tile, the component on every clone of the letter tile template. The letter
// board lays tiles out on its cells and traces words with them, the word grid flies found ones into
// their answer slots and shows hinted letters with them; all of them come from the game manager's
// shared pool. The tile knows its cell, its letter and whether it is selected or found, and switches
// between its normal and selected look. It also plays its own short feedback effects (a shake, a
// flash, a pulse, a pop), timed on the tween clock and always ending in the tile's resting look. The
// effects move and scale the tile's parts, never the tile's own object, so its place, its size and
// its hit square stay what the board and the word grid set.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace QuillmoorGames::WordGame {

class LetterTile : public engine::Component {
  public:
    // --- set by the tile template (not owned; they live in the tile's own tree) ---
    engine::Image* backgroundImage = nullptr;
    engine::Text* letterText = nullptr;
    engine::Color backgroundNormalColor;
    engine::Color backgroundSelectedColor;
    engine::Color letterNormalColor;
    engine::Color letterSelectedColor;
    std::string normalSprite;    // picture path; empty draws the background image's shape
    std::string selectedSprite;  // picture path; empty draws the background image's shape
    // The tint a refused trace flashes to: a warm red that reads as "not like this".
    engine::Color flashColor{0.97f, 0.57f, 0.52f, 1};

    // Effect lengths, milliseconds.
    static constexpr double kShakeMs = 360;
    static constexpr double kFlashMs = 520;
    static constexpr double kPulseMs = 650;
    static constexpr double kPopMs = 320;

    engine::Text* LetterText() const { return letterText; }

    // The cell index (row x N + column) the tile stands on.
    int TileIndex() const { return tileIndex_; }
    void SetTileIndex(int index) { tileIndex_ = index; }
    // Part of the current selection; changed through SetSelected.
    bool Selected() const { return selected_; }
    // Belongs to a word found on the current board.
    bool Found() const { return found_; }
    void SetFound(bool found) { found_ = found; }
    char16_t Letter() const { return letter_; }
    // Stores the letter only; callers show it with ShowLetter.
    void SetLetter(char16_t letter) { letter_ = letter; }
    // Shows a character as the tile's text (UTF-8; a lone surrogate shows U+FFFD).
    void ShowLetter(char16_t letter);

    // Stores the flag and switches picture, background tint and letter colour. Selecting plays the
    // SelectLetter sound; deselecting is silent.
    void SetSelected(bool selected);

    // --- feedback effects; a new one replaces a running one, selecting the tile ends it ---
    void Shake();  // a quick sideways wobble that dies away (a trace that spells no word)
    // Flashes to flashColor twice, with a small wobble unless `wobble` is off (a word traced the
    // wrong way; reduced motion keeps the colour only).
    void Flash(bool wobble = true);
    void Pulse();  // swells once and settles (the tile a hint points at)
    void Pop();    // grows from nothing with a little overshoot (a letter a hint puts in its slot)
    // The letter's size as a multiple of the template's (answer slots show it larger than the board
    // does, so it stays readable in small slots); 1 on the board.
    void SetLetterScale(float scale);
    float LetterScale() const { return letterScale_; }
    // Puts the tile back in its resting place, size and look at once.
    void StopEffects();
    bool EffectRunning() const { return effect_ != Effect::None; }

    void Update() override;

  private:
    enum class Effect { None, Shake, Flash, Pulse, Pop };
    void StartEffect(Effect effect);
    void ApplyLook();

    int tileIndex_ = 0;
    bool selected_ = false;
    bool found_ = false;
    char16_t letter_ = 0;

    Effect effect_ = Effect::None;
    bool wobble_ = true;
    double effectStartMs_ = 0;
    float letterScale_ = 1;
    float templateFontSize_ = 0;  // the letter's size as the template made it; 0 until first scaled
    struct Rest {
        engine::Node* part;
        engine::Vec2 position;  // anchored position and local scale when the effect started
        engine::Vec3 scale;
    };
    std::vector<Rest> rest_;
};

}  // namespace QuillmoorGames::WordGame
