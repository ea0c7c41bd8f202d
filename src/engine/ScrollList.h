#pragma once
// ScrollList: a vertical scrolling list. The node is the viewport (it should carry a RectMask and
// a raycast-target Image); `content` is a child whose top is anchored to the viewport's top and
// whose height is usually set by a ContentSizeFitter. Dragging moves the content's anchored y
// within [0, content height - viewport height], with a little inertia after release. The mouse
// wheel and touchpad scroll it too.
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Node.h"

namespace engine {

class ScrollList : public Component, public IDragHandler, public IScrollHandler {
  public:
    Node* content = nullptr;
    float decelerationRate = 0.135f;  // fraction of velocity kept per second

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    // The wheel or touchpad: moves the content at once (ignored while a finger drags it).
    void OnScroll(const PointerEventData& e, Vec2 amount) override;
    void Update() override;
    float MaxScroll() const;
    // Screen pixels per viewport unit along y.
    float PixelsPerUnit() const;

  private:
    bool dragging_ = false;
    float velocity_ = 0;  // canvas units per second
    float startY_ = 0;
    float prevY_ = 0;  // content y at the previous update (speed, and moves made by code)
    Vec2 startPointer_;
};

}  // namespace engine
