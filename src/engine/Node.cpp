/*
 * Implements the scene tree: ownership and order of children, transforms, layout rectangles, and
 * attaching and destroying components. A parent holds its children by shared pointer and the scene
 * holds the roots, while the link back to the parent is a raw pointer. World values are not
 * cached; they are computed by walking up the parents on each call. For a node with a rectangle,
 * the x and y position is derived from its anchors and the parent's rectangle, so it follows when
 * the parent is resized.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/Scene.h"

namespace engine {

Node::Node(Scene* scene, std::string name, bool rect) : scene_(scene), name_(std::move(name)) {
    if (rect) rect_ = std::make_unique<RectTransform>();
}

Node::~Node() = default;

// Returns a snapshot of raw pointers, so a caller may reorder or re-parent while looping over it,
// but the snapshot does not keep the nodes alive.
std::vector<Node*> Node::Children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

Node* Node::CreateChild(const std::string& name, bool rect) {
    return scene_->CreateNode(name, this, rect);
}

// Hands ownership to the caller, who must store the result in another list or the node may be
// freed.
std::shared_ptr<Node> Node::DetachFromParent() {
    if (!parent_) return scene_->TakeRoot(this);
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    assert(it != siblings.end());
    // Copied before the erase, which could otherwise drop the last reference and delete this node
    // while it is running.
    std::shared_ptr<Node> self = *it;
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_) {
        // Unparenting a root, or re-attaching to the same parent: only the order changes.
        if (parent) SetAsLastSibling();
        return;
    }
    // IsChildOf is false for the node itself, so that case needs its own test.
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle

    Vec3 worldPos;
    Quat worldRot;
    Vec3 worldScale;
    // World values depend on the parent chain, so they must be read before the node is detached.
    if (worldPositionStays) {
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }
    std::shared_ptr<Node> self = DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        scene_->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // A parent scale of zero cannot be undone, so that axis gets a local scale of 0 instead of
        // infinity.
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
}

int Node::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->Roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) {
        auto self = scene_->TakeRoot(this);
        scene_->AdoptRoot(std::move(self), index);
        return;
    }
    auto& siblings = parent_->children_;
    int from = SiblingIndex();
    auto self = siblings[size_t(from)];
    siblings.erase(siblings.begin() + from);
    // The index counts positions after the node has been taken out: moving A to 1 in A, B, C gives
    // B, A, C. Clamping also lets SetAsLastSibling pass a huge index.
    index = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Searches depth first, so a match deep under the first child wins over a direct child later in
// the list. The node itself is not tested.
Node* Node::FindDescendant(const std::string& name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* n = c->FindDescendant(name)) return n;
    }
    return nullptr;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

// Changes only this node's flag. Descendants keep their own, so switching a parent off and on
// again restores each child's earlier state.
void Node::SetActive(bool active) {
    active_ = active;
}

// --- transform ---

Vec2 Node::AnchorReference() const {
    if (!parent_ || !parent_->rect_) return {0, 0};
    LocalRect pr = parent_->GetLocalRect();
    Vec2 a{Lerp(rect_->anchorMin.x, rect_->anchorMax.x, rect_->pivot.x),
           Lerp(rect_->anchorMin.y, rect_->anchorMax.y, rect_->pivot.y)};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vec3 Node::LocalPosition() const {
    if (!rect_) return localPosition_;
    Vec2 ref = AnchorReference();
    return {ref.x + rect_->anchoredPosition.x, ref.y + rect_->anchoredPosition.y, localPosition_.z};
}

void Node::SetLocalPosition(Vec3 p) {
    if (rect_) {
        Vec2 ref = AnchorReference();
        rect_->anchoredPosition = {p.x - ref.x, p.y - ref.y};
    }
    // For a node with a rectangle only z is read back from here; x and y come from
    // anchoredPosition.
    localPosition_ = p;
}

void Node::SetLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
}

Mat4 Node::LocalMatrix() const {
    return Mat4::TRS(LocalPosition(), LocalRotation(), localScale_);
}

Mat4 Node::LocalToWorld() const {
    Mat4 m = LocalMatrix();
    // Each ancestor goes on the left, so the node's own matrix is applied first and the root's
    // last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Node::Position() const {
    if (!parent_) return LocalPosition();
    return parent_->LocalToWorld().TransformPoint(LocalPosition());
}

void Node::SetPosition(Vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    SetLocalPosition(parent_->WorldToLocal().TransformPoint(world));
}

Quat Node::Rotation() const {
    Quat q = LocalRotation();
    for (const Node* p = parent_; p; p = p->parent_) q = p->LocalRotation() * q;
    return q;
}

void Node::SetRotation(Quat world) {
    Quat parentRot = parent_ ? parent_->Rotation() : Quat{};
    // Solves parent * local = world for the local part; Inverse only flips the vector part, so the
    // parent rotation must be of unit length.
    SetLocalRotation(parentRot.Inverse() * world);
}

// Multiplies the scales axis by axis and ignores rotation. It is therefore approximate under a
// non-uniformly scaled parent: a child turned 90 degrees about z under scale (2, 1, 1) reports x =
// 2, although its x axis lies along the parent's unscaled y.
Vec3 Node::LossyScale() const {
    Vec3 s = localScale_;
    for (const Node* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

void Node::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::AngleAxis(degrees, axis);
    Vec3 pos = Position();
    // Swings the offset from the pivot point: (1, 0) turned 90 degrees about z around the origin
    // lands on (0, 1). The same turn is then put on the left of the rotation, making it a turn
    // about a world axis.
    SetPosition(point + q.Rotate(pos - point));
    SetRotation(q * Rotation());
}

// --- layout rectangle ---

RectTransform& Node::Rect() {
    if (!rect_) {
        Vec3 p = localPosition_;
        rect_ = std::make_unique<RectTransform>();
        // Turns the old position into an anchoredPosition, so that gaining a rectangle does not
        // move the node.
        SetLocalPosition(p);
    }
    return *rect_;
}

// The parent's size times the anchor span, plus sizeDelta: under a parent 200 wide, anchors 0 to 1
// with a sizeDelta of -20 give 180. With equal anchors, or no parent rectangle, the size is just
// sizeDelta.
Vec2 Node::Size() const {
    if (!rect_) return {0, 0};
    Vec2 s = rect_->sizeDelta;
    if (parent_ && parent_->rect_) {
        Vec2 ps = parent_->Size();
        s.x += ps.x * (rect_->anchorMax.x - rect_->anchorMin.x);
        s.y += ps.y * (rect_->anchorMax.y - rect_->anchorMin.y);
    }
    return s;
}

LocalRect Node::GetLocalRect() const {
    if (!rect_) return {};
    Vec2 s = Size();
    // The pivot is the local origin, so a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-rect_->pivot.x * s.x, -rect_->pivot.y * s.y, s.x, s.y};
}

void Node::SetSize(Vec2 size) {
    SetSizeAlong(0, size.x);
    SetSizeAlong(1, size.y);
}

// The reverse of Size: to be 180 wide when the anchors span 200, sizeDelta becomes -20. A later
// change of anchors or parent size changes the result again, and a node without a rectangle gains
// one.
void Node::SetSizeAlong(int axis, float size) {
    RectTransform& r = Rect();
    float span = 0;
    if (parent_ && parent_->rect_) {
        Vec2 ps = parent_->Size();
        span = axis == 0 ? ps.x * (r.anchorMax.x - r.anchorMin.x) : ps.y * (r.anchorMax.y - r.anchorMin.y);
    }
    if (axis == 0)
        r.sizeDelta.x = size - span;
    else
        r.sizeDelta.y = size - span;
}

void Node::SetAnchoredPosition(Vec2 p) {
    Rect().anchoredPosition = p;
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    RectTransform& r = Rect();
    r.anchorMin = min;
    r.anchorMax = max;
}

void Node::StretchToParent() {
    RectTransform& r = Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    // With full anchors and no extra size, a zero offset lines up both rectangles whatever the
    // pivot is.
    r.anchoredPosition = {0, 0};
}

// Fills four corners, starting at the lower left and going clockwise with y up, for sizes that are
// not negative.
void Node::WorldCorners(Vec3 out[4]) const {
    LocalRect r = GetLocalRect();
    Mat4 m = LocalToWorld();
    out[0] = m.TransformPoint({r.x, r.y, 0});
    out[1] = m.TransformPoint({r.x, r.y + r.height, 0});
    out[2] = m.TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = m.TransformPoint({r.x + r.width, r.y, 0});
}

// --- components and lifetime ---

void Node::Attach(std::shared_ptr<Component> c) {
    c->node_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // Registered last, so the scene receives a component that already has its node and its owner.
    scene_->RegisterComponent(raw);
}

// Sets flags on the whole subtree and its components; nothing is freed or unlinked here.
void Node::MarkDestroyed() {
    destroyed_ = true;
    for (auto& c : components_) c->destroyed_ = true;
    for (auto& ch : children_) ch->MarkDestroyed();
}

void Node::Destroy() {
    if (destroyed_ || destroyQueued_) return;
    destroyQueued_ = true;
    // Passes a shared reference, so the node must already be owned by a shared_ptr. The flag set
    // above keeps repeated calls from queueing it twice.
    scene_->QueueDestroy(shared_from_this());
}

}  // namespace engine
