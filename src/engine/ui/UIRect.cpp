/*
 * Computes where interface objects land on the screen from anchors, pivot, size and Transform.
 * Place resolves one object against its parent's rectangle and is where y up layout values become
 * y down. PlaceOnScreen gathers the parents up to the outermost enabled canvas, then chains Place
 * from there back down to the object. ScreenRect and ContainsScreenPoint recompute that chain on
 * each call, so they reflect the current transforms.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace {

// Interface objects turn about the axis that looks into the screen only.
float ZRotationDegrees(const Quat& q) {
    // A pure z turn by an angle has z = sin(angle / 2) and w = cos(angle / 2). For 90 degrees both
    // are about 0.707, atan2 gives 45, and doubling restores 90.
    return 2.0f * std::atan2(q.z, q.w) * Mathf::Rad2Deg;
}

const Canvas* EnabledCanvas(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->enabled() ? canvas : nullptr;
}

}  // namespace

Vec2 UIRect::anchoredPosition() const {
    return transform().localPosition().xy();
}

void UIRect::SetAnchoredPosition(Vec2 position) {
    Vec3 p = transform().localPosition();
    transform().SetLocalPosition({position.x, position.y, p.z});
}

void UIRect::SetFixed(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivotPoint) {
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = pivotPoint;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void UIRect::SetStretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With full stretch the size is the parent's plus sizeDelta, so insets make it negative. In a
    // parent 200 wide, left 10 and right 30 give width 160 and a pivot at 100 - 10 = 90, so the
    // box runs from 10 to 170.
    sizeDelta = {-(left + right), -(top + bottom)};
    // The pivot sits halfway between the insets.
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

UIPlacement UIRect::Place(const GameObject& object, const Rect& parentLocal) {
    const UIRect* rect = object.GetComponent<UIRect>();
    Vec2 aMin = rect ? rect->anchorMin : Vec2{0, 0};
    Vec2 aMax = rect ? rect->anchorMax : Vec2{1, 1};
    Vec2 piv = rect ? rect->pivot : Vec2{0.5f, 0.5f};
    Vec2 delta = rect ? rect->sizeDelta : Vec2{0, 0};
    const Transform& t = object.transform();
    Vec3 offset = t.localPosition();

    // Anchor lines in the parent's frame (y down: the lower anchor has the larger y).
    float left = parentLocal.x + aMin.x * parentLocal.width;
    float right = parentLocal.x + aMax.x * parentLocal.width;
    // An anchor of 0.25 in a parent 100 high, starting at y 0, lies at 100 - 25 = 75 from the top.
    float lower = parentLocal.y + parentLocal.height - aMin.y * parentLocal.height;
    float upper = parentLocal.y + parentLocal.height - aMax.y * parentLocal.height;

    // Insets larger than the parent would make the size negative; it stops at zero instead.
    float width = std::max(0.0f, (right - left) + delta.x);
    float height = std::max(0.0f, (lower - upper) + delta.y);
    Vec2 pivotInParent{left + piv.x * (right - left) + offset.x,
                       lower - piv.y * (lower - upper) - offset.y};

    Vec3 scale = t.localScale();
    UIPlacement out;
    // The rightmost matrix applies first: scale, then turn, both about the pivot at the origin,
    // then the move into the parent. Another order would shift the pivot or skew the turn.
    out.toParent = UIMatrix::Translation(pivotInParent) *
                   UIMatrix::Rotation(ZRotationDegrees(t.localRotation())) *
                   UIMatrix::Scale({scale.x, scale.y});
    // pivot.y counts from the bottom, so the top edge is (1 - pivot.y) of the height above the
    // origin. A pivot at the top puts that edge at 0.
    out.local = {-piv.x * width, -(1.0f - piv.y) * height, width, height};
    return out;
}

UIPlacement UIRect::PlaceOnScreen(const GameObject& object) {
    std::vector<const GameObject*> chain;
    size_t canvasAt = 0;
    bool underCanvas = false;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if (EnabledCanvas(t->gameObject())) {
            canvasAt = chain.size() - 1;  // keeps the outermost
            underCanvas = true;
        }
    }
    // The canvas supplies the starting rectangle and is not placed itself, so the walk begins with
    // its child. Without a canvas the whole chain is placed, starting from the screen's rectangle.
    size_t top = underCanvas ? canvasAt : chain.size();
    Rect screen = underCanvas
                      ? EnabledCanvas(*chain[top])->RectOnScreen()
                      : Rect{0, 0, Canvas::CurrentScreenSize().x, Canvas::CurrentScreenSize().y};
    UIPlacement placed;
    placed.toParent = UIMatrix::Translation({screen.x, screen.y});
    placed.local = {0, 0, screen.width, screen.height};
    // Runs from the outermost object inward, since each child needs its parent's finished
    // rectangle. The test decrements before the body, so the unsigned index stops after 0 without
    // wrapping into it.
    for (size_t i = top; i-- > 0;) {
        UIPlacement child = Place(*chain[i], placed.local);
        placed.toParent = placed.toParent * child.toParent;
        placed.local = child.local;
    }
    return placed;
}

Rect UIRect::Bounds(const UIMatrix& toScreen, const Rect& local) {
    // All four corners are needed, because a turn can make any of them the extreme one.
    const Vec2 corners[] = {
        toScreen.Apply({local.x, local.y}),
        toScreen.Apply({local.x + local.width, local.y}),
        toScreen.Apply({local.x, local.y + local.height}),
        toScreen.Apply({local.x + local.width, local.y + local.height}),
    };
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect UIRect::ScreenRect() const {
    UIPlacement placed = PlaceOnScreen(gameObject());
    return Bounds(placed.toParent, placed.local);
}

bool UIRect::ContainsScreenPoint(Vec2 point) const {
    UIPlacement placed = PlaceOnScreen(gameObject());
    UIMatrix inverse;
    // An object scaled to zero has no inverse and contains no point.
    if (!placed.toParent.Inverse(inverse)) {
        return false;
    }
    return placed.local.Contains(inverse.Apply(point));
}
