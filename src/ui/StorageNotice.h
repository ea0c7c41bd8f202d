#pragma once
// StorageNotice: a lasting notice over every screen while the player's progress cannot be saved. It
// follows engine::StorageStatus: it shows, worded by the cause, as soon as a save fails, stays while
// saves keep failing (every change of progress tries again), and goes as soon as one works. It
// catches no input, so the game goes on below it.
#include <cstdint>

#include "engine/Component.h"
#include "engine/StorageStatus.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace QuillmoorGames::WordGame {

class StorageNotice : public engine::Component {
  public:
    static constexpr const char* kDiskFull = "Progress can't be saved: the disk is full";
    static constexpr const char* kReadOnly = "Progress can't be saved: the storage is read-only";
    static constexpr const char* kUnavailable = "Progress can't be saved: the storage is not available";

    // --- set with the scene (not owned) ---
    engine::Node* panel = nullptr;  // active exactly while saves fail
    engine::Text* text = nullptr;

    // The words for a cause; none for StorageFailure::None.
    static const char* TextFor(engine::StorageFailure failure);
    bool IsShowing() const;

    void Awake() override;
    void Update() override;

  private:
    void Follow();
    uint64_t seen_ = 0;
};

}  // namespace QuillmoorGames::WordGame
