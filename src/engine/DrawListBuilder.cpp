/*
 * Flattens the scene's node tree into a draw list in two passes. The first gathers the tints that
 * buttons give to images, which are sorted so that the second can look them up. The second goes
 * depth first, a node before its children, handing down the world matrix, the canvas flag and the
 * clip rectangle, and adds an item for each image or text that can be seen. Items already in the
 * caller's list are overwritten in place and the surplus is cut off at the end.
 */
#include "engine/DrawListBuilder.h"

#include <algorithm>
#include <optional>
#include <vector>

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
    std::vector<std::pair<const Image*, Color>> tints;  // sorted by image once collected
    DrawList& out;
    // Items written in this build; entries of out beyond it are left over from the list's earlier
    // contents.
    size_t count = 0;

    // The next item of the list, every field at its default; an item kept from an earlier list
    // keeps its strings' storage.
    DrawItem& Next() {
        if (count == out.size()) out.emplace_back();
        DrawItem& item = out[count++];
        std::string text = std::move(item.text), picture = std::move(item.picture);
        text.clear();
        picture.clear();
        // Without the full reset, a field set for an earlier text or picture would linger in a
        // shape and make equal frames compare as different.
        item = DrawItem{};
        item.text = std::move(text);
        item.picture = std::move(picture);
        return item;
    }

    // Buttons tint an image that may sit anywhere (usually their own node); find them first.
    void CollectTints(const Node& n) {
        // Same test as in Visit: a button in a subtree that is not drawn tints nothing, even if
        // its target lies elsewhere.
        if (!n.ActiveSelf() || n.IsDestroyed()) return;
        for (const auto& c : n.Components())
            if (auto* b = dynamic_cast<const Button*>(c.get()))
                if (b->Enabled() && !b->IsDestroyed() && b->target)
                    tints.emplace_back(b->target, b->CurrentTint());
        for (int i = 0; i < n.ChildCount(); ++i) CollectTints(*n.Child(i));
    }

    static const Button* PressedButton(const Node& n) {
        for (const auto& c : n.Components())
            if (auto* b = dynamic_cast<const Button*>(c.get()))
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
            // Scales about the rectangle's centre: move it to the origin, scale, move back. With
            // the centre at 50 and a scale of 0.9, the edges 0 and 100 go to 5 and 95. The changed
            // world matrix is also passed to the children, so a button's label shrinks with it.
            world = world * Mat4::TRS(c, Quat{}, {s, s, 1}) * Mat4::TRS(c * -1.0f, Quat{}, {1, 1, 1});
        }
        // From a Canvas downward, world coordinates are already screen pixels, so the scene's
        // matrix is left out.
        const Mat4 screen = canvas ? world : worldToScreen * world;
        // Under a mask, a graphic that lies wholly outside it is not drawn at all: a long list costs
        // only its visible rows (no texture is made for a row scrolled out of view).
        bool clippedAway = clip && (clip->w <= 0 || clip->h <= 0);
        if (clip && !clippedAway && rect.width > 0 && rect.height > 0) {
            const ScreenRect seen = clip->Intersect(ScreenBounds(screen, rect));
            clippedAway = seen.w <= 0 || seen.h <= 0;
        }

        // Only this node's own graphics are skipped. The children are still visited, since they
        // may reach outside their parent's rectangle.
        if (!clippedAway && rect.width > 0 && rect.height > 0) {
            for (auto& comp : n.Components()) {
                if (comp->IsDestroyed() || !comp->Enabled()) continue;
                const auto* img = dynamic_cast<const Image*>(comp.get());
                const auto* txt = img ? nullptr : dynamic_cast<const Text*>(comp.get());
                if (!img && (!txt || txt->text.empty())) continue;
                Color color = img ? img->color : txt->color;
                if (img) {
                    // The search lands on the first entry for this image, which BuildDrawList has
                    // given the winning tint.
                    auto t = std::lower_bound(tints.begin(), tints.end(), img,
                                              [](const auto& e, const Image* i) { return e.first < i; });
                    if (t != tints.end() && t->first == img) color = Multiply(color, t->second);
                }
                // Tested after tinting, since a tint can make the image fully transparent, and
                // before Next, so that no item is used up.
                if (color.a <= 0) continue;
                DrawItem& item = Next();
                item.color = color;
                if (img) {
                    if (img->picture.empty()) {
                        item.kind = DrawItem::Kind::Shape;
                        item.shape = img->shape;
                        item.cornerRadius = img->cornerRadius;
                        item.thickness = img->thickness;
                    } else {
                        item.kind = DrawItem::Kind::Picture;
                        item.picture.assign(img->picture);
                        item.preserveAspect = img->preserveAspect;
                        item.rasterScale = img->rasterScale;
                    }
                } else {
                    item.kind = DrawItem::Kind::Text;
                    item.text.assign(txt->text);
                    item.fontSize = txt->fontSize * txt->sizeScale;
                    item.bold = txt->bold;
                    item.align = txt->align;
                    item.shrinkToFit = txt->shrinkToFit;
                }
                item.transform = screen;
                item.x = rect.x;
                item.y = rect.y;
                item.w = rect.width;
                item.h = rect.height;
                // This is the clip from above: a mask on this node limits its children, not its
                // own graphics.
                item.clip = clip;
            }
        }

        std::optional<ScreenRect> childClip = clip;
        for (const auto& c : n.Components())
            if (auto* m = dynamic_cast<const RectMask*>(c.get()); m && m->Enabled() && !m->IsDestroyed()) {
                ScreenRect r = ScreenBounds(screen, rect);
                // Nested masks can only narrow the clip. If they do not overlap, the empty result
                // hides the graphics below. Only the node's first live mask counts.
                childClip = clip ? clip->Intersect(r) : r;
                break;
            }
        for (int i = 0; i < n.ChildCount(); ++i) Visit(*n.Child(i), world, canvas, childClip);
    }
};

}  // namespace

void BuildDrawList(const Scene& scene, DrawList& list) {
    Builder b{scene.WorldToScreenMatrix(), {}, list};
    for (auto& r : scene.Roots()) b.CollectTints(*r);
    // The last button to name an image wins, as it would writing into a map in this order.
    std::stable_sort(b.tints.begin(), b.tints.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    // Going backward carries the last tint to the front of each run: tints 1, 2, 3 on one image
    // become 1, 3, 3 and then 3, 3, 3. With no entries or one, the loop does not run.
    for (size_t i = b.tints.size(); i-- > 1;)
        if (b.tints[i - 1].first == b.tints[i].first) b.tints[i - 1].second = b.tints[i].second;
    for (auto& r : scene.Roots()) b.Visit(*r, Mat4::Identity(), false, std::nullopt);
    // Drops the items an earlier, longer list left behind.
    list.resize(b.count);
}

DrawList BuildDrawList(const Scene& scene) {
    DrawList list;
    BuildDrawList(scene, list);
    return list;
}

}  // namespace engine
