#pragma once
// LetterBoard: the square grid of letter tiles the player traces words on. Setup lays out N x N cell
// placeholders and puts a pooled letter tile on every cell that still holds an unfound letter; drags
// over the board extend the selection one touching tile at a time, redraw the selection line through
// the selected cells and report the selected letters; on release the letters are tested against the
// board's words and a newly found word is reported to whoever subscribed (the game manager).
//
// A listed word counts whichever tiles spell it, except when the chain would leave tiles that can no
// longer be split into the remaining words: such a trace is refused like a wrong word (same sounds),
// its tiles flash, and OnTraceRefused tells the game screen to say so. A trace that spells no word
// shakes its tiles.
//
// Tiles come from GameManager's LetterTilePool and go back to it in Reset; line pieces come from the
// board's own pool. Everything runs on the main thread, in event order.
#include <memory>
#include <string>
#include <vector>

#include "core/BoardSolver.h"
#include "core/BoardState.h"
#include "core/PlayBoard.h"
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "services/MulticastEvent.h"
#include "services/ObjectPool.h"

namespace engine {
class Canvas;
class GridLayoutGroup;
class Node;
}  // namespace engine

namespace QuillmoorGames::WordGame {

class LetterTile;

// The game manager drives it as its PlayBoard (OnWordFound and WordFoundEvent come from there).
class LetterBoard : public engine::Component, public engine::IDragHandler, public PlayBoard {
  public:
    // The selected letters after every added tile, and "" after every release.
    using SelectedWordChangedEvent = MulticastEvent<const std::u16string&>;
    // A listed, unfound word whose traced chain would have made the level impossible; raised after the
    // release's OnSelectedWordChanged("").
    using TraceRefusedEvent = MulticastEvent<const std::u16string&>;

    // --- set with the scene (not owned; they live in the scene) ---
    engine::Canvas* uiCanvas = nullptr;  // its scale factor turns canvas units into screen pixels
    engine::GridLayoutGroup* letterTileContainer = nullptr;
    float tileTouchOffset = 1.0f;  // side of a tile's touch square, fraction of the cell side
    float tileSpacing = 0;         // gap between cells, canvas units, both axes
    bool enableLine = true;
    NodeTemplate lineSegmentPrefab;         // one straight piece; its height is the line's thickness
    NodeTemplate lineEndPrefab;             // the cap on the last selected tile
    engine::Node* lineContainer = nullptr;  // shares the cell container's coordinate frame

    // Comfort settings (both off: the plain behaviour). With dragBackToUndo, moving back onto the tile
    // before the last one takes the last one off the selection. With reduceMotion, a trace that
    // spells nothing does not shake and a refused one flashes without its wobble.
    bool dragBackToUndo = false;
    bool reduceMotion = false;

    SelectedWordChangedEvent OnSelectedWordChanged;
    TraceRefusedEvent OnTraceRefused;

    // Once, after the game manager made its tile pool and before any Setup: the line pool (5 pieces
    // under lineContainer) and the hidden cap.
    void Initialize() override;
    // Replaces the board with one for `boardState` (Reset first). Indexes missing from short tile
    // arrays count as empty cells.
    void Setup(const BoardState& boardState) override;
    // Takes the board down: tiles back to the pool (also those that flew into the word grid) under
    // this board's object, placeholders destroyed, word lists cleared.
    void Reset();

    // Drag input of the board's own area.
    // A drag is recognised only once the finger has moved past the threshold, and a quick first
    // move can already be over the next tile: the tile under the press comes first, so the path
    // starts where the finger went down.
    void OnBeginDrag(const engine::PointerEventData& e) override {
        UpdateSelectedTiles(e.pressPosition);
        UpdateSelectedTiles(e.position);
    }
    void OnDrag(const engine::PointerEventData& e) override { UpdateSelectedTiles(e.position); }
    void OnEndDrag(const engine::PointerEventData& e) override { TrySelectWord(); }

