/*
 * Writes each wait's condition into the coroutine's promise, a frame flag or a wake time, for
 * Scene::RunRoutines to test.
 */
#include "engine/Routine.h"

#include "engine/Scene.h"

namespace engine {

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    Scene* scene = Scene::Current();
    h.promise().waitFrame = false;
    h.promise().wakeAt = (scene ? scene->Time() : 0.0) + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitFrame = true;
}

}  // namespace engine
