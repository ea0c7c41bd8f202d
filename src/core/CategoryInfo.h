#pragma once
// CategoryInfo: one category of levels, designer data from the scene. `name` forms the board ids of
// its levels; the other texts and pictures are only shown. Pictures are asset paths relative to the
// assets folder (empty: none).
#include <string>
#include <vector>

#include "core/LevelInfo.h"

namespace QuillmoorGames::WordGame {

struct CategoryInfo {
    std::string name;         // unique in the catalogue, never "DailyPuzzle"
    std::string displayName;  // shown to the player
    std::string description;  // not read by the game
    std::string icon;
    std::string item_bg;
    std::string icon_arrow;
    std::string cat_icon;
    std::vector<LevelInfo> levelInfos;  // play order; a level's index is its position, from 0
};

}  // namespace QuillmoorGames::WordGame
