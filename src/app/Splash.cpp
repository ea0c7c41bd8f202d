#include "app/Splash.h"

#include <algorithm>

#include "app/ArtPaths.h"

namespace QuillmoorGames::WordGame {

engine::DrawList BuildSplash(int width, int height) {
    const float w = float(width), h = float(height);
    engine::DrawList list;
    // The backdrop as the scene's CoverFit places it: 1080 x 1920 scaled to cover, centred.
    constexpr float kAspect = 1080.0f / 1920.0f;
    const float bw = w / h > kAspect ? w : h * kAspect, bh = w / h > kAspect ? w / kAspect : h;
    engine::DrawItem backdrop;
    backdrop.kind = engine::DrawItem::Kind::Picture;
    backdrop.picture = Art::Background;
    backdrop.rasterScale = 0.25f;  // as the scene's
    backdrop.transform = engine::Mat4::TRS({w / 2, h / 2, 0}, engine::Quat{}, {1, 1, 1});
    backdrop.x = -bw / 2, backdrop.y = -bh / 2, backdrop.w = bw, backdrop.h = bh;
    list.push_back(backdrop);
    // The title where the main screen's logo will be, in the background's light text colour.
    const float unit = std::min(w, h * kAspect);
    engine::DrawItem title;
    title.kind = engine::DrawItem::Kind::Text;
    title.text = "LETTERLOOM";
    title.bold = true;
    title.fontSize = unit * 0.11f;
    title.color = {1.0f, 0.973f, 0.925f, 1};
    title.transform = engine::Mat4::TRS({w / 2, h * 0.9f - unit * 0.1f, 0}, engine::Quat{}, {1, 1, 1});
    title.x = -unit * 0.45f, title.y = -unit * 0.08f, title.w = unit * 0.9f, title.h = unit * 0.16f;
    list.push_back(title);
    return list;
}

}  // namespace QuillmoorGames::WordGame
