// UITree: the interface as one moment sees it. Every shown object under a canvas, in
// drawing order (canvases by sortingOrder, then depth first, later siblings on top), with
// its place on screen and what the canvas groups above it allow.
//
// Built afresh whenever it is needed (input, drawing, snapshot), so it always matches the
// objects as they are; nothing in it outlives the call that built it.
#pragma once

#include <vector>

#include "engine/ui/UIMatrix.h"

class Engine;
class GameObject;

struct UINode {
    GameObject* object = nullptr;
    int parent = -1;  // index in the tree; −1 for a canvas
    UIMatrix toScreen;
    Rect local;                  // in the object's own frame (origin at its pivot, y down)
    float alpha = 1.0f;          // the canvas groups above, multiplied
    bool interactable = true;    // every group above allows interaction
    bool blocksRaycasts = true;  // every group above lets touches land
    bool clipped = false;        // a scroll list above cuts it to `clip`
    Rect clip;                   // screen pixels
    int sortingOrder = 0;        // of its canvas

    Rect ScreenBounds() const;
    // Where a screen point falls in the object's frame; false when the object is scaled
    // to nothing.
    bool ToLocal(Vec2 screen, Vec2& local) const;
    // The screen point at a normalised place of the rectangle ((0, 0) top-left).
    Vec2 ScreenPointAt(Vec2 normalized) const;
    // Inside the rectangle and not cut away by a scroll list.
    bool Contains(Vec2 screen) const;
};

class UITree {
public:
    static UITree Build(const Engine& engine, Vec2 screenSize, Rect safeArea);

    const std::vector<UINode>& nodes() const { return _Nodes; }
    // Index of the object's node; −1 when it is not shown.
    int IndexOf(const GameObject* object) const;
    // The top-most node under the point that catches touches; −1 for none.
    int Raycast(Vec2 screen) const;
    // Whether the node's object would catch a touch landing on it.
    static bool IsTouchTarget(const UINode& node);

private:
    void Visit(GameObject& object, int parent);
    void VisitChildren(GameObject& object, int index);

    std::vector<UINode> _Nodes;
};
