// ProgressCsv: the simulator's record, one row per minute of play: the balances, profit
// per second, best car and player level, the purchases made in that minute (car levels,
// an "s" for the shop) and the moment each new car level was reached ("level@seconds").
#pragma once

#include <string>
#include <vector>

struct ProgressRow {
    long long minute = 0;
    double coins = 0.0;
    double profitPerSecond = 0.0;
    int bestCarLevel = 0;
    int playerLevel = 0;
    int diamonds = 0;
    double coca = 0.0;
    long long purchasesTotal = 0;
    std::string purchases;     // e.g. "3 3 4s"
    std::string newCarLevels;  // e.g. "6@312.50 7@359.12"
};

class ProgressCsv {
public:
    static const std::vector<std::string>& Columns();
    static std::string Header();
    static std::string Format(const ProgressRow& row);
    static bool Write(const std::string& path, const std::vector<ProgressRow>& rows,
                      std::string& error);
    // Reads a file written by Write; false naming the line on a malformed one.
    static bool Read(const std::string& path, std::vector<ProgressRow>& rows, std::string& error);
};
