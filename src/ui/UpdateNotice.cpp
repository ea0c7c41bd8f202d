/*
 * Matches the notice's active flag to the platform's report of a waiting update on each Update,
 * touching the node only when they differ.
 */
#include "ui/UpdateNotice.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "ui/ScreenActions.h"

namespace QuillmoorGames::WordGame {

void UpdateNotice::Refresh() {
    if (!notice) return;
    const bool ready = GetScene().GetPlatform().UpdateReady();
    if (notice->ActiveSelf() != ready) notice->SetActive(ready);
}

void UpdateNotice::Reload() {
    ScreenActions::PlayClickSound();
    GetScene().GetPlatform().ApplyUpdate();
}

}  // namespace QuillmoorGames::WordGame
