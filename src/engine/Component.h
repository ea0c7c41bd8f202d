#pragma once
// Component: behaviour attached to a Node, found by type. Hooks, in the order the scene runs them:
// Awake (creation, once, when the scene flushes newly created components), Start (the first frame
// the component is active in the hierarchy), Update (every frame while active), OnDestroy (when the
// node or the component is destroyed at the end of a frame). Timed routines started by a component
// are dropped with it.
#include <memory>

#include "engine/Routine.h"

namespace engine {

class Node;
class Scene;

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node* GetNode() const { return node_; }
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Active in the hierarchy and enabled.
    bool IsActiveAndEnabled() const;

    // Deferred: the component leaves its node at the end of the frame; IsDestroyed is true at once.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // Runs the routine at once up to its first wait; it resumes in the frame loop. Owned by this
    // component: destroying the component drops it.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

  private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// A weak reference to a component: Get() is none once the component has been destroyed.
template <class T>
class ComponentRef {
  public:
    ComponentRef() = default;
    ComponentRef(T* c) {  // NOLINT: implicit on purpose, like a pointer
        if (c) ptr_ = std::static_pointer_cast<T>(c->shared_from_this());
    }
    T* Get() const {
        auto p = ptr_.lock();
        return p && !p->IsDestroyed() ? p.get() : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

  private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
