#pragma once
// SceneLink<Interface>: a weak reference to a scene component seen through an interface the core
// declares (the screens, the notice banner, the adverts). It reads none before it is set and once
// the component is destroyed, as a single-instance lookup would, so a caller never reaches a
// component that has gone.
#include <memory>

#include "engine/Component.h"

namespace QuillmoorGames::WordGame {

template <class Interface>
class SceneLink {
  public:
    SceneLink() = default;
    // `component` is both an engine component and an implementation of Interface (or none).
    template <class Impl>
    SceneLink(Impl* component)  // NOLINT: implicit on purpose, like a pointer
        : interface_(component) {
        if (component) owner_ = static_cast<engine::Component*>(component)->shared_from_this();
    }

    Interface* Get() const {
        std::shared_ptr<engine::Component> owner = owner_.lock();
        return owner && !owner->IsDestroyed() ? interface_ : nullptr;
    }

  private:
    std::weak_ptr<engine::Component> owner_;
    Interface* interface_ = nullptr;
};

}  // namespace QuillmoorGames::WordGame
