// UIImage: a picture (or a plain rectangle) filling the object's rectangle, optionally
// only partly filled, as progress bars and radial timers are.
#pragma once

#include <string>

#include "base/DrawList.h"
#include "engine/ui/UIGraphic.h"

class UIImage : public UIGraphic {
public:
    std::string texture;  // name in the texture library; empty draws a plain rectangle
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 top
    bool fillClockwise = true;

    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

    void Emit(const UINode& node, Color tint, DrawList& out) const override;
};
