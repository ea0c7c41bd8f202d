/*
 * Delivers pointer events to handler components in the scene. A press looks up the node under the
 * pointer and stores the nearest click, press and drag handlers in State; later moves and the
 * release go to those, wherever the pointer is by then. A press ends as a click or as a drag:
 * passing the threshold with a live drag handler gives up the click. Handlers may vanish or be
 * switched off between events, so they are held by weak reference and checked again through Live.
 */
#include "engine/EventSystem.h"

#include <memory>
#include <optional>

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/RectMask.h"
#include "engine/Scene.h"
#include "engine/ScreenSpace.h"

namespace engine {
namespace {

// A handler found on a component; the weak pointer tells whether the component is still there.
template <class I>
struct HandlerRef {
    std::weak_ptr<Component> owner;
    // Points into the component that owner refers to, so it may be used only while that component
    // exists.
    I* handler = nullptr;

    explicit operator bool() const { return handler && !owner.expired(); }
    // The handler when its component still exists and is active and enabled (or, with
    // `evenInactive`, merely still exists).
    I* Live(bool evenInactive = false) const {
        // This lock ends on return, so callers take their own on owner before they call the
        // handler.
        auto c = owner.lock();
        if (!c || c->IsDestroyed()) return nullptr;
        if (!evenInactive && !c->IsActiveAndEnabled()) return nullptr;
        return handler;
    }
    // Two empty references compare equal, which is why Release also tests that there was a click
    // handler.
    bool operator==(const HandlerRef& o) const { return handler == o.handler; }
};

// The nearest handler of kind I at or above `node`.
template <class I>
HandlerRef<I> FindHandler(Node* node) {
    for (Node* n = node; n; n = n->Parent())
        for (auto& c : n->Components()) {
            // A disabled handler does not block the search: it goes on to the next component and
            // then to the parents.
            if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<I*>(c.get())) return {c, h};
        }
    return {};
}

bool HasRaycastTarget(const Node& n) {
    for (Graphic* g : n.GetComponents<Graphic>())
        if (g->raycastTarget && g->Enabled() && !g->IsDestroyed()) return true;
    return false;
}

bool HasMask(const Node& n) {
    for (RectMask* m : n.GetComponents<RectMask>())
        if (m->Enabled() && !m->IsDestroyed()) return true;
    return false;
}

// Reverse drawing order: later siblings and children are on top of earlier ones and parents.
Node* RaycastNode(Node& node, const Mat4& parentWorld, bool parentCanvas, const Mat4& worldToScreen,
                  std::optional<ScreenRect> clip, Vec2 p) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return nullptr;
    const Mat4 world = parentWorld * node.LocalMatrix();
    const bool canvas = parentCanvas || node.GetComponent<Canvas>() != nullptr;
    const Mat4 screen = canvas ? world : worldToScreen * world;

    std::optional<ScreenRect> childClip = clip;
    if (HasMask(node)) {
        ScreenRect r = ScreenBounds(screen, node.GetLocalRect());
        // As in drawing, a mask limits the children only; the node itself is tested against the
        // clip it was given.
        childClip = clip ? clip->Intersect(r) : r;
    }
    // Contains counts the edges as inside, so an empty clip would still accept a point on its edge
    // without the size tests.
    bool childrenReachable = !childClip || (childClip->w > 0 && childClip->h > 0 && childClip->Contains(p));
    if (childrenReachable)
        for (int i = node.ChildCount() - 1; i >= 0; --i)
            if (Node* hit = RaycastNode(*node.Child(i), world, canvas, worldToScreen, childClip, p))
                return hit;

    if (!node.HasRect() || !HasRaycastTarget(node)) return nullptr;
    if (clip && !(clip->w > 0 && clip->h > 0 && clip->Contains(p))) return nullptr;
    Vec2 local;
    // Testing in local space keeps the hit area right for a rotated or scaled node.
    if (!ScreenToLocal(screen, p, local)) return nullptr;
    LocalRect r = node.GetLocalRect();
    if (local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height)
        return &node;
    return nullptr;
}

}  // namespace

// Describes the press under way. dragging is set only while pressed is; lastPosition alone
// outlives a release.
struct EventSystem::State {
    bool pressed = false;
    bool dragging = false;
    Vec2 pressPosition;
    Vec2 lastPosition;
    HandlerRef<IPointerClickHandler> click;
    HandlerRef<IPointerPressHandler> press;
    HandlerRef<IDragHandler> drag;
};

EventSystem::EventSystem(Scene& scene) : scene_(scene), state_(std::make_unique<State>()) {}
EventSystem::~EventSystem() = default;

bool EventSystem::IsDragging() const {
    return state_->dragging;
}

