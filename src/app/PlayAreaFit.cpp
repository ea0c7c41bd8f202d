/*
 * Fits the answer rows and then the letter board into the height of the game screen. The slot
 * scale is settled first, since the room left for the board is measured from the rows at that
 * scale. Each step remembers its last result and touches the nodes only when the new one differs.
 */
#include "app/PlayAreaFit.h"

#include <algorithm>
#include <cmath>

#include "board/WordGrid.h"
#include "core/GameManager.h"
#include "engine/Node.h"

namespace QuillmoorGames::WordGame {

// Packs greedily in the given order; a word is never split, so one wider than the row still takes
// a row.
int PlayAreaFit::RowsFor(const std::vector<std::u16string>& words, float width) const {
    if (!wordGrid || words.empty()) return 0;
    int rows = 1;
    float rowWidth = 0;
    bool first = true;
    for (const std::u16string& w : words) {
        const float letters = float(w.size());
        float need = wordGrid->tileSize * letters + wordGrid->spaceBetweenLetters * (letters - 1);
        if (!first) need += wordGrid->spaceBetweenWords;
        if (first || rowWidth + need <= width) {
            rowWidth += need;
        } else {
            ++rows;
            rowWidth = need;  // the grid counts the space before it too
        }
        first = false;
    }
    return rows;
}

void PlayAreaFit::FitSlots() {
    if (!wordGrid) return;
    GameManager* manager = GameManager::Exists() ? GameManager::Instance() : nullptr;
    const GameManager::BoardState* state = manager ? manager->ActiveBoardState() : nullptr;
    if (!state) return;
    // The room the rows may take above a full-size board in its place.
    const float room = GetNode()->Height() - gridTop - wordBand - boardBottom - boardHeight;
    // Stays at the floor when no step fits.
    float best = minSlotScale;
    for (float s = 1.0f; s >= minSlotScale - 1e-4f; s -= 0.025f) {
        // Scaling by s narrows the grid on screen too, so words are packed into a wider container:
        // at 0.8, 1000 becomes 1250.
        const int rows = RowsFor(state->words, gridWidth / s);
        const float height =
            (float(rows) * wordGrid->tileSize + float(std::max(rows - 1, 0)) * wordGrid->spaceBetweenRows) *
            s;
        if (height <= room) {
            best = s;
            break;
        }
    }
    if (std::fabs(best - slotScale_) < 1e-4f) return;
    // Laying the grid out again while a word flies would drop the flight.
    if (manager->AnimatingWord()) return;
    // Stored only past the flight check, so a postponed change is found again next frame.
    slotScale_ = best;
    engine::Node* grid = wordGrid->GetNode();
    grid->SetLocalScale({best, best, 1});
    grid->SetSize({gridWidth / best, grid->Height()});
    wordGrid->Setup(*state);
}

void PlayAreaFit::Update() {
    if (!answerRows || !letterBoard) return;
    FitSlots();
    const float height = GetNode()->Height();
    const float free = height - gridTop - answerRows->Height() * slotScale_ - wordBand;
    // In place, or moved down and narrow enough to pass between the tool buttons.
    const float inPlace = std::min(1.0f, (free - boardBottom) / boardHeight);
    const float movedDown =
        std::min({1.0f, (free - compactBottom) / boardHeight, sideClearance * 2 / boardWidth});
    // With the default sizes and 900 free, in place gives 730 / 960 = 0.76 and moved down 800 /
    // 960 = 0.83, so the board moves down; a tie keeps it in place.
    const bool down = movedDown > inPlace;
    const float bottom = down ? compactBottom : boardBottom;
    const float scale = std::max(minScale, down ? movedDown : inPlace);
    // bottom_ starts at -1, so the first pass writes even at full scale.
    if (std::fabs(scale - scale_) < 1e-4f && std::fabs(bottom - bottom_) < 0.01f) return;
    scale_ = scale;
    bottom_ = bottom;
    letterBoard->SetLocalScale({scale, scale, 1});
    letterBoard->SetAnchoredPosition({letterBoard->AnchoredPosition().x, bottom});
    if (selectedWord)
        selectedWord->SetAnchoredPosition(
            {selectedWord->AnchoredPosition().x, bottom + boardHeight * scale + wordGap});
}

}  // namespace QuillmoorGames::WordGame
