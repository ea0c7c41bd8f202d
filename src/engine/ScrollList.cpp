/*
 * Turns pointer movement into a clamped y offset of the content. Drag and wheel handlers move it
 * directly, while Update measures the speed during a drag and afterwards glides with it. Comparing
 * the content's y with the previous update's value reveals moves made elsewhere, which cancel the
 * glide.
 */
#include "engine/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/ScreenSpace.h"

namespace engine {

float ScrollList::MaxScroll() const {
    if (!content) return 0;
    return std::max(0.0f, content->Height() - GetNode()->Height());
}

void ScrollList::OnBeginDrag(const PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    velocity_ = 0;
    startY_ = Clamp(content->AnchoredPosition().y, 0, MaxScroll());
    prevY_ = startY_;
    startPointer_ = e.position;
}

float ScrollList::PixelsPerUnit() const {
    // The canvas scale, or the camera for a world list.
    Mat4 m = LocalToScreen(*GetNode());
    // The length of the transformed y axis, so rotation does not alter the scale.
    return std::sqrt(m.m[4] * m.m[4] + m.m[5] * m.m[5]);
}

void ScrollList::OnScroll(const PointerEventData&, Vec2 amount) {
    if (dragging_ || !content) return;
    const float pixelsPerUnit = PixelsPerUnit();
    if (pixelsPerUnit < 1e-6f) return;
    velocity_ = 0;
    float y = Clamp(content->AnchoredPosition().y + amount.y / pixelsPerUnit, 0, MaxScroll());
    content->SetAnchoredPosition({content->AnchoredPosition().x, y});
    prevY_ = y;
}

void ScrollList::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content) return;
    const float pixelsPerUnit = PixelsPerUnit();
    if (pixelsPerUnit < 1e-6f) return;
    // Measured from the drag's start, so clamping loses no movement: from 30, a 60 pixel drag at 2
    // pixels per unit gives 60.
    float y = Clamp(startY_ + (e.position.y - startPointer_.y) / pixelsPerUnit, 0, MaxScroll());
    content->SetAnchoredPosition({content->AnchoredPosition().x, y});
}

void ScrollList::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollList::Update() {
    if (!content) return;
    const float dt = GetScene().DeltaTime();
    float y = content->AnchoredPosition().y;
    if (dragging_) {
        // Follow the finger's speed, smoothed over a few frames, for the glide after release.
        if (dt > 0) velocity_ = Lerp(velocity_, (y - prevY_) / dt, std::min(1.0f, dt * 10));
        prevY_ = y;
        return;
    }
    if (y != prevY_) velocity_ = 0;  // moved by code (a scroll reset): no glide from the old speed
    if (velocity_ != 0 && dt > 0) {
        // The power makes decay independent of frame rate: two half-second steps keep the same
        // 0.135 as one full second.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_) < 1.0f) velocity_ = 0;
        y += velocity_ * dt;
    }
    float clamped = Clamp(y, 0, MaxScroll());
    // Reaching either end stops the glide.
    if (clamped != y) velocity_ = 0;
    if (clamped != content->AnchoredPosition().y)
        content->SetAnchoredPosition({content->AnchoredPosition().x, clamped});
    prevY_ = clamped;
}

}  // namespace engine
