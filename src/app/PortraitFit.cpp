/*
 * Compares the safe area's aspect with the canvas's reference aspect, sets the match to one axis
 * and refreshes the canvas.
 */
#include "app/PortraitFit.h"

#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace QuillmoorGames::WordGame {

void PortraitFit::Fit() {
    auto* canvas = GetNode()->GetComponent<engine::Canvas>();
    if (!canvas) return;
    const engine::Scene& scene = GetScene();
    if (scene.ScreenWidth() <= 0 || scene.ScreenHeight() <= 0) return;
    const float screenAspect = scene.SafeWidth() / scene.SafeHeight();
    const float referenceAspect = canvas->referenceResolution.x / canvas->referenceResolution.y;
    // A 1080x2400 safe area gives 0.45, below 0.5625, so width is matched.
    canvas->matchWidthOrHeight = screenAspect > referenceAspect ? 1.0f : 0.0f;
    canvas->Refresh();
}

}  // namespace QuillmoorGames::WordGame
