/*
 * Restarts the board and keeps a timed offer to take that back. Restart stores the states before
 * and after, Update withdraws the offer when time runs out or the live board differs from the
 * later state, and Undo hands the earlier one back to the game manager.
 */
#include "ui/RestartUndo.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "ui/ScreenActions.h"

namespace QuillmoorGames::WordGame {
namespace {

GameManager* Manager() {
    return GameManager::Exists() ? GameManager::Instance() : nullptr;
}

}  // namespace

void RestartUndo::Restart() {
    GameManager* gm = Manager();
    if (!gm) return;
    EndOffer();
    const GameManager::BoardState* state = gm->ActiveBoardState();
    // A copy is needed because state points at the manager's own data, which the restart changes.
    std::optional<GameManager::BoardState> before;
    if (state) before = *state;
    gm->RestartBoard();
    state = gm->ActiveBoardState();
    if (!before || !state || *state == *before) return;  // nothing was found: nothing to undo
    before_ = std::move(before);
    after_ = *state;
    setups_ = gm->BoardSetups();
    until_ = GetScene().Time() + seconds;
    ShowUndo(true);
}

void RestartUndo::Undo() {
    ScreenActions::PlayClickSound();
    GameManager* gm = Manager();
    if (gm && before_) {
        // Copied first, since EndOffer clears before_.
        const GameManager::BoardState before = *before_;
        EndOffer();
        gm->RestoreBoardState(before);
        return;
    }
    EndOffer();
}

void RestartUndo::Update() {
    if (!before_) return;
    GameManager* gm = Manager();
    const GameManager::BoardState* state = gm ? gm->ActiveBoardState() : nullptr;
    const double left = until_ - GetScene().Time();
    // The null test must precede the others: state is null whenever gm is, and both are
    // dereferenced after it.
    if (left <= 0 || !state || gm->BoardSetups() != setups_ || *state != *after_) {
        EndOffer();
        return;
    }
    // With 4 seconds offered and 1 left, the bar is at 0.25.
    if (timeBar) timeBar->SetLocalScale({float(std::clamp(left / seconds, 0.0, 1.0)), 1, 1});
}

void RestartUndo::EndOffer() {
    before_.reset();
    after_.reset();
    ShowUndo(false);
}

void RestartUndo::ShowUndo(bool undo) {
    if (undoControl && undoControl->ActiveSelf() != undo) undoControl->SetActive(undo);
    if (restartControl && restartControl->ActiveSelf() == undo) restartControl->SetActive(!undo);
    if (timeBar) timeBar->SetLocalScale({1, 1, 1});
}

}  // namespace QuillmoorGames::WordGame
