// UIMatrix: a 2D affine map of the interface, y down like the screen.
//   x' = a·x + c·y + tx
//   y' = b·x + d·y + ty
// A widget's matrix takes points of its own frame (origin at its pivot) to reference
// pixels on the screen.
#pragma once

#include <cmath>

#include "base/Math.h"

struct UIMatrix {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static UIMatrix Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static UIMatrix Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise as the player sees it (with y down, that turns +x towards −y).
    static UIMatrix Rotation(float degrees) {
        float r = degrees * Mathf::Deg2Rad;
        float cs = std::cos(r);
        float sn = std::sin(r);
        return {cs, -sn, sn, cs, 0, 0};
    }

    // `this` applied after `o`.
    UIMatrix operator*(const UIMatrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    float Determinant() const { return a * d - b * c; }
    // False when the map squashes everything onto a line (a scale of zero).
    bool Inverse(UIMatrix& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-9f) {
            return false;
        }
        float inv = 1.0f / det;
        out = {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }

    // Read from the y axis, so that a mirrored map is the same turn with x flipped.
    float RotationDegrees() const { return std::atan2(c, d) * Mathf::Rad2Deg; }
    // Lengths of the mapped axes; x is negative when the map mirrors.
    Vec2 ScaleFactors() const {
        float sx = std::sqrt(a * a + b * b);
        float sy = std::sqrt(c * c + d * d);
        return {Determinant() < 0 ? -sx : sx, sy};
    }
};
