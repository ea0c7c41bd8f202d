#include "engine/Canvas.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

void Canvas::Refresh() {
    Node* node = GetNode();
    if (!node) return;
    // A canvas inside another canvas is plain content of the outer one.
    if (node->Parent() && node->Parent()->GetComponentInParent<Canvas>()) return;

    const Scene& scene = node->GetScene();
    const float sw = float(scene.ScreenWidth()), sh = float(scene.ScreenHeight());
    float scale = 1.0f;
    if (sw > 0 && sh > 0 && referenceResolution.x > 0 && referenceResolution.y > 0) {
        // The reference area is matched to the part of the screen left clear of the system's bars.
        // Blend in log space so that halving one axis and doubling the other cancel out.
        float logW = std::log2(scene.SafeWidth() / referenceResolution.x);
        float logH = std::log2(scene.SafeHeight() / referenceResolution.y);
        scale = std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
    }
    scaleFactor_ = scale;

    // The canvas is a root: its local placement is its world placement, in screen pixels.
    node->Rect();
    node->SetSize({sw / scale, sh / scale});
    node->SetLocalScale({scale, scale, 1});
    node->SetLocalEulerAngles({0, 0, 0});
    Vec2 pivot = node->Rect().pivot;
    node->SetLocalPosition({pivot.x * sw, pivot.y * sh, node->LocalPosition().z});
}

}  // namespace engine
