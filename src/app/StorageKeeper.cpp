/*
 * Polls the level records each frame and makes one storage request when a completed level turns
 * up.
 */
#include "app/StorageKeeper.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/Scene.h"

namespace QuillmoorGames::WordGame {

void StorageKeeper::Update() {
    if (asked_ || !GameManager::Exists()) return;
    const auto& completed = GameManager::Instance()->CompletedLevels();
    // Entries with a false value don't count, and none_of is true for an empty container.
    if (std::none_of(completed.begin(), completed.end(), [](const auto& entry) { return entry.second; }))
        return;
    asked_ = true;
    GetScene().GetPlatform().RequestPersistentStorage();
}

}  // namespace QuillmoorGames::WordGame
