// Material: how a mesh's surface looks: its colour, the offset and scale of its picture,
// and named shader switches that scenes turn on and off.
#pragma once

#include <set>
#include <string>

#include "base/Math.h"

struct Material {
    Color color = Color::White();
    std::string mainTexture;  // picture name; empty for plain colour
    Vec2 mainTextureOffset;
    Vec2 mainTextureScale{1, 1};

    void EnableKeyword(const std::string& keyword) { _Keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { _Keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const {
        return _Keywords.count(keyword) != 0;
    }

private:
    std::set<std::string> _Keywords;
};
