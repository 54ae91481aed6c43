/*
 * Draws bonus rewards by weight, looks up their quantities and pictures, and fills the table from
 * a data file. A draw goes through Weights(), whose entries line up with the rows, so the index
 * drawn is also a row index. The overloads without a random argument borrow the running engine's
 * source and fall back to a fixed answer when there is none.
 */
#include "foundation/BonusData.h"

#include "engine/Engine.h"
#include "foundation/DataTableReader.h"
#include "foundation/WeightedDraw.h"
#include "platform/IRandom.h"

std::vector<int> BonusData::Weights() const {
    std::vector<int> weights;
    weights.reserve(_BonusProperties.size());
    for (const BonusProperty& row : _BonusProperties) {
        weights.push_back(row.Percents);
    }
    return weights;
}

// A negative index means nothing could be drawn and becomes None, so the row is looked up only for
// an index of 0 or more.
BonusEnums::BonusId BonusData::GetRandomBonus(IRandom& random) const {
    const int index = WeightedDraw::DrawIndex(Weights(), random);
    return index < 0 ? BonusEnums::BonusId::None : _BonusProperties[index].BonusId;
}

BonusEnums::BonusId BonusData::GetRandomBonus() const {
    Engine* engine = Engine::Current();
    if (!engine || !engine->HasRandom()) {
        return BonusEnums::BonusId::None;
    }
    return GetRandomBonus(engine->random());
}

int BonusData::GetQuantity(BonusEnums::BonusId id, IRandom& random) const {
    for (const BonusProperty& row : _BonusProperties) {
        if (row.BonusId == id) {
            return row.quantity;
        }
    }
    if (_BonusProperties.empty()) {
        return 0;
    }
    return _BonusProperties[random.Range(0, GetSize())].quantity;
}

// Without a random source an id that has no row gets the quantity of the first row, where the
// other overload draws a row.
int BonusData::GetQuantity(BonusEnums::BonusId id) const {
    Engine* engine = Engine::Current();
    if (engine && engine->HasRandom()) {
        return GetQuantity(id, engine->random());
    }
    for (const BonusProperty& row : _BonusProperties) {
        if (row.BonusId == id) {
            return row.quantity;
        }
    }
    return _BonusProperties.empty() ? 0 : _BonusProperties.front().quantity;
}

std::string BonusData::GetIcon(BonusEnums::BonusId id) const {
    for (const BonusProperty& row : _BonusProperties) {
        if (row.BonusId == id) {
            return row.Icon;
        }
    }
    return "";
}

bool BonusData::Load(const std::string& path, BonusData& out, std::string& error) {
    DataTableReader in(path);
    if (in.Open("_BonusProperties")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            BonusProperty row;
            int id = 0;
            // None is no reward: a row of it would spend an advertisement on nothing.
            in.Int(i, "BonusId", 1, BonusEnums::BonusCount - 1, id);
            // After a refused id this is None; the reads below then do nothing, because the reader
            // has already failed, and the loop ends after this row.
            row.BonusId = static_cast<BonusEnums::BonusId>(id);
            const int most = row.BonusId == BonusEnums::BonusId::RandomBox ? MaxBoxes : MaxQuantity;
            in.Int(i, "quantity", 1, most, row.quantity);
            in.Text(i, "Icon", row.Icon);
            if (in.ok() && row.Icon.empty()) {
                in.Fail(i, "Icon", "is empty");
            }
            in.Int(i, "Percents", 0, WeightedDraw::MaxTotal, row.Percents);
            out._BonusProperties.push_back(row);
            // Summed again after each row, so the error names the row that crosses the limit:
            // weights of 2147483647 and 1 each pass the check above, and the second row is
            // refused.
            const long long total = WeightedDraw::Total(out.Weights());
            if (in.ok() && total > WeightedDraw::MaxTotal) {
                in.Fail(i, "Percents", "the weights add up to more than 2147483647");
            }
        }
    }
    if (in.ok() && WeightedDraw::Total(out.Weights()) <= 0) {
        // The last row exists here: a reader that is still ok has opened an array with at least
        // one row, so the subtraction cannot wrap.
        in.Fail(in.RowCount() - 1, "Percents", "the weights of all rows add up to 0");
    }
    error = in.Error();
    return in.ok();
}
