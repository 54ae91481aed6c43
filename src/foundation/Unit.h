// Unit: the suffixes shown after the mantissa of a big value. Row k is the suffix of
// unit k + 1; unit 0 has none.
#pragma once

#include <string>
#include <vector>

struct UnitProperty {
    int Id = 0;
    std::string Extension;
};

class Unit {
public:
    std::vector<UnitProperty> _UnitProperties;

    // The suffix of row `id`; past the end the last row's, so every larger unit still
    // shows a suffix. Empty for an empty table or a negative id.
    const std::string& GetExtensionWithIndex(int id) const;
    int GetSize() const { return static_cast<int>(_UnitProperties.size()); }
};
