// LanguageIcon: the flag of each interface language.
#pragma once

#include <string>
#include <vector>

#include "foundation/LanguageEnums.h"

struct LanguageProperty {
    LanguageEnums::LanguageId Id = LanguageEnums::LanguageId::English;
    std::string Icon;
};

class LanguageIcon {
public:
    std::vector<LanguageProperty> _LanguageProperties;

    // The icon of the first row with that id; empty (no picture) when there is none.
    std::string GetIcon(LanguageEnums::LanguageId id) const;
    int GetSize() const { return static_cast<int>(_LanguageProperties.size()); }
};
