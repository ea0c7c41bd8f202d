#pragma once
// Board play's effects go through the scene's sound manager, always at full automatic volume. Without
// a sound manager (a scene built without audio) the effect is simply not played.
#include "services/SoundManager.h"

namespace QuillmoorGames::WordGame {

using QuillmoorGames::SoundManager;

// Plays the manager's sound named by `which`, e.g. PlayBoardSound(&SoundManager::WordDone).
inline void PlayBoardSound(SoundManager::Sound SoundManager::*which) {
    SoundManager::PlayEffect(which);
}

}  // namespace QuillmoorGames::WordGame
