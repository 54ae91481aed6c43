// ColorData: the speed-trail colour of each car level.
#pragma once

#include <vector>

#include "base/Math.h"

struct ColorProperty {
    int Level = 0;
    ::Color Color = ::Color::White();
};

class ColorData {
public:
    std::vector<ColorProperty> _ColorProperties;

    // The colour of the first row with that level; white when there is none.
    Color GetColor(int level) const;
    int GetSize() const { return static_cast<int>(_ColorProperties.size()); }
};
