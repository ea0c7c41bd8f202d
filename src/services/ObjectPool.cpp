/*
 * A clone's own active flag is the only record of whether it is free, so there is no separate free
 * list to keep in step. CreateObject is the one place clones are made and recorded, both for the
 * initial stock and when GetObject finds none free.
 */
#include "services/ObjectPool.h"

#include "engine/Scene.h"

namespace QuillmoorGames::WordGame {

ObjectPool::ObjectPool(NodeTemplate objectPrefab_, int initialSize, engine::Node* parent_)
    : objectPrefab(std::move(objectPrefab_)), parent(parent_) {
    for (int i = 0; i < initialSize; ++i)
        if (engine::Node* clone = CreateObject()) clone->SetActive(false);
}

// A second call before the first result is activated returns that same clone, because it still
// counts as free.
engine::Node* ObjectPool::GetObject() {
    for (const engine::NodeRef& ref : instantiatedObjects) {
        engine::Node* clone = ref.Get();
        if (clone && !clone->ActiveSelf()) return clone;
    }
    return CreateObject();
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (const engine::NodeRef& ref : instantiatedObjects)
        if (engine::Node* clone = ref.Get()) clone->SetActive(false);
}

engine::Node* ObjectPool::CreateObject() {
    if (!objectPrefab) return nullptr;
    engine::Node* under = parent.Get();
    engine::Node* clone = objectPrefab(under);
    if (!clone) return nullptr;
    // A recipe that built its tree elsewhere still delivers it under the pool's parent, with the
    // local values it was given.
    if (clone->Parent() != under) clone->SetParent(under, false);
    instantiatedObjects.push_back(clone);
    // Flushed before the clone is handed out, and so before the constructor deactivates it.
    clone->GetScene().FlushAwake();
    return clone;
}

}  // namespace QuillmoorGames::WordGame
