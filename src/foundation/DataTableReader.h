// DataTableReader: reads one designer table from its JSON file and checks every field.
//
// A table file is an object holding one array of row objects under the asset's field
// name, e.g. {"_LevelProperties": [{"Level": 1, ...}, ...]}. The first problem found is
// kept as a message naming the file, the row (0-based index in the array) and the field:
//   .../data/LevelData.json: row 12: field "MaxItem": 70 is outside 1 … 64
// and every later check answers false, so a loader can run its checks in a row and look
// at the result once.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "base/Math.h"

class DataTableReader {
public:
    explicit DataTableReader(std::string path);

    // Reads and parses the file and finds the row array. False on any problem.
    bool Open(const char* arrayField);
    const nlohmann::json& Rows() const { return *_Rows; }
    size_t RowCount() const { return _Rows ? _Rows->size() : 0; }

    // Field readers of row `row` (the object at that index, or a nested object of it, in
    // which case `label` names the nested place, such as "Details[1].ItemLevel").
    bool Int(size_t row, const nlohmann::json& object, const std::string& label, const char* key,
             long long min, long long max, int& out);
    bool Float(size_t row, const nlohmann::json& object, const std::string& label, const char* key,
               double min, double max, float& out);
    bool Text(size_t row, const nlohmann::json& object, const std::string& label, const char* key,
              std::string& out);
    bool Array(size_t row, const nlohmann::json& object, const std::string& label, const char* key,
               const nlohmann::json*& out);

    // Shorthands for fields of the row object itself.
    bool Int(size_t row, const char* key, long long min, long long max, int& out);
    bool Float(size_t row, const char* key, double min, double max, float& out);
    bool Text(size_t row, const char* key, std::string& out);
    // A big value in normal form: unit 0 with value in [minValue, 1000], or unit ≥ 1 with
    // value in (1, 1000]. Other forms would compare wrongly against the balances.
    bool BigValue(size_t row, const char* valueKey, const char* unitKey, double minValue,
                  float& value, int& unit);
    // A colour written "#RRGGBB" or "#RRGGBBAA".
    bool HexColor(size_t row, const char* key, Color& out);

    bool Fail(size_t row, const std::string& field, const std::string& problem);
    bool FailFile(const std::string& problem);
    bool ok() const { return _Error.empty(); }
    const std::string& Error() const { return _Error; }
    const std::string& Path() const { return _Path; }

private:
    const nlohmann::json* Field(size_t row, const nlohmann::json& object, const std::string& label,
                                const char* key);

    std::string _Path;
    nlohmann::json _Root;
    const nlohmann::json* _Rows = nullptr;
    std::string _Error;
};
