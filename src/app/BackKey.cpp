#include "app/BackKey.h"

#include <cmath>

#include "board/LetterBoard.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "ui/Popup.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {

void BackKey::Update() {
    if (!GetScene().KeyPressed(engine::Key::Back)) return;
    engine::Button* button = Target();
    // The game screen's back control with a selection under way: the key drops the selection.
    auto game = backControls.find(UIScreenController::GameScreenId);
    if (letterBoard && !letterBoard->SelectedLetterTiles().empty() && game != backControls.end() &&
        button == game->second) {
        letterBoard->ClearSelection();
        return;
    }
    if (button) button->Click();
}

engine::Button* BackKey::Target() const {
    if (!controller) return nullptr;
    if (advertOverlay && advertOverlay->ActiveInHierarchy()) return advertClose;
    if (popup && popup->IsShowing()) return popupClose;
    if (settingsPanel && settingsPanel->ActiveSelf()) return settingsClose;
    if (statsPanel && statsPanel->ActiveSelf()) return statsClose;
    // The overlay covers the screen below it (and its back control) while it is anywhere in view.
    if (overlay) {
        const engine::Node* panel = overlay->RectT();
        if (std::fabs(panel->AnchoredPosition().x) < panel->Width() - 0.5f) return nullptr;
    }
    const UIScreen* current = controller->CurrentUIScreen();
    if (!current) return nullptr;
    auto it = backControls.find(current->id);
    return it == backControls.end() ? nullptr : it->second;
}

}  // namespace QuillmoorGames::WordGame
