/*
 * Compares, once a frame, whether a restart should be offered with whether the panel is shown, and
 * starts the opening or closing tweens only when the two differ. The click handlers don't touch
 * the panel themselves: they change what the next Update reads, either the dismissed setup number
 * or the board, and Update then closes it. isShowing_ flips as an animation starts, not as it
 * ends, so the offer can turn round halfway.
 */
#include "ui/StuckBoardPanel.h"

#include "core/GameManager.h"
#include "services/Tween.h"
#include "ui/ScreenActions.h"

namespace QuillmoorGames::WordGame {

void StuckBoardPanel::Update() {
    GameManager* gm = GameManager::Exists() ? GameManager::Instance() : nullptr;
    // A dismissal holds for one setup number: closing the offer while BoardSetups() is 4 stores 4,
    // and a stuck board is offered again once the number differs.
    const bool offer = gm && gm->ActiveBoardStuck() && gm->BoardSetups() != dismissedSetup_;
    if (offer && !isShowing_) Open();
    if (!offer && isShowing_) Close();
}

void StuckBoardPanel::OnCloseClicked() {
    ScreenActions::PlayClickSound();
    if (GameManager::Exists()) dismissedSetup_ = GameManager::Instance()->BoardSetups();
}

void StuckBoardPanel::OnRestartClicked() {
    // RestartBoard plays the click; the panel closes on the next frame, when the board is playable.
    if (GameManager::Exists()) GameManager::Instance()->RestartBoard();
}

void StuckBoardPanel::Open() {
    isShowing_ = true;
    if (!panel) return;
    panel->SetActive(true);
    const engine::Color c = background ? background->color : engine::Color();
    // Both ends share the image's own red, green and blue, so the tween changes nothing but the
    // alpha.
    const engine::Color clear{c.r, c.g, c.b, 0}, open{c.r, c.g, c.b, backgroundAlpha};
    if (background) {
        background->color = clear;
        Tween::Colour(background, TweenStyle::EaseOut, clear, open, animationDuration, LoopType::None);
    }
    if (uiContainer) {
        uiContainer->SetLocalScale({0, 0, 0});
        Tween::ScaleX(uiContainer, TweenStyle::EaseOut, 0, 1, animationDuration, LoopType::None);
        Tween* y = Tween::ScaleY(uiContainer, TweenStyle::EaseOut, 0, 1, animationDuration, LoopType::None);
        // Reopened while closing, the reused tween would keep the close handler.
        if (y) y->SetFinishCallback(nullptr, {});
    }
}

void StuckBoardPanel::Close() {
    isShowing_ = false;
    if (!panel) return;
    const engine::Color c = background ? background->color : engine::Color();
    const engine::Color clear{c.r, c.g, c.b, 0}, open{c.r, c.g, c.b, backgroundAlpha};
    if (background)
        Tween::Colour(background, TweenStyle::EaseOut, open, clear, animationDuration, LoopType::None);
    // The finish handler captures the node itself rather than this component, so it reads no
    // member when it runs. One handler on the Y tween is enough, as both axes have the same
    // duration. Without a card there is no tween to wait for, and the panel goes off at once.
    engine::Node* shown = panel;
    if (!uiContainer) {
        shown->SetActive(false);
        return;
    }
    Tween::ScaleX(uiContainer, TweenStyle::EaseOut, 1, 0, animationDuration, LoopType::None);
    Tween* y = Tween::ScaleY(uiContainer, TweenStyle::EaseOut, 1, 0, animationDuration, LoopType::None);
    if (y)
        y->SetFinishCallback(
            [shown](engine::Node*, const std::vector<std::any>&) { shown->SetActive(false); }, {});
}

}  // namespace QuillmoorGames::WordGame
