#include "engine/EventSystem.h"

namespace engine {
struct EventSystem::State {};
EventSystem::EventSystem(Scene& scene) : scene_(scene) {}
EventSystem::~EventSystem() = default;
void EventSystem::Dispatch(const PointerEvent&) {}
Node* EventSystem::Raycast(Vec2) const { return nullptr; }
bool EventSystem::IsDragging() const { return false; }
}  // namespace engine
