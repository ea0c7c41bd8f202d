#include "ui/ProgressRing.h"

#include "engine/Math.h"
#include "ui/UIFormat.h"

namespace QuillmoorGames::WordGame {
namespace {

void SetZAngle(engine::Node* node, float degrees) {
    if (!node) return;
    engine::Vec3 e = node->LocalEulerAngles();
    node->SetLocalEulerAngles({e.x, e.y, degrees});
    // At 180 degrees a half lies wholly behind its clip; drawing it would only let its smoothed edge
    // show as a hairline along the clip's border.
    node->SetActive(degrees < 180.0f);
}

}  // namespace

void ProgressRing::SetProgress(float percent) {
    if (percentText) percentText->text = UIFormat::Percent(percent);
    float a1 = 180.0f + (0.0f - 180.0f) * engine::Clamp(2.0f * percent, 0.0f, 1.0f);
    float a2 = 180.0f + (0.0f - 180.0f) * engine::Clamp(2.0f * (percent - 0.5f), 0.0f, 1.0f);
    SetZAngle(firstHalf, a1);
    SetZAngle(secondHalf, a2);
}

}  // namespace QuillmoorGames::WordGame
