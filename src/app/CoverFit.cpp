/*
 * Recomputes a centred, parent-covering size from the parent's current rectangle, on creation and
 * on each update.
 */
#include "app/CoverFit.h"

#include "engine/Node.h"

namespace QuillmoorGames::WordGame {

void CoverFit::Fit() {
    engine::Node* node = GetNode();
    engine::Node* parent = node->Parent();
    if (!parent || aspect <= 0) return;
    const engine::Vec2 room = parent->Size();
    if (room.x <= 0 || room.y <= 0) return;
    // With an aspect of 0.5625, a room of 1920 x 1080 is wider and gives about 1920 x 3413; 1080 x
    // 2400 is narrower and gives 1350 x 2400.
    engine::Vec2 size = room.x / room.y > aspect ? engine::Vec2{room.x, room.x / aspect}
                                                 : engine::Vec2{room.y * aspect, room.y};
    node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node->SetPivot({0.5f, 0.5f});
    node->SetAnchoredPosition({0, 0});
    if (node->Size().x != size.x || node->Size().y != size.y) node->SetSize(size);
}

}  // namespace QuillmoorGames::WordGame
