/*
 * Serves the driving values of a car level and loads them from a data file. Get turns the level
 * straight into an index, which works because Load accepts only rows numbered 1, 2, 3 in order.
 * Load checks each row through DataTableReader and builds a separate table, so a failed load
 * leaves the caller's table as it was.
 */
#include "foundation/CarData.h"

#include <algorithm>

#include "foundation/DataTableReader.h"

const CarData* CarDataTable::Get(int level) const {
    if (_CarDatas.empty()) {
        return nullptr;
    }
    // With 20 rows, level 25 becomes index 19 and level 0 becomes index 0. The empty table must be
    // handled first, since clamp needs an upper bound of at least 1.
    int index = std::clamp(level, 1, GetSize()) - 1;
    return &_CarDatas[static_cast<std::size_t>(index)];
}

namespace {
// `out` is written only after all three numbers pass, so a refused scale leaves the row's default
// in place.
bool ReadScale(DataTableReader& in, size_t row, Vec3& out) {
    const nlohmann::json* scale = nullptr;
    if (!in.Array(row, in.Rows()[row], "scale", "scale", scale)) {
        return false;
    }
    if (scale->size() != 3) {
        return in.Fail(row, "scale", "needs 3 numbers, has " + std::to_string(scale->size()));
    }
    float parts[3] = {};
    for (size_t k = 0; k < 3; ++k) {
        const nlohmann::json& v = (*scale)[k];
        if (!v.is_number() || v.get<double>() <= 0.0 || v.get<double>() > CarDataTable::MaxScale) {
            return in.Fail(row, "scale[" + std::to_string(k) + "]",
                           v.dump() + " is not a number in (0, 10]");
        }
        parts[k] = v.get<float>();
    }
    out = {parts[0], parts[1], parts[2]};
    return true;
}

bool ReadClips(DataTableReader& in, size_t row, std::vector<std::string>& out) {
    const nlohmann::json* clips = nullptr;
    if (!in.Array(row, in.Rows()[row], "audioClips", "audioClips", clips)) {
        return false;
    }
    for (size_t k = 0; k < clips->size(); ++k) {
        const nlohmann::json& v = (*clips)[k];
        if (!v.is_string() || v.get<std::string>().empty()) {
            return in.Fail(row, "audioClips[" + std::to_string(k) + "]",
                           v.dump() + " is not a sound name");
        }
        out.push_back(v.get<std::string>());
    }
    return true;
}
}  // namespace

bool CarDataTable::Load(const std::string& path, CarDataTable& out, std::string& error) {
    DataTableReader in(path);
    CarDataTable loaded;
    if (in.Open("_CarDatas")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            CarData row;
            const int level = static_cast<int>(i) + 1;
            // The lowest and highest allowed values are the same, so the third row must say 3; a
            // gap, a repeat or a swapped row is refused.
            in.Int(i, "Level", level, level, row.Level);
            in.Float(i, "speed", 0.001, MaxSpeed, row.speed);
            in.Float(i, "turnSpeed", 0.001, MaxTurnSpeed, row.turnSpeed);
            if (in.ok()) {
                ReadScale(in, i, row.scale);
            }
            if (in.ok()) {
                ReadClips(in, i, row.audioClips);
            }
            loaded._CarDatas.push_back(std::move(row));
        }
        if (in.ok() && loaded._CarDatas.empty()) {
            in.FailFile("has no rows");
        }
    }
    error = in.Error();
    if (!in.ok()) {
        return false;
    }
    out = std::move(loaded);
    return true;
}
