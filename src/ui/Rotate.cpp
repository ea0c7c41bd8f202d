/*
 * Keeps its own copy of the Euler angles, read once in Start, and advances y by frame time.
 */
#include "ui/Rotate.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace QuillmoorGames::WordGame {

void Rotate::Start() {
    angle = GetNode()->EulerAngles();
}

void Rotate::Update() {
    angle.y += GetScene().DeltaTime() * 100.0f;
    GetNode()->SetEulerAngles(angle);
}

}  // namespace QuillmoorGames::WordGame
