#pragma once
// BoardState: the play state of one board. It is what the letter board and the word grid are set up
// from, and what the save file stores for every started, unfinished board. A plain record, apart from
// the game manager so that the board and the save codec need nothing else of it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace QuillmoorGames::WordGame {

struct BoardState {
    enum class TileState : int32_t { NotUsed = 0, Found = 1, UsedButNotFound = 2 };

    std::string wordBoardId;            // as stored in field 1 of the board file
    int32_t wordBoardSize = 0;          // N
    std::vector<std::u16string> words;  // board-file order
    std::vector<bool> foundWords;       // one per word
    std::vector<TileState> tileStates;  // N x N, row-major: index = row * N + column
    std::vector<char16_t> tileLetters;  // N x N; U+0000 for a cell without a letter
    int32_t nextHintIndex = 0;          // word index where the next hint search starts
    // Letters revealed by hints, in the order revealed: (word index, letter index in the word).
    std::vector<std::pair<int32_t, int32_t>> hintLettersShown;

    bool operator==(const BoardState&) const = default;
};

}  // namespace QuillmoorGames::WordGame
