/*
 * Shifts the cell and line containers once for each new board, after the game's state and the
 * letter board agree on its size. The last used row and column decide the shift, and the
 * remembered id and size stop the work being repeated each frame.
 */
#include "app/BoardShapeCentring.h"

#include "board/LetterBoard.h"
#include "core/GameManager.h"
#include "engine/Layout.h"
#include "engine/Node.h"

namespace QuillmoorGames::WordGame {

void BoardShapeCentring::Update() {
    if (!letterBoard || !cellContainer || !lineContainer || !GameManager::Exists()) return;
    const GameManager::BoardState* state = GameManager::Instance()->ActiveBoardState();
    const int n = letterBoard->CurrentBoardSize();
    // A mismatch means the two sides do not show the same board yet; nothing is remembered, so the
    // next frame tries again.
    if (!state || n <= 0 || state->wordBoardSize != n) return;
    if (state->wordBoardId == boardId_ && n == boardSize_) return;
    boardId_ = state->wordBoardId;
    boardSize_ = n;

    // The cells that hold a letter at some point of the level: every cell but the unused ones.
    int lastRow = -1, lastColumn = -1;
    for (int k = 0; k < n * n && k < int(state->tileStates.size()); ++k) {
        if (state->tileStates[size_t(k)] == GameManager::BoardState::TileState::NotUsed) continue;
        lastRow = std::max(lastRow, k / n);
        lastColumn = std::max(lastColumn, k % n);
    }
    float dx = 0, dy = 0;
    if (lastRow >= 0) {
        auto* grid = cellContainer->GetComponent<engine::GridLayoutGroup>();
        const float stepX = grid ? grid->cellSize.x + grid->spacing.x : 0;
        const float stepY = grid ? grid->cellSize.y + grid->spacing.y : 0;
        // With n = 5, a step of 100 and column 3 as the last used, one column is empty and the
        // letters move right by 50.
        dx = 0.5f * stepX * float(n - 1 - lastColumn);
        dy = -0.5f * stepY * float(n - 1 - lastRow);  // rows run downwards
    }
    cellContainer->SetAnchoredPosition({dx, dy});
    lineContainer->SetAnchoredPosition({dx, dy});
}

}  // namespace QuillmoorGames::WordGame