    // The selection step for a pointer position in screen pixels.
    void UpdateSelectedTiles(engine::Vec2 position);
    // The tile whose touch square holds the screen position, or none.
    LetterTile* TileAt(engine::Vec2 position) const;
    // Adds `tile` to the selection when it may extend it (not found, not selected, touching the last
    // tile); false otherwise. Taps and keys select with it.
    bool SelectTile(LetterTile* tile);
    // Takes the last tile off the selection (its DeSelectLetter sound, the line and the selected
    // letters follow); nothing when the selection is empty.
    void RemoveLastSelected();
    // Drops the whole selection without testing it: tiles deselected, one DeSelectLetter sound,
    // OnSelectedWordChanged(""). Nothing when the selection is empty.
    void ClearSelection();
    // Whether the tile on cell `tileIndex` may extend the selection (a neighbour of the last tile).
    bool CheckCanSelectTile(int tileIndex) const;
    void AddSelectedLetter(LetterTile* tile);
    // The release step: tests the selected letters, deselects every tile, clears the selection.
    void TrySelectWord();
    void FoundWord(const std::u16string& word, const std::vector<LetterTile*>& letterTilesForWord);
    // True when every tile on the board is found (also for a board without tiles).
    bool FoundAllWords() const;
    // Redraws the selection line from the selection.
    void UpdateLine();

    // Whether taking `word` through `chain` leaves the other unfound words a way to fill the tiles that
    // remain. Only a proven dead end counts as false: an undecided search accepts the chain.
    bool LeavesBoardSolvable(const std::u16string& word, const std::vector<LetterTile*>& chain) const;
    // The unfound words (board order, as listed) and a chain of cells for each that together use every
    // tile left; false (both lists empty) when the tiles cannot be split so.
    bool SolveRemaining(std::vector<std::u16string>& words, std::vector<std::vector<int32_t>>& paths) const;
    // Pulses the board tile that letter `letterIndex` of word `wordIndex` takes on a solution path (or,
    // without one, the first free tile with that letter). Nothing for a found word or a bad index.
    void ShowHintedTile(int wordIndex, int letterIndex) override;
    // The tile's cell, -1 for none.
    int TileIndexOf(const LetterTile* tile) const override;

    // --- run-time state, read by tests and the game screen ---
    const std::vector<LetterTile*>& LetterTiles() const { return letterTiles; }
    const std::vector<LetterTile*>& SelectedLetterTiles() const { return selectedLetterTiles; }
    const std::vector<engine::Node*>& GridCellObjects() const { return gridCellObjects; }
    const std::vector<std::u16string>& CurrentWords() const { return currentWords; }
    const std::vector<std::u16string>& FoundWords() const { return foundWords; }
    int CurrentBoardSize() const { return currentBoardSize; }
    float CurrentTileSize() const { return currentTileSize; }
    const std::u16string& SelectedWord() const { return selectedWord; }
    ObjectPool* LineSegmentPool() const { return lineSegmentPool.get(); }
    engine::Node* LineEnd() const { return lineEnd; }

  private:
    float CanvasScaleFactor() const;
    // The point of a selected tile for the line: its cell placeholder's position in the cell container.
    static engine::Vec2 LinePoint(const LetterTile* tile);

    std::vector<LetterTile*> letterTiles;  // N x N, index = row x N + column; none for an empty cell
    std::vector<LetterTile*> selectedLetterTiles;
    std::unique_ptr<ObjectPool> lineSegmentPool;
    engine::Node* lineEnd = nullptr;
    std::vector<std::u16string> currentWords;
    std::vector<std::u16string> foundWords;
    int currentBoardSize = 0;
    float currentTileSize = 0;
    std::u16string selectedWord;
    std::vector<engine::Node*> gridCellObjects;
    mutable BoardSolver solver_;  // scratch buffers only
};

}  // namespace QuillmoorGames::WordGame
