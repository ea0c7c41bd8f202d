#pragma once
// GridTile: one answer slot of the word grid, a plain record owned by the grid's map of words. The
// slot object comes from the grid's slot pool; the letter tile object is set only when the slot's
// letter was shown by DisplayLetter (a hint or a restored found word).
#include "engine/Node.h"

namespace QuillmoorGames::WordGame {

struct GridTile {
    engine::Node* gridTileObject = nullptr;    // the empty slot; pooled, not owned
    engine::Node* letterTileObject = nullptr;  // pooled letter tile placed here, or none
    bool displayed = false;                    // the letter is shown or on its way
    char16_t letter = 0;                       // the letter that belongs here
};

}  // namespace QuillmoorGames::WordGame
