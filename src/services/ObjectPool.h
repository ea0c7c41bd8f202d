#pragma once
// ObjectPool: keeps the clones of one template and hands them out again, so that boards, answer
// slots, line segments and list rows are reused instead of rebuilt. A clone is free exactly while
// its own active flag is off: whoever deactivates a pooled object returns it. The pool never destroys
// anything and never shrinks.
//
// A template is a recipe: a function that builds a fresh node tree, with its components, under the
// parent it is given and returns its root. The recipe's local placement is the clone's.
#include <functional>
#include <vector>

#include "engine/Node.h"

namespace QuillmoorGames::WordGame {

using NodeTemplate = std::function<engine::Node*(engine::Node* parent)>;

class ObjectPool {
  public:
    // Makes `initialSize` clones at once (none when it is 0 or less), each deactivated right after
    // it is made. `parent` is not owned; clones are owned by the scene through their parent.
    ObjectPool(NodeTemplate objectPrefab, int initialSize, engine::Node* parent);

    // The first free clone in creation order, still inactive; a new clone when none is free (it keeps
    // whatever active state the recipe gave it). Callers activate, parent and place it themselves.
    // None only when the recipe itself builds nothing.
    engine::Node* GetObject();
    // Deactivates every clone, in creation order; parents and placement stay as they are.
    void ReturnAllObjectsToPool();

    // Every clone ever made, in creation order (a clone destroyed by someone else reads none).
    const std::vector<engine::NodeRef>& InstantiatedObjects() const { return instantiatedObjects; }

  private:
    engine::Node* CreateObject();

    NodeTemplate objectPrefab;
    std::vector<engine::NodeRef> instantiatedObjects;
    engine::NodeRef parent;
};

}  // namespace QuillmoorGames::WordGame
