/*
 * Builds linear gradients and finds a point's colour by projecting it onto the gradient axis.
 */
#include "base/Brush.h"

Brush Brush::Linear(Vec2 from, Vec2 to, Color fromColor, Color toColor) {
    Brush b(fromColor);
    b.gradient = true;
    b.from = from;
    b.to = to;
    b.toColor = toColor;
    return b;
}

Color Brush::At(Vec2 p) const {
    if (!gradient) {
        return color;
    }
    Vec2 axis = to - from;
    float len2 = Vec2::Dot(axis, axis);
    // A zero-length axis would divide by zero, so it takes t = 0.
    float t = len2 < Mathf::Epsilon ? 0.0f : Vec2::Dot(p - from, axis) / len2;
    return Color::Lerp(color, toColor, t);
}
