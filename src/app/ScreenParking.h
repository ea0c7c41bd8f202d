#pragma once
// ScreenParking: keeps the screens placed for the current window width. The screen controller parks
// a hidden screen one panel width beside the shown one and slides between such offsets; a resize
// changes the panel width but not those offsets, so parked screens (the completion overlay too)
// would peek into view and a running slide would end off target. When the width has changed since
// the last frame, every panel's offset and the ends of its running slide are scaled by new / old
// width, and the world objects by the camera's new / old width. Sits on the panels' parent, which
// updates after the canvas has followed the new screen size.
#include <vector>

#include "engine/Component.h"

namespace QuillmoorGames::WordGame {

class UIScreen;

class ScreenParking : public engine::Component {
  public:
    // The screens to keep in place; owned by their nodes.
    std::vector<UIScreen*> screens;

    void Update() override;

  private:
    float width_ = 0;       // panel width seen last, canvas units
    float worldWidth_ = 0;  // camera width seen last, world units
};

}  // namespace QuillmoorGames::WordGame
