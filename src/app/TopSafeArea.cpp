/*
 * Measures the strip above the safe area when enabled and lowers the target from its remembered
 * place.
 */
#include "app/TopSafeArea.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Input.h"

// With a 2400 high screen and a safe area 2200 high that starts 100 from the top, the bottom gap
// is 100 and the inset |2400 - 2200 - 100| = 100.
float TopSafeArea::TopInset(float screenHeight, float safeHeight, float safeYFromBottom) {
    return std::fabs(screenHeight - safeHeight - safeYFromBottom);
}

void TopSafeArea::OnEnable() {
    GameObject* area = _TransformArea.get();
    if (!area) {
        area = &gameObject();
    }
    Vec2 screen = Input::screenSize();
    Rect safe = Input::safeArea();
    // Screen values run from the top down; the safe area's bottom edge measured upwards:
    float safeYFromBottom = screen.y - (safe.y + safe.height);
    float inset = TopInset(screen.y, safe.height, safeYFromBottom);
    Transform& t = area->transform();
    if (_OriginOf.get() != area) {
        _Origin = t.localPosition();
        _OriginOf = area;
    }
    t.SetLocalPosition({_Origin.x, _Origin.y - inset, 0.0f});
}
