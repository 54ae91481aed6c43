/*
 * Reads a JSON table and checks its fields as they are taken out. Open must succeed before rows
 * are read; the typed readers then fetch a value through Field, check its kind and range, and
 * write the caller's variable only when both pass. The first problem is kept as the error text and
 * makes later reads return false, so a loader can make several reads in a row and ask ok()
 * afterwards.
 */
#include "foundation/DataTableReader.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "foundation/NumberText.h"

namespace {
// Integers and fractions are told apart here because the library's type_name() says "number" for
// both.
std::string KindOf(const nlohmann::json& value) {
    if (value.is_number_integer() || value.is_number_unsigned()) {
        return "an integer";
    }
    if (value.is_number_float()) {
        return "a fractional number";
    }
    return std::string("a ") + value.type_name();
}

// Takes '#' and 6 or 8 digits in either case. Each digit shifts the earlier ones up by four bits,
// so "#FF8000" gives 0xFF8000; eight digits just fill the 32 bits. The length tells FromHex
// whether an alpha part is present.
bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    std::uint32_t hex = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return false;
        }
        hex = hex * 16 + static_cast<std::uint32_t>(digit);
    }
    out = Color::FromHex(hex, text.size() == 9);
    return true;
}

std::string Range(double min, double max) {
    return NumberText::General(min) + " … " + NumberText::General(max);
}
}  // namespace

DataTableReader::DataTableReader(std::string path) : _Path(std::move(path)) {}

