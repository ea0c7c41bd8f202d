#include "app/PlayAreaFit.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace QuillmoorGames::WordGame {

void PlayAreaFit::Update() {
    if (!answerRows || !letterBoard) return;
    const float height = GetNode()->Height();
    const float free = height - gridTop - answerRows->Height() - wordBand;
    // In place, or moved down and narrow enough to pass between the tool buttons.
    const float inPlace = std::min(1.0f, (free - boardBottom) / boardHeight);
    const float movedDown =
        std::min({1.0f, (free - compactBottom) / boardHeight, sideClearance * 2 / boardWidth});
    const bool down = movedDown > inPlace;
    const float bottom = down ? compactBottom : boardBottom;
    const float scale = std::max(minScale, down ? movedDown : inPlace);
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
