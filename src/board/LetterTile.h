#pragma once
// LetterTile: one letter tile, the component on every clone of the letter tile template. The letter
// board lays tiles out on its cells and traces words with them, the word grid flies found ones into
// their answer slots and shows hinted letters with them; all of them come from the game manager's
// shared pool. The tile knows its cell, its letter and whether it is selected or found, and switches
// between its normal and selected look.
#include <string>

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

  private:
    int tileIndex_ = 0;
    bool selected_ = false;
    bool found_ = false;
    char16_t letter_ = 0;
};

}  // namespace QuillmoorGames::WordGame
