// Canvas: the root of an interface, covering the 1080×1920 reference screen (or only its
// safe area, clear of notches and bars). Canvases are drawn and hit in ascending
// sortingOrder; a canvas inside another canvas is simply part of the outer one.
#pragma once

#include "base/Math.h"
#include "engine/Component.h"

class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool useSafeArea = false;

    // The canvas's rectangle in reference pixels, given the screen and its safe area.
    Rect RectOnScreen(Vec2 screenSize, Rect safeArea) const;
    // The same, with the screen and safe area of the running engine's input (the
    // reference screen when there is none).
    Rect RectOnScreen() const;

    // The reference screen and safe area as the running engine's input reports them.
    static Vec2 CurrentScreenSize();
    static Rect CurrentSafeArea();
};
