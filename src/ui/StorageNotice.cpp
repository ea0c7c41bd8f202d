/*
 * Shows or hides a panel to match the engine's storage status. Update compares a version number
 * each frame and calls Follow only when it has changed; Awake calls Follow once, so an earlier
 * failure is shown too.
 */
#include "ui/StorageNotice.h"

#include "engine/Node.h"
#include "engine/Text.h"

namespace QuillmoorGames::WordGame {

const char* StorageNotice::TextFor(engine::StorageFailure failure) {
    switch (failure) {
        case engine::StorageFailure::None:
            return nullptr;
        case engine::StorageFailure::Full:
            return kDiskFull;
        case engine::StorageFailure::ReadOnly:
            return kReadOnly;
        case engine::StorageFailure::Other:
            break;
    }
    return kUnavailable;
}

bool StorageNotice::IsShowing() const {
    return panel && panel->ActiveSelf();
}

void StorageNotice::Awake() {
    Follow();
}

void StorageNotice::Update() {
    if (engine::StorageStatus::Version() != seen_) Follow();
}

void StorageNotice::Follow() {
    // Taken before the status is read, so a change in between still triggers another Follow.
    seen_ = engine::StorageStatus::Version();
    const char* words = TextFor(engine::StorageStatus::Current());
    // With no failure the old words stay in place, hidden with the panel.
    if (text && words) text->text = words;
    if (panel) panel->SetActive(words != nullptr);
}

}  // namespace QuillmoorGames::WordGame
