/*
 * Takes a single notice through fade-in, hold and fade-out. Post forwards to the scene's instance,
 * Show restarts the clock at zero opacity, and Update works out the opacity from the elapsed time
 * until it switches the panel off.
 */
#include "ui/MessageBanner.h"

#include <algorithm>

#include "engine/Scene.h"

namespace QuillmoorGames::WordGame {

void MessageBanner::Awake() {
    SingletonComponent<MessageBanner>::Awake();
    // The designed opacities must be read before Show sets them to zero.
    if (background) backgroundAlpha_ = background->color.a;
    if (text) textAlpha_ = text->color.a;
    if (panel) panel->SetActive(false);
}

void MessageBanner::Show(const std::string& message) {
    message_ = message;
    shownFor_ = 0;
    if (text) text->text = message;
    SetAlpha(0);
    if (panel) {
        panel->SetActive(true);
        panel->SetAsLastSibling();
    }
}

void MessageBanner::Post(const std::string& message) {
    if (Exists()) Instance()->Show(message);
}

void MessageBanner::Update() {
    if (!IsShowing()) return;
    shownFor_ += GetScene().DeltaTime();
    const float total = displaySeconds + 2 * fadeSeconds;
    if (shownFor_ >= total) {
        panel->SetActive(false);
        return;
    }
    const float fade = std::max(fadeSeconds, 1e-3f);
    // With the defaults total is 3.5, so at 3.375 s half the opacity is left.
    SetAlpha(std::clamp(std::min(shownFor_, total - shownFor_) / fade, 0.0f, 1.0f));
}

void MessageBanner::SetAlpha(float alpha) {
    if (background) background->color.a = backgroundAlpha_ * alpha;
    if (text) text->color.a = textAlpha_ * alpha;
}

}  // namespace QuillmoorGames::WordGame
