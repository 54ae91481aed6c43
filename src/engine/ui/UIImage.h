// UIImage: a picture (or a plain rectangle) filling the object's rectangle, optionally
// only partly filled, as progress bars and radial timers are.
//
// Simple draws the picture stretched over the rectangle. Sliced keeps the picture's
// borders at their size and stretches only its edges and middle (see NineSlice), so
// buttons and panels of any size keep the round corners they were painted with; a sliced
// image ignores the fill settings.
#pragma once

#include <string>

#include "base/DrawList.h"
#include "engine/ui/NineSlice.h"
#include "engine/ui/UIGraphic.h"

class UIImage : public UIGraphic {
public:
    enum class ImageType { Simple, Sliced };

    std::string texture;  // name in the texture library; empty draws a plain rectangle
    ImageType type = ImageType::Simple;
    NineSlice slice;  // Sliced: the picture's size and kept borders
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 top
    bool fillClockwise = true;

    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }
    // Draws `picture` sliced by `borders` from now on.
    void SetSliced(const std::string& picture, const NineSlice& borders);

    void Emit(const UINode& node, Color tint, DrawList& out) const override;

private:
    SpriteDraw Piece(const UINode& node, const Rect& part, Color tint) const;
};
