#pragma once
// Walks the scene in drawing order and lists what is visible.
#include "engine/DrawList.h"

namespace engine {
class Scene;
DrawList BuildDrawList(const Scene& scene);
// The same into `list`, whose items (and their strings' storage) are reused: a frame whose list
// looks like the last one's allocates nothing.
void BuildDrawList(const Scene& scene, DrawList& list);
}  // namespace engine
