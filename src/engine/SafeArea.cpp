/*
 * Converts the scene's pixel insets into canvas units through the parent canvas's scale and
 * shrinks the stretched node to fit.
 */
#include "engine/SafeArea.h"

#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

void SafeArea::Fit() {
    Node* node = GetNode();
    Node* parent = node->Parent();
    const Canvas* canvas = parent ? parent->GetComponent<Canvas>() : nullptr;
    if (!canvas || canvas->ScaleFactor() <= 0) return;
    const ScreenInsets& px = GetScene().SafeInsets();
    const float scale = canvas->ScaleFactor();
    const float left = px.left / scale, right = px.right / scale;
    const float bottom = px.bottom / scale, top = px.top / scale;
    const Vec2 sizeDelta{-(left + right), -(bottom + top)};
    // The centred pivot needs half the difference of opposite insets: left 40 and right 0 narrow
    // the node by 40 and shift it by 20, so the right edge stays put.
    const Vec2 position{(left - right) * 0.5f, (bottom - top) * 0.5f};
    const RectTransform& rect = node->Rect();
    if (rect.anchorMin == Vec2{0, 0} && rect.anchorMax == Vec2{1, 1} && rect.pivot == Vec2{0.5f, 0.5f} &&
        rect.sizeDelta == sizeDelta && rect.anchoredPosition == position)
        return;
    node->SetAnchors({0, 0}, {1, 1});
    node->SetPivot({0.5f, 0.5f});
    node->Rect().sizeDelta = sizeDelta;
    node->SetAnchoredPosition(position);
}

}  // namespace engine
