#pragma once
// PlayAreaFit: keeps the answer rows, the traced letters and the letter board of the game screen
// from overlapping, at every screen size. Big levels have many answer rows; the answer slots
// shrink first: the word grid is scaled down (and widened by as much, so more words share a row)
// just enough that its rows fit above the full-size board, down to `minSlotScale`, and is laid out
// again for that width. Only when that is not enough does the board shrink (about its bottom
// centre), either in its place or moved down into the gap under it, where it must be narrow
// enough to pass between the two tool buttons; whichever leaves it larger, never below
// `minScale`. Recomputed every frame from the level's words and the screen's height; it only
// writes when the result changes, and never re-lays the word grid while a found word flies.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace QuillmoorGames::WordGame {

class WordGrid;

class PlayAreaFit : public engine::Component {
  public:
    // Scene references, not owned. The rows hang `gridTop` below the top of this node's rectangle.
    engine::Node* answerRows = nullptr;    // height follows its rows
    engine::Node* letterBoard = nullptr;   // anchored at the bottom centre, pivot bottom centre
    engine::Node* selectedWord = nullptr;  // kept just above the board
    WordGrid* wordGrid = nullptr;          // its node (pivot top centre) is scaled for the slots
    float gridTop = 260;
    float gridWidth = 1000;
    float boardWidth = 960;
    float boardHeight = 960;
    float boardBottom = 170;    // gap under the board when there is room
    float compactBottom = 60;   // the gap under it when moved down
    float sideClearance = 400;  // half the room between the tool buttons beside a moved-down board
    float wordBand = 110;       // room kept for the traced letters between rows and board
    float wordGap = 52;         // centre of the traced letters above the board's top edge
    float minScale = 0.78f;     // below this the touch squares of neighbouring tiles would meet
    float minSlotScale = 0.6f;  // smallest answer slots, as a share of their designed size

    void Update() override;

    float BoardScale() const { return scale_; }
    float SlotScale() const { return slotScale_; }
    // Rows the word grid makes for `words` in a container `width` wide (its own packing rule).
    int RowsFor(const std::vector<std::u16string>& words, float width) const;

  private:
    void FitSlots();
    float scale_ = 1;
    float bottom_ = -1;
    float slotScale_ = 1;
};

}  // namespace QuillmoorGames::WordGame
