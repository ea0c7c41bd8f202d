/*
 * Opens and closes a popup with tweens on its background colour and content scale. isShowing flips
 * when an animation starts, not when it ends, so the opposite call is accepted midway and begins
 * from its own full start state. The node stays active during closing, until the finish handler
 * switches it off.
 */
#include "ui/Popup.h"

#include "ads/AdManager.h"
#include "services/Tween.h"
#include "ui/RewardedVideoOffer.h"
#include "ui/ScreenActions.h"

namespace QuillmoorGames::WordGame {

void Popup::Show() {
    if (AdManager::inst) AdManager::inst->ShowInterstitialAd();
    ScreenActions::PlayClickSound();
    if (isShowing) return;
    isShowing = true;
    GetNode()->SetActive(true);
    engine::Color c = background ? background->color : engine::Color();
    engine::Color clear{c.r, c.g, c.b, 0};
    engine::Color open{c.r, c.g, c.b, backgroundAlpha};
    // The start state is set directly, so nothing drawn before the first tween step shows the old
    // colour or scale.
    if (background) background->color = clear;
    if (uiContainer) uiContainer->SetLocalScale({0, 0, 0});
    if (background)
        Tween::Colour(background, TweenStyle::EaseOut, clear, open, animationDuration, LoopType::None);
    if (uiContainer) {
        Tween::ScaleX(uiContainer, TweenStyle::EaseOut, 0, 1, animationDuration, LoopType::None);
        Tween* scaleY =
            Tween::ScaleY(uiContainer, TweenStyle::EaseOut, 0, 1, animationDuration, LoopType::None);
        // Reopened while still closing, the reused tween would keep the close handler and switch the
        // open popup off when it ends.
        scaleY->SetFinishCallback(nullptr, {});
    }
}

void Popup::Hide() {
    ScreenActions::PlayClickSound();
    if (!isShowing) return;
    isShowing = false;
    engine::Color c = background ? background->color : engine::Color();
    engine::Color open{c.r, c.g, c.b, backgroundAlpha};
    engine::Color clear{c.r, c.g, c.b, 0};
    if (background) background->color = open;
    if (uiContainer) uiContainer->SetLocalScale({1, 1, 1});
    if (background)
        Tween::Colour(background, TweenStyle::EaseOut, open, clear, animationDuration, LoopType::None);
    engine::Node* self = GetNode();
    if (uiContainer) {
        Tween::ScaleX(uiContainer, TweenStyle::EaseOut, 1, 0, animationDuration, LoopType::None);
        Tween* last =
            Tween::ScaleY(uiContainer, TweenStyle::EaseOut, 1, 0, animationDuration, LoopType::None);
        // Both scale tweens last equally long, so one handler, on the Y tween, is enough. It
        // captures the node pointer rather than the component.
        last->SetFinishCallback(
            [self](engine::Node*, const std::vector<std::any>&) { self->SetActive(false); }, {});
    } else {
        // Without content there is no scale tween to wait for, so the popup goes off at once.
        self->SetActive(false);
    }
}

void Popup::StoreBtn(int num) {
    ScreenActions::PlayClickSound();
    if (num == 0) RewardedVideoOffer::Request();
}

}  // namespace QuillmoorGames::WordGame
