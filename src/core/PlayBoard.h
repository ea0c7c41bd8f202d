#pragma once
// PlayBoard: what the game manager asks of the letter board. The board layer implements it
// (LetterBoard) and the scene builder hands it over, so the game core drives the board without
// linking it. Everything runs on the main thread.
#include <string>
#include <vector>

#include "core/BoardState.h"
#include "services/MulticastEvent.h"

namespace QuillmoorGames::WordGame {

// The board's tile: the core only passes tiles on (to the word grid) and asks for their cells.
class LetterTile;

class PlayBoard {
  public:
    // (word, tiles in selection order, every tile of the board now found). The tile list is the live
    // selection, cleared as soon as the event returns: use it before returning or copy it.
    using WordFoundEvent = MulticastEvent<const std::u16string&, const std::vector<LetterTile*>&, bool>;

    // Raised by the board for every newly found word; the game manager subscribes once.
    WordFoundEvent OnWordFound;

    // Once, after the game manager made its tile pool and before any Setup.
    virtual void Initialize() = 0;
    // Replaces the board with one for `boardState`.
    virtual void Setup(const BoardState& boardState) = 0;
    // Points out the board tile of letter `letterIndex` of word `wordIndex` (a spent hint).
    virtual void ShowHintedTile(int wordIndex, int letterIndex) = 0;
    // The cell (row x N + column) of one of this board's tiles; -1 for none.
    virtual int TileIndexOf(const LetterTile* tile) const = 0;

  protected:
    ~PlayBoard() = default;
};

}  // namespace QuillmoorGames::WordGame
