#pragma once
// UIScreen: base of every full-screen panel. The screen controller slides the panel this component
// sits on (its layout rectangle) and the screen's world objects sideways, and calls the two hooks:
// Initialize() once at start-up and OnShowing(data) each time the screen is about to appear.
#include <any>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"

namespace QuillmoorGames::WordGame {

class UIScreen : public engine::Component {
  public:
    // Compared exactly (case-sensitive) with the controller's screen ids.
    std::string id;
    // Objects outside the UI layout (world coordinates) that slide with the screen; not owned.
    std::vector<engine::NodeRef> worldObjects;

    // The panel's layout rectangle: its anchored X is the screen's horizontal offset.
    engine::Node* RectT() const { return GetNode(); }

    // Once at start-up. Overrides call the base first.
    virtual void Initialize() {}
    // Before every appearance (and again with no data when an overlay above it leaves). `data` is
    // whatever the caller of Show passed; an empty std::any is "none". Overrides call the base first.
    virtual void OnShowing(const std::any& data) {}
};

}  // namespace QuillmoorGames::WordGame