bool DataTableReader::Open(const char* arrayField) {
    std::ifstream file(_Path, std::ios::binary);
    if (!file) {
        return FailFile("cannot be read");
    }
    std::stringstream text;
    text << file.rdbuf();
    // The parser reports where the text broke only through its exception; it stays here.
    // A number too big for a double ("1e400") is reported as out of range rather than as
    // a parse error, so every kind the parser throws is caught.
    try {
        _Root = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        return FailFile(std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!_Root.is_object()) {
        return FailFile("must hold an object with the array \"" + std::string(arrayField) + "\"");
    }
    auto found = _Root.find(arrayField);
    if (found == _Root.end()) {
        return FailFile(std::string("field \"") + arrayField + "\" is missing");
    }
    if (!found->is_array()) {
        return FailFile(std::string("field \"") + arrayField + "\" must be an array, not " +
                        KindOf(*found));
    }
    if (found->empty()) {
        return FailFile(std::string("field \"") + arrayField + "\" has no rows");
    }
    // Points into _Root, so it holds only while _Root is left unchanged.
    _Rows = &*found;
    // Checked up front, so a row that is a plain number is reported as such and not as an object
    // with a missing field.
    for (size_t i = 0; i < _Rows->size(); ++i) {
        if (!(*_Rows)[i].is_object()) {
            return Fail(i, "", "must be an object, not " + KindOf((*_Rows)[i]));
        }
    }
    return true;
}

// Keeps the first problem and ignores later ones, which are often its consequences. The result is
// false in either case, so a caller can report and leave with one `return Fail(...)`. Rows are
// counted from 0 in the message: the car row with Level 1 is row 0.
bool DataTableReader::Fail(size_t row, const std::string& field, const std::string& problem) {
    if (!_Error.empty()) {
        return false;
    }
    _Error = _Path + ": row " + std::to_string(row) + ": ";
    if (!field.empty()) {
        _Error += "field \"" + field + "\": ";
    }
    _Error += problem;
    return false;
}

bool DataTableReader::FailFile(const std::string& problem) {
    if (_Error.empty()) {
        _Error = _Path + ": " + problem;
    }
    return false;
}

// Null means the reader has failed, now or earlier, and the error is already set, so callers just
// return false. Otherwise the pointer leads into the parsed document and is not a copy.
const nlohmann::json* DataTableReader::Field(size_t row, const nlohmann::json& object,
                                             const std::string& label, const char* key) {
    if (!ok()) {
        return nullptr;
    }
    auto found = object.find(key);
    if (found == object.end()) {
        Fail(row, label, "is missing");
        return nullptr;
    }
    return &*found;
}

bool DataTableReader::Int(size_t row, const nlohmann::json& object, const std::string& label,
                          const char* key, long long min, long long max, int& out) {
    const nlohmann::json* value = Field(row, object, label, key);
    if (!value) {
        return false;
    }
    // A number written with a fraction is refused even when it is whole, such as 3.0.
    if (!value->is_number_integer()) {
        return Fail(row, label, "must be an integer, not " + KindOf(*value));
    }
    // Must come before the conversion to a signed number: 18446744073709551615 would turn into -1
    // there and could pass a range that includes -1.
    if (value->is_number_unsigned() && value->get<unsigned long long>() > (1ULL << 62)) {
        return Fail(
            row, label,
            value->dump() + " is outside " + std::to_string(min) + " … " + std::to_string(max));
    }
    const long long number = value->get<long long>();
    if (number < min || number > max) {
        return Fail(row, label,
                    std::to_string(number) + " is outside " + std::to_string(min) + " … " +
                        std::to_string(max));
    }
    // The cast keeps the value only if the caller's `min` and `max` fit in an int.
    out = static_cast<int>(number);
    return true;
}

bool DataTableReader::Float(size_t row, const nlohmann::json& object, const std::string& label,
                            const char* key, double min, double max, float& out) {
    const nlohmann::json* value = Field(row, object, label, key);
    if (!value) {
        return false;
    }
    if (!value->is_number()) {
        return Fail(row, label, "must be a number, not " + KindOf(*value));
    }
    const double number = value->get<double>();
    // Both bounds are allowed values. The finite test is needed because a NaN would pass the two
    // comparisons.
    if (!std::isfinite(number) || number < min || number > max) {
        return Fail(row, label, NumberText::General(number) + " is outside " + Range(min, max));
    }
    out = static_cast<float>(number);
    return true;
}

bool DataTableReader::Text(size_t row, const nlohmann::json& object, const std::string& label,
                           const char* key, std::string& out) {
    const nlohmann::json* value = Field(row, object, label, key);
    if (!value) {
        return false;
    }
    if (!value->is_string()) {
        return Fail(row, label, "must be a text, not " + KindOf(*value));
    }
    std::string text = value->get<std::string>();
    if (text.empty()) {
        return Fail(row, label, "must not be empty");
    }
    out = std::move(text);
    return true;
}

bool DataTableReader::Array(size_t row, const nlohmann::json& object, const std::string& label,
                            const char* key, const nlohmann::json*& out) {
    const nlohmann::json* value = Field(row, object, label, key);
    if (!value) {
        return false;
    }
    if (!value->is_array()) {
        return Fail(row, label, "must be an array, not " + KindOf(*value));
    }
    if (value->empty()) {
        return Fail(row, label, "must not be empty");
    }
    out = value;
    return true;
}

bool DataTableReader::Int(size_t row, const char* key, long long min, long long max, int& out) {
    // ok() comes first, so after a failed Open the rows are not touched.
    return ok() && Int(row, Rows()[row], key, key, min, max, out);
}

bool DataTableReader::Float(size_t row, const char* key, double min, double max, float& out) {
    return ok() && Float(row, Rows()[row], key, key, min, max, out);
}

bool DataTableReader::Text(size_t row, const char* key, std::string& out) {
    return ok() && Text(row, Rows()[row], key, key, out);
}

bool DataTableReader::HexColor(size_t row, const char* key, Color& out) {
    std::string text;
    if (!Text(row, key, text)) {
        return false;
    }
    if (!ParseHexColor(text, out)) {
        return Fail(row, key, "\"" + text + "\" is not #RRGGBB or #RRGGBBAA");
    }
    return true;
}

// Reads a number and its unit, where one unit up stands for a factor of 1000, and accepts a single
// spelling of each amount. `value` and `unit` may already be written when this returns false.
bool DataTableReader::BigValue(size_t row, const char* valueKey, const char* unitKey,
                               double minValue, float& value, int& unit) {
    constexpr int kLargestUnit = 100;
    if (!Float(row, valueKey, minValue, 1000.0, value) ||
        !Int(row, unitKey, 0, kLargestUnit, unit)) {
        return false;
    }
    // At unit 1 or more the number must be above 1: 0.5 at unit 2 is refused in favour of 500 at
    // unit 1. Exactly 1 at unit 1 is refused too, as 1000 at unit 0 is allowed by the range above.
    // Unit 0 has no lower unit, so small numbers stay valid there.
    if (unit >= 1 && value <= 1.0f) {
        return Fail(row, valueKey,
                    NumberText::General(value) + " at unit " + std::to_string(unit) +
                        " is not in normal form (write it at unit " + std::to_string(unit - 1) +
                        " as " + NumberText::General(value * 1000.0) + ")");
    }
    return true;
}
