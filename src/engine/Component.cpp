/*
 * Passes a component's routines and its deferred destruction to the scene, reached through its
 * node.
 */
#include "engine/Component.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

Scene& Component::GetScene() const {
    return node_->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && node_ && node_->ActiveInHierarchy();
}

void Component::Destroy() {
    if (destroyed_) return;
    // Set before queueing, so a repeated Destroy returns early and the component is queued at most
    // once.
    destroyed_ = true;
    if (node_) node_->GetScene().QueueDestroy(shared_from_this());
}

void Component::StartRoutine(Routine routine) {
    GetScene().AddRoutine(this, std::move(routine));
}

void Component::StopAllRoutines() {
    GetScene().StopRoutines(this);
}

}  // namespace engine
