// UIRect: where an interface object sits inside its parent's rectangle.
//
// Layout values follow the usual interface convention: x right, y UP, anchors and pivot
// measured from the bottom-left corner of the parent (0, 0) to its top-right (1, 1).
// Everything this computes for the screen (ScreenRect, the event system, the draw list)
// is in reference pixels with y down, like every other screen value.
//
// The anchored position is the object's Transform local position (x, y), and the
// Transform's local scale and z rotation turn the object about its pivot, so moving,
// scaling and rotating tweens of a Transform work on interface objects as they are.
//
//   size            = (anchorMax − anchorMin) × parent size + sizeDelta
//   pivot position  = parent point at lerp(anchorMin, anchorMax, pivot) + anchored position
//
// An object under a canvas without a UIRect fills its parent (stretch, no insets), still
// offset, scaled and rotated by its Transform.
#pragma once

#include "engine/Component.h"
#include "engine/ui/UIMatrix.h"

class GameObject;

// An object's place: from its own frame (origin at the pivot, y down) to its parent's
// frame, and its rectangle in its own frame.
struct UIPlacement {
    UIMatrix toParent;
    Rect local;
};

class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // A fixed-size box: both anchors at `anchor`, `size` pixels big.
    void SetFixed(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivotPoint = {0.5f, 0.5f});
    // Fills the parent, inset by the given margins (pixels).
    void SetStretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    // Reference pixels, y down: the box around the object as drawn now (with the scale and
    // rotation of it and its parents). The screen itself when the object is under no canvas.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 point) const;

    // The place of any interface object (with or without a UIRect) in a parent whose own
    // frame holds `parentLocal`.
    static UIPlacement Place(const GameObject& object, const Rect& parentLocal);
    // The object's frame to the screen, through its parents up to its canvas.
    static UIPlacement PlaceOnScreen(const GameObject& object);
    static Rect Bounds(const UIMatrix& toScreen, const Rect& local);
};
