/*
 * Finds a currency's icon by scanning the rows, and loads that table from a data file. Load
 * appends to `out` while it reads, so `out` should come in empty and can hold part of the table
 * after a false return.
 */
#include "foundation/CurrencyImage.h"

#include <set>

#include "foundation/DataTableReader.h"

std::string CurrencyImage::GetIconCurrency(CurrencyEnums::CurrencyId id) const {
    for (const CurrencyProperty& row : _CurrencyProperties) {
        if (row.CurrencyId == id) {
            return row.IconCurrency;
        }
    }
    return "";
}

bool CurrencyImage::Load(const std::string& path, CurrencyImage& out, std::string& error) {
    DataTableReader in(path);
    std::set<int> seen;
    if (in.Open("_CurrencyProperties")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            CurrencyProperty row;
            int id = 0;
            in.Int(i, "CurrencyId", 0, CurrencyEnums::CurrencyCount - 1, id);
            in.Text(i, "IconCurrency", row.IconCurrency);
            if (in.ok() && row.IconCurrency.empty()) {
                in.Fail(i, "IconCurrency", "is empty");
            }
            if (in.ok() && !seen.insert(id).second) {
                in.Fail(i, "CurrencyId", std::to_string(id) + " has an earlier row");
            }
            row.CurrencyId = static_cast<CurrencyEnums::CurrencyId>(id);
            out._CurrencyProperties.push_back(row);
        }
    }
    // The ids are in range and unique by now, so a smaller count means a gap. With rows for 0, 1,
    // 3 and 4 the loop reports currency 2, the lowest one missing.
    if (in.ok() && static_cast<int>(seen.size()) != CurrencyEnums::CurrencyCount) {
        for (int id = 0; id < CurrencyEnums::CurrencyCount; ++id) {
            if (seen.count(id) == 0) {
                in.FailFile("currency " + std::to_string(id) + " has no row");
                break;
            }
        }
    }
    error = in.Error();
    return in.ok();
}
