#include <algorithm>

#include "core/BoardSolver.h"
#include "core/GameManager.h"
#include "core/WordBoard.h"
#include "engine/Log.h"

// The play state of a board in the game manager: made fresh from a board file, matched against one,
// judged stuck, and handed to the letter board and the word grid.

namespace QuillmoorGames::WordGame {

// The board cannot be finished when its tiles left no longer split into its unfound words. Only a
// proven dead end counts; an undecided search leaves the board alone.
bool GameManager::IsBoardStateStuck(const BoardState& state, bool asRestarted) {
    const int32_t n = state.wordBoardSize;
    if (n <= 0 || state.tileStates.size() != size_t(n) * size_t(n) ||
        state.tileLetters.size() != state.tileStates.size())
        return false;
    std::vector<char16_t> letters(state.tileStates.size(), u'\0');
    for (size_t i = 0; i < letters.size(); ++i) {
        const bool free = state.tileStates[i] == TileState::UsedButNotFound ||
                          (asRestarted && state.tileStates[i] == TileState::Found);
        if (free) letters[i] = state.tileLetters[i];
    }
    std::vector<std::u16string> words;
    for (size_t i = 0; i < state.words.size(); ++i)
        if (asRestarted || i >= state.foundWords.size() || !state.foundWords[i])
            words.push_back(state.words[i]);
    BoardSolver solver;
    return solver.Solve(n, letters, words) == BoardSolver::Result::Impossible;
}

std::shared_ptr<GameManager::BoardState> GameManager::CreateNewBoardState(const WordBoard& board) {
    auto state = std::make_shared<BoardState>();
    state->wordBoardId = board.id;
    state->wordBoardSize = board.size;
    state->words = board.words;
    state->nextHintIndex = 0;
    state->foundWords.assign(board.words.size(), false);
    state->tileLetters.reserve(board.wordTiles.size());
    state->tileStates.reserve(board.wordTiles.size());
    for (const WordBoard::WordTile& tile : board.wordTiles) {
        state->tileLetters.push_back(tile.hasLetter ? tile.letter : u'\0');
        state->tileStates.push_back(tile.hasLetter ? TileState::UsedButNotFound : TileState::NotUsed);
    }
    return state;
}

bool GameManager::MatchesBoard(const BoardState& state, const WordBoard& board) {
    if (state.wordBoardId != board.id || state.wordBoardSize != board.size || state.words != board.words ||
        state.tileLetters.size() != board.wordTiles.size() ||
        state.tileStates.size() != board.wordTiles.size())
        return false;
    for (size_t i = 0; i < board.wordTiles.size(); ++i) {
        const WordBoard::WordTile& tile = board.wordTiles[i];
        if (state.tileLetters[i] != (tile.hasLetter ? tile.letter : u'\0')) return false;
        if ((state.tileStates[i] == TileState::NotUsed) == tile.hasLetter) return false;
    }
    return true;
}

void GameManager::SetupActiveBoard() {
    if (!activeBoardState_) {
        engine::Log::Error("[GameManager] No activeBoardState when SetupActiveBoard was called.");
        return;
    }
    if (letterBoard) letterBoard->Setup(*activeBoardState_);
    if (wordGrid) wordGrid->Setup(*activeBoardState_);
    // Setting a board up takes every flying tile back without running its flight's end: no word is
    // in flight any more, and a flight of the old board must not finish on this one.
    animatingWord_ = false;
    ++boardSetups_;
    // A stuck state (from an older version, or any other route) is offered a restart, unless the
    // board itself cannot be solved, where a restart would not help either.
    activeBoardStuck_ =
        IsBoardStateStuck(*activeBoardState_, false) && !IsBoardStateStuck(*activeBoardState_, true);
    if (activeBoardStuck_)
        engine::Log::Warning("[GameManager] The board \"" + activeBoardState_->wordBoardId +
                             "\" can no longer be finished; offering a restart.");
}
}  // namespace QuillmoorGames::WordGame
