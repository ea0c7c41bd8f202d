/*
 * Play records where each child rests, Update places the children relative to that record, and
 * Stop writes it back and clears it.
 */
#include "ui/RowShake.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace QuillmoorGames::WordGame {

void RowShake::Play() {
    // Restores first, so a replay in mid-shake does not record shifted positions as the resting
    // ones.
    Stop();
    for (engine::Node* part : GetNode()->Children()) rest_.push_back({part, part->AnchoredPosition()});
    playing_ = true;
    elapsed_ = 0;
}

void RowShake::Stop() {
    for (const Rest& r : rest_) r.part->SetAnchoredPosition(r.position);
    rest_.clear();
    playing_ = false;
}

void RowShake::Update() {
    if (!playing_) return;
    elapsed_ += GetScene().DeltaTime();
    const float t = seconds > 0 ? elapsed_ / seconds : 1;
    if (t >= 1) return Stop();
    // Three sine swings that fade out linearly: at t = 1/12 the sine is 1, so dx is 18 * 11/12 =
    // 16.5.
    const float dx = amplitude * std::sin(2 * 3.14159265f * 3 * t) * (1 - t);
    for (const Rest& r : rest_) r.part->SetAnchoredPosition({r.position.x + dx, r.position.y});
}

}  // namespace QuillmoorGames::WordGame
