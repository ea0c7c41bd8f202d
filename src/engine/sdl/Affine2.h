#pragma once
// A 2D affine map from an item's local units (y up) to window pixels (y down), as the SDL
// renderer draws: x' = a x + c y + tx, y' = b x + d y + ty.
#include <cmath>

#include "engine/Math.h"

namespace engine::sdl {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The screen part of an item transform (screen pixels, y up), flipped to y down for a target
    // `screenHeight` pixels tall. The z column is dropped: drawing is orthographic.
    static Affine2 FromScreenTransform(const Mat4& m, float screenHeight) {
        return {m.m[0], -m.m[1], m.m[4], -m.m[5], m.m[12], screenHeight - m.m[13]};
    }

    // This map after `inner`: (*this)(inner(p)).
    Affine2 operator*(const Affine2& n) const {
        return {a * n.a + c * n.b, b * n.a + d * n.b,        a * n.c + c * n.d,
                b * n.c + d * n.d, a * n.tx + c * n.ty + tx, b * n.tx + d * n.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float Det() const { return a * d - b * c; }
    // Pixels per local unit along local x and local y.
    float ScaleX() const { return std::hypot(a, b); }
    float ScaleY() const { return std::hypot(c, d); }
    // True when local axes stay on screen axes (no rotation or shear; mirroring allowed).
    bool AxisAligned() const { return std::fabs(b) <= 1e-4f * ScaleX() && std::fabs(c) <= 1e-4f * ScaleY(); }
    // The inverse map; only meaningful when Det() is not zero.
    Affine2 Inverse() const {
        float det = Det();
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace engine::sdl