Node* EventSystem::Raycast(Vec2 screenPoint) const {
    const Mat4 worldToScreen = scene_.WorldToScreenMatrix();
    auto roots = scene_.Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (Node* hit = RaycastNode(**it, Mat4::Identity(), false, worldToScreen, std::nullopt, screenPoint))
            return hit;
    return nullptr;
}

void EventSystem::Dispatch(const PointerEvent& e) {
    // Read before the press state changes: a move or a release reports the way from the last point.
    const PointerEventData data{e.position, state_->pressPosition, e.position - state_->lastPosition};
    switch (e.type) {
        case PointerEvent::Type::Scroll:
            Scroll(e);
            break;
        case PointerEvent::Type::Down:
            Press(e);
            break;
        case PointerEvent::Type::Move:
            Move(e, data);
            break;
        case PointerEvent::Type::Up:
            Release(e, data);
            break;
    }
}

void EventSystem::Scroll(const PointerEvent& e) {
    HandlerRef<IScrollHandler> target = FindHandler<IScrollHandler>(Raycast(e.position));
    if (IScrollHandler* h = target.Live()) {
        // Keeps the component alive until the call returns, even if the handler removes itself
        // from the scene.
        auto keep = target.owner.lock();
        h->OnScroll({e.position, e.position, {0, 0}}, e.scroll);
    }
}

void EventSystem::Press(const PointerEvent& e) {
    State& s = *state_;
    if (s.pressed) {
        // A release we never saw (focus lost, a second finger): finish that press first.
        Dispatch({PointerEvent::Type::Up, s.lastPosition});
    }
    Node* hit = Raycast(e.position);
    s = State{};
    s.pressed = true;
    s.pressPosition = s.lastPosition = e.position;
    // Each kind is searched for separately, so a click can belong to a button while the drag
    // belongs to a list above it.
    s.click = FindHandler<IPointerClickHandler>(hit);
    s.press = FindHandler<IPointerPressHandler>(hit);
    s.drag = FindHandler<IDragHandler>(hit);
    if (IPointerPressHandler* h = s.press.Live()) {
        auto keep = s.press.owner.lock();
        h->OnPointerDown({e.position, e.position, {0, 0}});
    }
}

void EventSystem::Move(const PointerEvent& e, const PointerEventData& data) {
    State& s = *state_;
    if (!s.pressed) return;
    // data was made before this update, so a move from (10, 10) to (14, 10) still reports (4, 0).
    s.lastPosition = e.position;
    if (s.dragging) {
        if (IDragHandler* h = s.drag.Live()) {
            auto keep = s.drag.owner.lock();
            h->OnDrag(data);
        }
        return;
    }
    // Measured from the press point, not the last one, so many small moves add up to a drag. A
    // distance equal to the threshold is not yet a drag.
    if ((e.position - s.pressPosition).Length() <= dragThreshold) return;
    IDragHandler* h = s.drag.Live();
    if (!h) return;  // nothing to drag: the press may still click where it is released
    s.dragging = true;
    s.click = {};
    // The press is over as far as its feedback goes.
    if (IPointerPressHandler* p = s.press.Live(true)) {
        auto keep = s.press.owner.lock();
        p->OnPointerUp(data);
    }
    s.press = {};
    auto keep = s.drag.owner.lock();
    h->OnBeginDrag(data);
    // OnBeginDrag may have disabled or removed the handler, so it is looked up again.
    if ((h = s.drag.Live())) h->OnDrag(data);
}

void EventSystem::Release(const PointerEvent& e, const PointerEventData& data) {
    State& s = *state_;
    if (!s.pressed) return;
    // The press is copied and cleared before any handler runs, so one that asks IsDragging or
    // dispatches another event finds no press under way.
    State was = s;
    s = State{};
    s.lastPosition = e.position;
    if (was.dragging) {
        if (IDragHandler* h = was.drag.Live()) {
            auto keep = was.drag.owner.lock();
            h->OnEndDrag(data);
        }
        return;
    }
    // Looked up before OnPointerUp, which might move or hide nodes and so change what the pointer
    // is over.
    auto releasedOver = FindHandler<IPointerClickHandler>(Raycast(e.position));
    if (IPointerPressHandler* p = was.press.Live(true)) {
        // The handler was fetched even if inactive: one disabled during the press still hears of
        // its end and does not stay pressed.
        auto keep = was.press.owner.lock();
        p->OnPointerUp(data);
    }
    // Handlers are compared, not nodes: pressing a button's icon and releasing on its label is
    // still a click.
    if (was.click && releasedOver == was.click) {
        // Checked once more, because OnPointerUp may have disabled or destroyed the click handler.
        if (IPointerClickHandler* c = was.click.Live()) {
            auto keep = was.click.owner.lock();
            c->OnPointerClick(data);
        }
    }
}

}  // namespace engine
