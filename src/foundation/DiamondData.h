// DiamondData: the rows of the diamond shop. The shop sells nothing for money; its one row
// is the free one, diamonds for a rewarded advertisement.
//
// PriceOffline and DescriptionSalePercent are captions: an interface text key (such as
// "Text_label_free") shows in the player's language, anything else shows as written.
#pragma once

#include <string>
#include <vector>

struct DiamondProperty {
    int Value = 0;                       // diamonds given
    std::string PriceOffline;            // the row's price caption
    std::string DescriptionSalePercent;  // the banner; empty hides it
};

class DiamondData {
public:
    static constexpr const char* FileName = "DiamondData.json";
    static constexpr int MaxValue = 1000;

    std::vector<DiamondProperty> _DiamondProperties;

    // The free row (the first); a row of 0 diamonds when the table is empty.
    const DiamondProperty& FreeRow() const;
    int GetSize() const { return static_cast<int>(_DiamondProperties.size()); }

    // The table the game runs with; empty until LoadAll succeeds.
    static DiamondData& Assets();
    // Reads dataDir/DiamondData.json into Assets(); Assets() is untouched on failure.
    static bool LoadAll(const std::string& dataDir, std::string& error);
    // Reads `path` into `out`: exactly one row, 1 … 1000 diamonds and a price caption.
    // False, with `error` naming the file, row and field, on the first problem.
    static bool Load(const std::string& path, DiamondData& out, std::string& error);
};
