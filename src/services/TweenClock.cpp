/*
 * Supplies the time for tweens, preferring the current scene's clock and falling back to the
 * system clock in the same unit.
 */
#include "services/TweenClock.h"

#include <chrono>

#include "engine/Scene.h"

namespace QuillmoorGames::WordGame {

double TweenClock::NowMilliseconds() {
    if (engine::Scene* scene = engine::Scene::Current()) return scene->GetClock().WallMilliseconds();
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

}  // namespace QuillmoorGames::WordGame
