/*
 * Reads the single row of swing values into a local SwingData and hands it over only when
 * everything passed. Load opens the table, checks the row count, then reads field by field with a
 * range for each; ReadList does the same for the fixed-size lists. Problems collect in the
 * DataTableReader, whose ok() decides the result and whose Error() becomes the caller's text.
 */
#include "foundation/SwingData.h"

#include "foundation/DataTableReader.h"

namespace {
// Reads row 0, so the caller must have checked that the row exists. The list must have exactly N
// entries, which keeps the indexing below within both the list and the array.
template <typename T, size_t N>
bool ReadList(DataTableReader& in, const char* key, double min, double max, std::array<T, N>& out) {
    const nlohmann::json* list = nullptr;
    if (!in.Array(0, in.Rows()[0], key, key, list)) {
        return false;
    }
    if (list->size() != N) {
        return in.Fail(
            0, key, "needs " + std::to_string(N) + " numbers, has " + std::to_string(list->size()));
    }
    for (size_t k = 0; k < N; ++k) {
        const nlohmann::json& v = (*list)[k];
        const std::string place = std::string(key) + "[" + std::to_string(k) + "]";
        // The type test comes first, since get<double>() throws on a value such as a string or an
        // object.
        if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) {
            return in.Fail(0, place,
                           v.dump() + " is not a number in " + std::to_string(min) + " … " +
                               std::to_string(max));
        }
        out[k] = v.get<T>();
    }
    return true;
}
}  // namespace

bool SwingData::Load(const std::string& path, SwingData& out, std::string& error) {
    DataTableReader in(path);
    SwingData loaded;
    if (in.Open("_SwingProperties") && in.RowCount() != 1) {
        in.FailFile("needs exactly one row, has " + std::to_string(in.RowCount()));
    }
    if (in.ok()) {
        in.Float(0, "maxSwingDistance", 0.5, 50.0, loaded.maxSwingDistance);
        in.Float(0, "shipRotationSpeed", 0.1, 100.0, loaded.shipRotationSpeed);
        in.Float(0, "speed", 0.1, 100.0, loaded.speed);
        // The lower bound is the speed just read, so this must follow it: with speed 6, a topSpeed
        // of 5 is refused.
        in.Float(0, "topSpeed", loaded.speed, 200.0, loaded.topSpeed);
        in.Float(0, "accel", 0.0, 10.0, loaded.accel);
        in.Int(0, "maxQueueSize", 2, 120, loaded.maxQueueSize);
        in.Int(0, "anchorPathCirclesCount", 0, 200, loaded.anchorPathCirclesCount);
        in.Float(0, "degreesPerSecond", 1.0, 2000.0, loaded.degreesPerSecond);
        in.Float(0, "levelHeight", 100.0, 100000.0, loaded.levelHeight);
        ReadList(in, "lookPrices", 0, 1000000, loaded.lookPrices);
        // The first price is judged only while nothing has failed, so a list that did not load is
        // not blamed for it.
        if (in.ok() && loaded.lookPrices[0] != 0) {
            in.Fail(0, "lookPrices[0]", "the first look is the free one and must cost 0");
        }
        ReadList(in, "rotationSpeedMulti", 0.01, 100.0, loaded.rotationSpeedMulti);
    }
    error = in.Error();
    if (!in.ok()) {
        return false;
    }
    out = loaded;
    return true;
}
