// BoxData: the picture of each kind of reward box.
#pragma once

#include <string>
#include <vector>

#include "foundation/BoxEnums.h"

struct BoxProperty {
    BoxEnums::BoxId BoxId = BoxEnums::BoxId::RandomBox;
    std::string Icon;
};

class BoxData {
public:
    std::vector<BoxProperty> _BoxProperties;

    // The icon of the first row with that id; empty (no picture) when there is none.
    std::string GetIcon(BoxEnums::BoxId id) const;
    int GetSize() const { return static_cast<int>(_BoxProperties.size()); }
};
