#pragma once
// LevelInfo: one level of the catalogue as the designer authored it. The running game only counts
// these entries; a level's real words come from its board file. `words` is the board tool's input.
// A daily puzzle also has a theme, which the game screen shows as the puzzle's clue.
#include <string>
#include <vector>

namespace QuillmoorGames::WordGame {

struct LevelInfo {
    std::vector<std::string> words;  // UTF-8, as authored
    std::string
        theme;  // a daily puzzle's clue, UTF-8, at most kMaxThemeCharacters; empty for category levels

    static constexpr size_t kMaxThemeCharacters = 80;

    bool operator==(const LevelInfo&) const = default;
};

}  // namespace QuillmoorGames::WordGame
