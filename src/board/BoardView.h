#pragma once
// BoardView: the board-play part of the game screen, built by BuildBoardArea for the game's scene
// builder and for tests. It holds the answer area (word grid) at the top, the letter board at the
// bottom, and the layer that found tiles fly in over both; plus the recipes of the pooled pieces.
#include "board/BoardSettings.h"
#include "services/ObjectPool.h"

namespace engine {
class Node;
}

namespace QuillmoorGames::WordGame {

class LetterBoard;
class WordGrid;

struct BoardView {
    engine::Node* root = nullptr;                 // "board_area", stretched over the parent
    WordGrid* wordGrid = nullptr;                 // on "word_grid"
    engine::Node* tileContainer = nullptr;        // the answer rows
    engine::Node* animationContainer = nullptr;   // over everything else of the area
    LetterBoard* letterBoard = nullptr;           // on "letter_board", which catches the drags
    engine::Node* letterTileContainer = nullptr;  // the N x N cells
    engine::Node* lineContainer = nullptr;        // over the cells, in the same frame
    NodeTemplate letterTilePrefab;                // for GameManager::letterTilePrefab
};

// Builds the area under `parent` (a node of a canvas) and fills in every scene field of the letter
// board and the word grid. Neither is initialised: the game manager does that at its creation. The
// nodes belong to the scene.
BoardView BuildBoardArea(engine::Node* parent, const BoardSettings& settings);

// The recipes, each building a fresh tree under the parent it is given and returning its root.
NodeTemplate MakeLetterTileTemplate(const BoardSettings& settings);  // a node with a LetterTile
NodeTemplate MakeAnswerSlotTemplate(const BoardSettings& settings);
NodeTemplate MakeLineSegmentTemplate(const BoardSettings& settings);
NodeTemplate MakeLineEndTemplate(const BoardSettings& settings);

}  // namespace QuillmoorGames::WordGame
