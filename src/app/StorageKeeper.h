#pragma once
// StorageKeeper: once the player has completed a level, asks the platform to keep the app's stored
// data (Platform::RequestPersistentStorage: a browser may otherwise clear a site's storage to make
// room, progress and all). Asks once per run, at the first frame with a completed level (a
// returning player's first frame), then rests.
#include "engine/Component.h"

namespace QuillmoorGames::WordGame {

class StorageKeeper : public engine::Component {
  public:
    void Update() override;
    bool Asked() const { return asked_; }

  private:
    bool asked_ = false;
};

}  // namespace QuillmoorGames::WordGame
