#pragma once
// EventSystem: turns the one pointer's down/move/up into clicks and drags on the scene's UI.
//
// A press finds the topmost raycast target under the pointer (reverse drawing order, inside any
// clipping masks), then the nearest handlers at or above it: a click handler and a drag handler.
// Moving further than DragThreshold pixels from the press turns it into a drag: the drag handler
// gets OnBeginDrag (at the current position) and OnDrag, then OnDrag on every move and OnEndDrag on
// release; the press then no longer clicks. Releasing over the pressed click handler without a drag
// is a click. A scroll goes to the nearest scroll handler at or above the topmost target under it.
#include <memory>

#include "engine/Input.h"
#include "engine/Node.h"

namespace engine {

class Scene;

class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

// Press feedback (buttons tint while pressed).
class IPointerPressHandler {
  public:
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

// Mouse wheel and touchpad scrolling over the handler's node (or one of its children).
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    // `amount` in screen pixels; y > 0 moves towards what lies further down.
    virtual void OnScroll(const PointerEventData& e, Vec2 amount) = 0;
};

class EventSystem {
  public:
    explicit EventSystem(Scene& scene);
    ~EventSystem();
    void Dispatch(const PointerEvent& e);
    // The topmost raycast target at a screen point, or none.
    Node* Raycast(Vec2 screenPoint) const;
    bool IsDragging() const;

    float dragThreshold = 10.0f;  // screen pixels

  private:
    struct State;
    void Scroll(const PointerEvent& e);
    void Press(const PointerEvent& e);
    void Move(const PointerEvent& e, const PointerEventData& data);
    void Release(const PointerEvent& e, const PointerEventData& data);
    Scene& scene_;
    std::unique_ptr<State> state_;
};

}  // namespace engine
