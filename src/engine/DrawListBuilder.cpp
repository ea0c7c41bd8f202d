#include "engine/DrawListBuilder.h"

#include <optional>
#include <unordered_map>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectMask.h"
#include "engine/Scene.h"
#include "engine/ScreenSpace.h"
#include "engine/Text.h"

namespace engine {
namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

struct Builder {
    Mat4 worldToScreen;
    std::unordered_map<const Image*, Color> tints;
    DrawList out;

    // Buttons tint an image that may sit anywhere (usually their own node); find them first.
    void CollectTints(const Node& n) {
        if (!n.ActiveSelf() || n.IsDestroyed()) return;
        for (Button* b : n.GetComponents<Button>())
            if (b->Enabled() && !b->IsDestroyed() && b->target) tints[b->target] = b->CurrentTint();
        for (int i = 0; i < n.ChildCount(); ++i) CollectTints(*n.Child(i));
    }

    static const Button* PressedButton(const Node& n) {
        for (Button* b : n.GetComponents<Button>())
            if (b->Enabled() && !b->IsDestroyed() && b->Interactable() && b->IsPressed() &&
                b->pressedScale != 1.0f)
                return b;
        return nullptr;
    }

    void Visit(const Node& n, const Mat4& parentWorld, bool parentCanvas, std::optional<ScreenRect> clip) {
        if (!n.ActiveSelf() || n.IsDestroyed()) return;
        Mat4 world = parentWorld * n.LocalMatrix();
        const bool canvas = parentCanvas || n.GetComponent<Canvas>() != nullptr;
        const LocalRect rect = n.GetLocalRect();
        if (const Button* b = PressedButton(n)) {
            // The squash is drawing only: the node and its layout stay where they are.
            Vec3 c{rect.Center().x, rect.Center().y, 0};
            float s = b->pressedScale;
            world = world * Mat4::TRS(c, Quat{}, {s, s, 1}) * Mat4::TRS(c * -1.0f, Quat{}, {1, 1, 1});
        }
        const Mat4 screen = canvas ? world : worldToScreen * world;
        // Under a mask, a graphic that lies wholly outside it is not drawn at all: a long list costs
        // only its visible rows (no texture is made for a row scrolled out of view).
        bool clippedAway = clip && (clip->w <= 0 || clip->h <= 0);
        if (clip && !clippedAway && rect.width > 0 && rect.height > 0) {
            const ScreenRect seen = clip->Intersect(ScreenBounds(screen, rect));
            clippedAway = seen.w <= 0 || seen.h <= 0;
        }

        if (!clippedAway && rect.width > 0 && rect.height > 0) {
            for (auto& comp : n.Components()) {
                if (comp->IsDestroyed() || !comp->Enabled()) continue;
                DrawItem item;
                if (auto* img = dynamic_cast<const Image*>(comp.get())) {
                    item.color = img->color;
                    auto t = tints.find(img);
                    if (t != tints.end()) item.color = Multiply(item.color, t->second);
                    if (img->picture.empty()) {
                        item.kind = DrawItem::Kind::Shape;
                        item.shape = img->shape;
                        item.cornerRadius = img->cornerRadius;
                        item.thickness = img->thickness;
                    } else {
                        item.kind = DrawItem::Kind::Picture;
                        item.picture = img->picture;
                        item.preserveAspect = img->preserveAspect;
                        item.rasterScale = img->rasterScale;
                    }
                } else if (auto* txt = dynamic_cast<const Text*>(comp.get())) {
                    if (txt->text.empty()) continue;
                    item.kind = DrawItem::Kind::Text;
                    item.color = txt->color;
                    item.text = txt->text;
                    item.fontSize = txt->fontSize * txt->sizeScale;
                    item.bold = txt->bold;
                    item.align = txt->align;
                    item.shrinkToFit = txt->shrinkToFit;
                } else {
                    continue;
                }
                if (item.color.a <= 0) continue;
                item.transform = screen;
                item.x = rect.x;
                item.y = rect.y;
                item.w = rect.width;
                item.h = rect.height;
                item.clip = clip;
                out.push_back(std::move(item));
            }
        }

        std::optional<ScreenRect> childClip = clip;
        for (RectMask* m : n.GetComponents<RectMask>())
            if (m->Enabled() && !m->IsDestroyed()) {
                ScreenRect r = ScreenBounds(screen, rect);
                childClip = clip ? clip->Intersect(r) : r;
                break;
            }
        for (int i = 0; i < n.ChildCount(); ++i) Visit(*n.Child(i), world, canvas, childClip);
    }
};

}  // namespace

DrawList BuildDrawList(const Scene& scene) {
    Builder b;
    b.worldToScreen = scene.WorldToScreenMatrix();
    for (auto& r : scene.Roots()) b.CollectTints(*r);
    for (auto& r : scene.Roots()) b.Visit(*r, Mat4::Identity(), false, std::nullopt);
    return std::move(b.out);
}

}  // namespace engine
