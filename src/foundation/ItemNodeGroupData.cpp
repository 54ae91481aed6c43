/*
 * Looks up car rows by level or position and grows a price over repeated purchases. Lookups return
 * pointers into the row vector, so they last only until it is changed. Growth multiplies in small
 * chunks with a carry after each, or switches to logarithms for large counts.
 */
#include "foundation/ItemNodeGroupData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Helper.h"

int ItemNodeGroupData::GetMaxLevel() const {
    int best = 0;
    for (const ItemNodeData& row : _ItemNodeDatas) {
        best = std::max(best, row.Level);
    }
    return best;
}

const ItemNodeData* ItemNodeGroupData::GetDataItemWithLevel(int level) const {
    for (const ItemNodeData& row : _ItemNodeDatas) {
        if (row.Level == level) {
            return &row;
        }
    }
    // This is the last row by position, so it is the highest car only while rows are in ascending
    // level order.
    return _ItemNodeDatas.empty() ? nullptr : &_ItemNodeDatas.back();
}

const ItemNodeData* ItemNodeGroupData::GetDataWithIndex(int index) const {
    if (index < 0 || index >= GetSize()) {
        return nullptr;
    }
    return &_ItemNodeDatas[static_cast<size_t>(index)];
}

namespace {
// The closed form of the growth: the decimal exponent of the result, split into a unit
// step of three digits and a mantissa in (1, 1000], as the carry leaves it.
void GrowByLogarithm(double& price, int& unit, double coefficient, int numberBuy) {
    const double exponent = std::log10(price) + numberBuy * std::log10(coefficient);
    if (!std::isfinite(exponent)) {
        return;
    }
    if (exponent <= 3.0) {
        price = std::pow(10.0, exponent);
        return;
    }
    // Taking the ceiling minus one keeps exact thousands at mantissa 1000, as the carry does:
    // exponent 6 gives one step and 1000, exponent 7.5 gives two steps and about 31.6.
    const double steps = std::ceil(exponent / 3.0) - 1.0;
    const double highest = std::numeric_limits<int>::max();
    const double room = highest - unit;
    if (steps >= room) {
        price = 1000.0;
        unit = std::numeric_limits<int>::max();
        return;
    }
    price = std::pow(10.0, exponent - 3.0 * steps);
    unit += static_cast<int>(steps);
}
}  // namespace

void ItemNodeGroupData::GrowPrice(double& price, int& unit, double coefficient, int numberBuy) {
    if (numberBuy < 0 || !(coefficient > 0.0) || !(price > 0.0) || !std::isfinite(price)) {
        return;
    }
    if (numberBuy > StepwiseGrowthLimit) {
        GrowByLogarithm(price, unit, coefficient, numberBuy);
        return;
    }
    const double chunk = std::pow(coefficient, GrowthChunk);
    int n = numberBuy;
    // The last one to five factors are left for the line after the loop: a count of 12 takes two
    // chunks, then 2 factors.
    while (n > GrowthChunk) {
        price *= chunk;
        Helper::FixUnit(price, unit);
        n -= GrowthChunk;
    }
    price *= std::pow(coefficient, n);
    Helper::FixUnit(price, unit);
}
