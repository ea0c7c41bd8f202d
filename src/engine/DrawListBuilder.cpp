#include "engine/DrawListBuilder.h"

namespace engine {
DrawList BuildDrawList(const Scene&) { return {}; }
}  // namespace engine
