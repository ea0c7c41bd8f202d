#pragma once
// Node: a display object. It has a name, its own active flag, ordered children (the order is both
// drawing order and layout order), a local position (3D), rotation (Euler degrees) and scale, and
// optionally a layout rectangle (anchors, pivot, anchored position, size) for UI nodes.
//
// Ownership: a node owns its children and its components; root nodes are owned by the Scene.
// Destroy() is deferred to the end of the frame. Raw Node* stay valid until then; hold a NodeRef
// to survive a destroy.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Scene;

// The layout rectangle of a UI node. Sizes and positions are in the parent's local units.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // the pivot relative to the anchor reference point
    Vec2 sizeDelta{100, 100};     // size minus the anchored span of the parent
};

// The rectangle of a node in its own local space.
struct LocalRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class Node : public std::enable_shared_from_this<Node> {
  public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity and hierarchy ---
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return *scene_; }

    Node* Parent() const { return parent_; }
    int ChildCount() const { return int(children_.size()); }
    Node* Child(int index) const { return children_[size_t(index)].get(); }
    std::vector<Node*> Children() const;
    // Creates a child at the end of the child list (with a layout rectangle when `rect`).
    Node* CreateChild(const std::string& name, bool rect = false);
    // Moves this node under `parent` (none: a root of the scene), at the end of its children.
    // worldPositionStays keeps the world placement (position, rotation, scale); otherwise the
    // local values are kept.
    void SetParent(Node* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // The first descendant (depth first) with this name, or none.
    Node* FindDescendant(const std::string& name) const;
    bool IsChildOf(const Node* ancestor) const;

    // --- active flags ---
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- transform ---
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);
    Vec3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e);
    Quat LocalRotation() const { return Quat::FromEuler(localEuler_); }
    void SetLocalRotation(Quat q) { SetLocalEulerAngles(q.ToEuler()); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 Position() const;  // world
    void SetPosition(Vec3 world);
    Quat Rotation() const;  // world
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().ToEuler(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::FromEuler(e)); }
    Vec3 LossyScale() const;  // world scale, componentwise product up the hierarchy

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    // Turns the node about a world point and axis by `degrees` (position and rotation).
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    // --- layout rectangle (UI nodes) ---
    bool HasRect() const { return rect_ != nullptr; }
    RectTransform& Rect();  // adds one when missing
    const RectTransform* RectOrNull() const { return rect_.get(); }
    LocalRect GetLocalRect() const;  // zero-sized at the origin without a rectangle
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Sets sizeDelta so that the rectangle has this size under its current anchors.
    void SetSize(Vec2 size);
    void SetSizeAlong(int axis, float size);
    Vec2 AnchoredPosition() const { return rect_ ? rect_->anchoredPosition : LocalPosition().XY(); }
    void SetAnchoredPosition(Vec2 p);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot) { Rect().pivot = pivot; }
    // Stretches the rectangle over the whole parent rectangle (anchors 0..1, no offsets).
    void StretchToParent();
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vec3 out[4]) const;

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The first enabled component of type T (layout and drawing ignore disabled ones).
    template <class T>
    T* GetEnabledComponent() const {
        for (auto& c : components_)
            if (c->Enabled() && !c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Searches this node, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    // Searches this node, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Every component in attachment order, destroyed ones included until the frame ends.
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // --- lifetime ---
    void Destroy();  // deferred to the end of the frame
    bool IsDestroyed() const { return destroyed_; }

  private:
    friend class Scene;
    Node(Scene* scene, std::string name, bool rect);
    void Attach(std::shared_ptr<Component> c);
    Vec2 AnchorReference() const;  // the anchor reference point in the parent's local space
    std::shared_ptr<Node> DetachFromParent();
    void MarkDestroyed();

    Scene* scene_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    Vec3 localPosition_;  // for rect nodes only z is read from here
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
    std::unique_ptr<RectTransform> rect_;
};

// A weak reference to a node: Get() is none once the node has been destroyed.
class NodeRef {
  public:
    NodeRef() = default;
    NodeRef(Node* n) {  // NOLINT: implicit on purpose, like a pointer
        if (n) ptr_ = n->shared_from_this();
    }
    Node* Get() const {
        auto p = ptr_.lock();
        return p && !p->IsDestroyed() ? p.get() : nullptr;
    }
    Node* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const NodeRef& o) const { return Get() == o.Get(); }

  private:
    std::weak_ptr<Node> ptr_;
};

}  // namespace engine
