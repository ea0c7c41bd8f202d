#include "engine/LayoutPass.h"

namespace engine {
void RunLayoutPass(Scene&) {}
}  // namespace engine
