#pragma once
// BackKey: the Back key (Escape on a desktop, a phone's back key) presses the back control of what
// is in front: an open hints popup, settings or stats panel closes first; otherwise the shown
// screen's own back control is pressed, exactly as a click would (its sound, its checks). Screens
// without one (the main screen, the completion overlay while it is in view) ignore the key. On the
// game screen a selection being built (by taps or keys) is dropped first, without going back.
#include <map>
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace QuillmoorGames::WordGame {

class LetterBoard;
class Popup;
class UIScreen;
class UIScreenController;

class BackKey : public engine::Component {
  public:
    // Scene references, not owned.
    UIScreenController* controller = nullptr;
    Popup* popup = nullptr;
    engine::Node* settingsPanel = nullptr;
    engine::Node* statsPanel = nullptr;
    engine::Button* statsClose = nullptr;
    LetterBoard* letterBoard = nullptr;  // its selection is dropped before the game screen is left
    UIScreen* overlay = nullptr;
    engine::Button* popupClose = nullptr;
    engine::Button* settingsClose = nullptr;
    // A full-screen advert takes the key first: it closes the advert, as a phone's back key does.
    engine::Node* advertOverlay = nullptr;
    engine::Button* advertClose = nullptr;
    // The back control of each screen that has one, by screen id.
    std::map<std::string, engine::Button*> backControls;

    void Update() override;
    // The control the key would press now, or none.
    engine::Button* Target() const;
};

}  // namespace QuillmoorGames::WordGame
