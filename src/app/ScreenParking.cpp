#include "app/ScreenParking.h"

#include "core/Utilities.h"
#include "engine/Node.h"
#include "services/Tween.h"
#include "ui/UIScreen.h"

namespace QuillmoorGames::WordGame {
namespace {

// Scales a node's X placement and the ends of its running X slide by `ratio`.
void Rescale(engine::Node* node, float ratio, bool anchored) {
    if (anchored) {
        engine::Vec2 a = node->AnchoredPosition();
        node->SetAnchoredPosition({a.x * ratio, a.y});
    } else {
        engine::Vec3 p = node->Position();
        node->SetPosition({p.x * ratio, p.y, p.z});
    }
    if (Tween* slide = Tween::GetTween(node, TweenType::PositionX); slide && !slide->isDestroyed) {
        slide->fromValue *= ratio;
        slide->toValue *= ratio;
    }
}

}  // namespace

void ScreenParking::Update() {
    const float width = GetNode()->Width();
    const float worldWidth = Utilities::WorldWidth();
    // A minimised window may report nothing; keep the last real width for when it comes back.
    if (width <= 0 || worldWidth <= 0) return;
    const bool resized = width_ > 0 && width != width_;
    const bool worldResized = worldWidth_ > 0 && worldWidth != worldWidth_;
    if (resized || worldResized) {
        for (UIScreen* screen : screens) {
            if (!screen) continue;
            if (resized) Rescale(screen->RectT(), width / width_, true);
            if (worldResized)
                for (const engine::NodeRef& ref : screen->worldObjects)
                    if (engine::Node* obj = ref.Get()) Rescale(obj, worldWidth / worldWidth_, false);
        }
    }
    width_ = width;
    worldWidth_ = worldWidth;
}

}  // namespace QuillmoorGames::WordGame
