#pragma once
// UpdateNotice: the main screen's offer of a newer version of the app that is installed and waits
// (Platform::UpdateReady, a web app's next build): "New version — tap to reload". Shown only on the
// main screen, so a level in play is never interrupted; a tap restarts into the new version.
#include "engine/Component.h"

namespace engine {
class Node;
}

namespace QuillmoorGames::WordGame {

class UpdateNotice : public engine::Component {
  public:
    static constexpr const char* Caption = "New version \xE2\x80\x94 tap to reload";

    engine::Node* notice = nullptr;  // the tappable notice, a child of this node (not owned)

    void Awake() override { Refresh(); }
    void Update() override { Refresh(); }
    // The notice's click: the button sound, then the restart.
    void Reload();

  private:
    void Refresh();
};

}  // namespace QuillmoorGames::WordGame
