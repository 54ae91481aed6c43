// ItemNodeImage: car pictures by level. A picture is the name of a texture the game draws
// at start; the board, the track and the buy button each have their own set.
#pragma once

#include <string>
#include <vector>

struct ItemProperties {
    int Level = 0;
    std::string Texture;
};

class ItemNodeImage {
public:
    std::vector<ItemProperties> _Item;

    // The picture of the first row with that level; empty (no picture) when there is none.
    std::string GetSpriteWithLevel(int level) const;
    int GetSize() const { return static_cast<int>(_Item.size()); }
};
