/*
 * Fills the shop table from its JSON file. LoadAll has Load parse into a local DiamondData and
 * moves it into Assets() only on success; Load writes its own out the same way, so a failed read
 * leaves the earlier rows in place.
 */
#include "foundation/DiamondData.h"

#include <utility>

#include "foundation/DataTableReader.h"

const DiamondProperty& DiamondData::FreeRow() const {
    // Static because a reference is returned. A reference to front() lasts only until the rows are
    // replaced.
    static const DiamondProperty none;
    return _DiamondProperties.empty() ? none : _DiamondProperties.front();
}

DiamondData& DiamondData::Assets() {
    static DiamondData assets;
    return assets;
}

bool DiamondData::LoadAll(const std::string& dataDir, std::string& error) {
    DiamondData loaded;
    if (!Load(dataDir + "/" + FileName, loaded, error)) {
        return false;
    }
    Assets() = std::move(loaded);
    return true;
}

bool DiamondData::Load(const std::string& path, DiamondData& out, std::string& error) {
    DataTableReader in(path);
    DiamondData table;
    if (in.Open("_DiamondProperties")) {
        if (in.RowCount() != 1) {
            in.FailFile("the shop has exactly one row, the free one; found " +
                        std::to_string(in.RowCount()));
        }
        // After a wrong row count ok() is already false, so no row is read.
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            DiamondProperty row;
            in.Int(i, "Value", 1, MaxValue, row.Value);
            in.Text(i, "PriceOffline", row.PriceOffline);
            // The banner is optional: absent or "" hides it.
            const nlohmann::json& fields = in.Rows()[i];
            const auto sale = fields.find("DescriptionSalePercent");
            // Only an empty string is skipped; a value of another type still goes through Text.
            if (sale != fields.end() && !(sale->is_string() && sale->get<std::string>().empty())) {
                in.Text(i, "DescriptionSalePercent", row.DescriptionSalePercent);
            }
            if (in.ok() && row.PriceOffline.empty()) {
                in.Fail(i, "PriceOffline", "is empty");
            }
            table._DiamondProperties.push_back(row);
        }
    }
    error = in.Error();
    if (!in.ok()) {
        return false;
    }
    out = std::move(table);
    return true;
}
