#pragma once
// WordGrid: the answer area above the letter board. For every word of the board it shows a run of
// empty answer slots, the words packed into rows that wrap at the area's width. Found words' tiles fly
// into their slots (four 400 ms tweens per tile); hints and restored found words put a letter tile
// straight into a slot. The game manager initialises it once, sets it up for every board, forwards
// found words and asks it for hints.
//
// Slots come from the grid's own pool, letter tiles from GameManager's LetterTilePool; rows, spacers and
// letter containers are created per board and destroyed by Reset.
//
// A found tile stays in the flying layer after it lands, but it keeps following its slot: when the
// screen changes size (a rotation, a resized window) the rows move, and every frame puts each found
// tile back on its slot (and retargets a flight under way), so found letters never drift from their
// answers. Laying the rows out again for the same board keeps the found tiles on the new slots.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/GridTile.h"
#include "core/AnswerGrid.h"
#include "core/BoardState.h"
#include "engine/Component.h"
#include "services/ObjectPool.h"
#include "services/Tween.h"

namespace QuillmoorGames::WordGame {

class LetterTile;

// The game manager drives it as its AnswerGrid.
class WordGrid : public engine::Component, public AnswerGrid {
  public:
    // --- set with the scene (not owned) ---
    NodeTemplate tilePrefab;                     // one empty answer slot
    engine::Node* tileContainer = nullptr;       // holds the rows
    engine::Node* animationContainer = nullptr;  // found tiles fly in, and stay in, this layer
    float tileSize = 80;                         // side of a slot, canvas units
    float spaceBetweenLetters = 8;               // between two slots of a word, and row items
    float spaceBetweenWords = 40;                // width of the spacer between two words
    float spaceBetweenRows = 12;
    // Letters in the slots, as a multiple of the board tile's letter size: an answer slot is much
    // smaller than a board tile, so its letter fills more of it to stay readable.
    float letterScale = 1.55f;

    static constexpr float kFlightMilliseconds = 400;

    // Once, after the letter board's Initialize: the slot pool (25 slots under this object) and the
    // answer area's vertical layout.
    void Initialize() override;
    // Lays out the answer rows for `boardState` (Reset first), then shows the letters of found words
    // and of every hinted pair.
    void Setup(const BoardState& boardState) override;
    // Flies `letterTiles` (in letter order) into the slots of `word`; `onTweenFinished` runs once, when
    // the first tile lands. For a word the grid does not hold: logs an error, hides the tiles and never
    // calls `onTweenFinished`.
    void FoundWord(const std::u16string& word, const std::vector<LetterTile*>& letterTiles,
                   OnTweenFinished onTweenFinished) override;
    // Reveals the leftmost hidden letter of the next word (from nextHintIndex on) that has one; updates
    // nextHintIndex and reports the word and letter. False, with -1 and -1, when nothing is hidden.
    bool DisplayNextHint(int& nextHintIndex, int& wordIndex, int& letterIndex) override;
    // Sets letterScale and applies it to every letter already in (or flying to) a slot.
    void SetLetterScale(float scale);
    // Takes the answer area down: slots and placed letter tiles hidden (back in their pools) under this
    // object, rows destroyed, lists cleared.
    void Reset();
    // Keeps every found tile in the flying layer on its slot (and a flight's end on it).
    void Update() override;

    // --- steps, public for the scene builder and tests ---
    void DisplayLetter(GridTile& gridTile);
    void TransitionAnimateOver(engine::Node* letterTile, engine::Node* target,
                               OnTweenFinished onTweenFinished);
    void SetupTileContainer();
    void AddTileLayoutElement(engine::Node* object) const;
    engine::Node* CreateNewTileRow();

    // --- run-time state ---
    const std::vector<std::u16string>& CurrentWords() const { return currentWords; }
    const std::map<std::u16string, std::vector<GridTile>>& AllGridTiles() const { return allGridTiles; }
    std::vector<GridTile>* GridTilesOf(const std::u16string& word);
    const std::vector<engine::Node*>& RowObjects() const { return rowObjects; }
    ObjectPool* TilePool() const { return tilePool.get(); }

  private:
    std::unique_ptr<ObjectPool> tilePool;
    std::vector<std::u16string> currentWords;
    std::map<std::u16string, std::vector<GridTile>> allGridTiles;
    std::vector<engine::Node*> rowObjects;

    // A found tile in the flying layer and the letter of the word it belongs to. The letter board
    // owns the tile: once it takes the tile back (another board) the entry is dropped.
    struct FoundTile {
        engine::NodeRef tile;
        std::u16string word;
        size_t letter = 0;
    };
    std::vector<FoundTile> foundTiles_;
    engine::Node* TargetOf(const FoundTile& found);
    bool InFlyingLayer(const FoundTile& found) const;
    engine::Vec3 LandingScale(engine::Node* tile, engine::Node* target) const;
};

}  // namespace QuillmoorGames::WordGame
