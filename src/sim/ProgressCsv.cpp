/*
 * Turns progress rows into comma-separated text and back. Columns is the single source for the
 * header, which Read compares exactly and whose size is the field count it demands. Format and the
 * parsing in Read both rely on the same column order by position, so a new column has to be added
 * in all three places. No field is quoted, so the two text fields must not contain commas or line
 * breaks.
 */
#include "sim/ProgressCsv.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
// Balances grow past a thousand digits' worth of units: a fixed number of significant
// digits keeps the file short and the same on every run.
std::string Number(double value) {
    // The exponent form keeps the text far below 32 characters: 1234567 becomes "1.23457e+06".
    // Reading it back gives 1234570, so a round trip keeps six digits, not the exact value.
    char text[32];
    std::snprintf(text, sizeof(text), "%.6g", value);
    return text;
}

std::vector<std::string> SplitComma(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) {
        fields.push_back(field);
    }
    // std::getline yields no last field after a trailing comma: "a,b," gives only two. A row whose
    // minute reached no new car level ends this way, and without the added empty field Read would
    // reject it.
    if (!line.empty() && line.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}
}  // namespace

const std::vector<std::string>& ProgressCsv::Columns() {
    static const std::vector<std::string> columns{
        "minute",   "coins", "profit_per_second", "best_car_level", "player_level",
        "diamonds", "coca",  "purchases_total",   "purchases",      "new_car_levels"};
    return columns;
}

std::string ProgressCsv::Header() {
    std::string header;
    for (const std::string& c : Columns()) {
        header += (header.empty() ? "" : ",") + c;
    }
    return header;
}

std::string ProgressCsv::Format(const ProgressRow& r) {
    return std::to_string(r.minute) + "," + Number(r.coins) + "," + Number(r.profitPerSecond) +
           "," + std::to_string(r.bestCarLevel) + "," + std::to_string(r.playerLevel) + "," +
           std::to_string(r.diamonds) + "," + Number(r.coca) + "," +
           std::to_string(r.purchasesTotal) + "," + r.purchases + "," + r.newCarLevels;
}

bool ProgressCsv::Write(const std::string& path, const std::vector<ProgressRow>& rows,
                        std::string& error) {
    // Binary mode keeps each line end a single "\n" on every platform; Read also opens in binary
    // and would see an added "\r" as part of the header.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Header() << "\n";
    for (const ProgressRow& row : rows) {
        out << Format(row) << "\n";
    }
    // Closing flushes the buffer, so the check after it catches a failed open, a failed write and
    // a failed flush alike.
    out.close();
    if (!out) {
        error = "could not write \"" + path + "\"";
        return false;
    }
    return true;
}

bool ProgressCsv::Read(const std::string& path, std::vector<ProgressRow>& rows,
                       std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "could not read \"" + path + "\"";
        return false;
    }
    std::string line;
    if (!std::getline(in, line) || line != Header()) {
        error = path + ": line 1: not a progress file (expected \"" + Header() + "\")";
        return false;
    }
    int number = 1;
    // Rows are appended to whatever the caller passed in, and those parsed before a bad line
    // remain there when false is returned.
    while (std::getline(in, line)) {
        ++number;
        const std::vector<std::string> f = SplitComma(line);
        if (f.size() != Columns().size()) {
            error = path + ": line " + std::to_string(number) + ": expected " +
                    std::to_string(Columns().size()) + " fields";
            return false;
        }
        // std::stoi, std::stoll and std::stod throw on text that is no number or is out of range;
        // both exceptions derive from std::exception, so one handler names the line.
        try {
            ProgressRow r;
            r.minute = std::stoll(f[0]);
            r.coins = std::stod(f[1]);
            r.profitPerSecond = std::stod(f[2]);
            r.bestCarLevel = std::stoi(f[3]);
            r.playerLevel = std::stoi(f[4]);
            r.diamonds = std::stoi(f[5]);
            r.coca = std::stod(f[6]);
            r.purchasesTotal = std::stoll(f[7]);
            r.purchases = f[8];
            r.newCarLevels = f[9];
            rows.push_back(std::move(r));
        } catch (const std::exception&) {
            error = path + ": line " + std::to_string(number) + ": a number field is malformed";
            return false;
        }
    }
    return true;
}
