/*
 * Builds the mapping from a node's local space to screen pixels and answers questions about it:
 * the inverse for a point, bounding boxes, inherited clips and visibility. LocalToScreen chooses
 * between the canvas and camera paths, and ClipRectOf uses it with ScreenBounds for each masked
 * ancestor. Visibility tests work on the finished draw items alone.
 */
#include "engine/ScreenSpace.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/RectMask.h"
#include "engine/Scene.h"

namespace engine {

bool IsCanvasContent(const Node& node) {
    return node.GetComponentInParent<Canvas>() != nullptr;
}

Mat4 LocalToScreen(const Node& node) {
    Mat4 world = node.LocalToWorld();
    if (IsCanvasContent(node)) return world;
    return node.GetScene().WorldToScreenMatrix() * world;
}

bool ScreenToLocal(const Mat4& m, Vec2 screen, Vec2& local) {
    // Solve the x/y rows for a point on the plane z = 0: this also holds for planes tilted by
    // X or Y rotations, where a full inverse would leave a z component behind.
    const float* a = m.m;
    // Determinant of the x and y axes, stored in columns. With scale 2 and offset (100, 50),
    // screen point (110, 70) gives det 4 and local (5, 10).
    float det = a[0] * a[5] - a[4] * a[1];
    if (std::fabs(det) < 1e-12f) return false;
    float dx = screen.x - a[12], dy = screen.y - a[13];
    local = {(dx * a[5] - a[4] * dy) / det, (a[0] * dy - a[1] * dx) / det};
    return true;
}

ScreenRect ScreenBounds(const Mat4& m, const LocalRect& r) {
    // All four corners are needed, since rotation can make any of them the extreme one.
    Vec3 c[4] = {m.TransformPoint({r.x, r.y, 0}), m.TransformPoint({r.x, r.y + r.height, 0}),
                 m.TransformPoint({r.x + r.width, r.y + r.height, 0}),
                 m.TransformPoint({r.x + r.width, r.y, 0})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<ScreenRect> ClipRectOf(const Node& node) {
    std::optional<ScreenRect> clip;
    // The walk starts at the parent, so a node's own mask does not clip the node itself.
    for (const Node* p = node.Parent(); p; p = p->Parent()) {
        bool masked = false;
        for (RectMask* m : p->GetComponents<RectMask>())
            if (m->Enabled() && !m->IsDestroyed()) masked = true;
        if (!masked) continue;
        ScreenRect r = ScreenBounds(LocalToScreen(*p), p->GetLocalRect());
        clip = clip ? clip->Intersect(r) : r;
    }
    return clip;
}

bool ShowsOnScreen(const DrawItem& item, int width, int height) {
    // Half of one 8-bit alpha step is the limit; the negated test also rejects a NaN alpha.
    if (!(item.color.a > 0.5f / 255.f)) return false;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Vec3 corner : {Vec3{item.x, item.y, 0}, Vec3{item.x + item.w, item.y, 0},
                        Vec3{item.x, item.y + item.h, 0}, Vec3{item.x + item.w, item.y + item.h, 0}}) {
        const Vec3 p = item.transform.TransformPoint(corner);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;  // let the renderer decide
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const float margin = item.kind == DrawItem::Kind::Text ? item.fontSize : 2.0f;
    ScreenRect area{-margin, -margin, float(width) + 2 * margin, float(height) + 2 * margin};
    // The margin widens the screen area but not the clip, which still cuts exactly.
    if (item.clip) area = area.Intersect(*item.clip);
    // The edge comparisons include touching, so an empty clip needs the separate size test.
    return maxX >= area.x && minX <= area.x + area.w && maxY >= area.y && minY <= area.y + area.h &&
           area.w > 0 && area.h > 0;
}

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Disjoint rectangles give zero size, not negative: spans 0 to 10 and 20 to 25 yield x 20,
    // width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
