// Brush: what a painted shape is filled with, one colour or a linear gradient.
#pragma once

#include "base/Math.h"

struct Brush {
    Color color = Color::White();
    bool gradient = false;
    Vec2 from;
    Vec2 to;
    Color toColor = Color::White();

    Brush() = default;
    Brush(Color c) : color(c) {}  // NOLINT: a colour is the everyday brush
    static Brush Linear(Vec2 from, Vec2 to, Color fromColor, Color toColor);
    Color At(Vec2 p) const;
};
