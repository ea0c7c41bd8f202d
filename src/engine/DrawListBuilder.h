#pragma once
// Walks the scene in drawing order and lists what is visible.
#include "engine/DrawList.h"

namespace engine {
class Scene;
DrawList BuildDrawList(const Scene& scene);
}  // namespace engine
