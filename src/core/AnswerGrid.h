#pragma once
// AnswerGrid: what the game manager asks of the word grid (the answer slots above the board). The
// board layer implements it (WordGrid) and the scene builder hands it over, so the game core drives
// the grid without linking it.
#include <string>
#include <vector>

#include "core/BoardState.h"
#include "services/Tween.h"

namespace QuillmoorGames::WordGame {

class LetterTile;

class AnswerGrid {
  public:
    // Once, after the letter board's Initialize.
    virtual void Initialize() = 0;
    // Lays out the answer rows for `boardState`.
    virtual void Setup(const BoardState& boardState) = 0;
    // Flies `letterTiles` into the slots of `word`; `onTweenFinished` runs once, when the first tile
    // lands (never for a word the grid does not hold).
    virtual void FoundWord(const std::u16string& word, const std::vector<LetterTile*>& letterTiles,
                           OnTweenFinished onTweenFinished) = 0;
    // Reveals the next hidden letter from nextHintIndex on; false, with -1 and -1, when none is left.
    virtual bool DisplayNextHint(int& nextHintIndex, int& wordIndex, int& letterIndex) = 0;

  protected:
    ~AnswerGrid() = default;
};

}  // namespace QuillmoorGames::WordGame
