// DataTableFuzzInput: one fuzz input for the designer tables.
//
// The first byte picks one table; the rest replaces that table's file in a scratch copy
// of the shipped data, and the whole data is loaded. A refused load names the problem and
// gives no tables; a load that succeeds holds tables every lookup of the game can use:
// every car level and player level answers, reward boxes only hold cars of the table and
// their weights can be drawn from, offline pay is a share between 0 and 1.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/GameData.h"
#include "platform/SeededRandom.h"

// Feeds altered tables to the game's loader and judges the outcome, returning an empty string for
// a pass and a description for a failure. The constructor fills a scratch folder with the shipped
// tables and keeps their text in memory. Check overwrites one file, loads the folder and puts the
// shipped text back, then either examines the refusal or hands the loaded data to Probe, which
// uses Draws for the reward boxes. The folder is shared state between calls, so calls on one
// object must not overlap.
class DataTableFuzzInput {
public:
    explicit DataTableFuzzInput(const std::string& shippedDir) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lapyard-data-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable buffer ending in a zero.
        // On failure it returns null and _Dir stays empty, which Check reports.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (const char* made = mkdtemp(buffer.data())) {
            _Dir = made;
        }
        // An empty GameData supplies the table names. Their order decides which table a first byte
        // picks, so a new order changes the meaning of stored inputs.
        for (const auto& [asset, rows] : GameData().RowCounts()) {
            (void)rows;
            Table table{asset, Read(shippedDir + "/" + asset + ".json")};
            Write(table.asset, table.shipped);
            _Tables.push_back(std::move(table));
        }
    }
    ~DataTableFuzzInput() {
        // The error_code form reports a failed removal without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        std::filesystem::remove_all(_Dir, ignored);
    }
    // A copy would share the scratch folder, and the first destructor would delete it under the
    // other object.
    DataTableFuzzInput(const DataTableFuzzInput&) = delete;
    DataTableFuzzInput& operator=(const DataTableFuzzInput&) = delete;

    std::string Check(std::string_view input) {
        if (_Dir.empty() || _Tables.empty()) {
            return "no scratch folder for the tables";
        }
        if (input.empty()) {
            return "";
        }
        // The cast keeps bytes from 128 up from turning into negative indexes where char is
        // signed. With 10 tables, byte 255 picks index 5.
        const Table& table = _Tables[static_cast<unsigned char>(input[0]) % _Tables.size()];
        Write(table.asset, input.substr(1));
        GameData loaded;
        std::string error;
        const bool ok = GameData::Load(_Dir.string(), loaded, error);
        // Restored before the result is examined, so the early returns below leave the folder
        // ready for the next input.
        Write(table.asset, table.shipped);
        if (!ok) {
            if (error.empty()) {
                return table.asset + ": a refused load has no message";
            }
            // A refusal must not leave a half-filled result: the row count of every table has to
            // be zero.
            for (const auto& [asset, rows] : loaded.RowCounts()) {
                if (rows != 0) {
                    return table.asset + ": a refused load left rows in " + asset;
                }
            }
            return "";
        }
        return Probe(loaded);
    }

private:
    struct Table {
        std::string asset;
        std::string shipped;
    };

    // A file that cannot be opened gives an empty string, not an error.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Truncation keeps the tail of a longer earlier text out of the file, and the stream closes on
    // return, before the load reads it.
    void Write(const std::string& asset, std::string_view text) const {
        std::ofstream out(_Dir / (asset + ".json"), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    static std::string Probe(const GameData& data) {
        const int topCar = data.itemNodeGroupData.GetMaxLevel();
        const int topLevel = data.levelData.GetMaxLevel();
        if (topCar < 1 || topLevel < 1) {
            return "a loaded game has no cars or no player levels";
        }
        // Goes one step past both ends: with 40 cars it asks for 0 to 41, and even 0 and 41 must
        // give a row whose level is within 1 to 40.
        for (int car = 0; car <= topCar + 1; ++car) {
            const ItemNodeData* row = data.itemNodeGroupData.GetDataItemWithLevel(car);
            if (!row || row->Level < 1 || row->Level > topCar) {
                return "car level " + std::to_string(car) + " has no row in the car table";
            }
            // The results are not checked; these lookups only have to survive every level,
            // including the two outside the table.
            data.itemNodeImageGrid.GetSpriteWithLevel(car);
            data.colorData.GetColor(car);
        }
        for (int level = 0; level <= topLevel + 1; ++level) {
            const int cells = data.levelData.GetMaxItemWithLevel(level);
            const int running = data.levelData.GetMaxItemInPlayWithLevel(level);
            if (cells < 1 || running < 1 || running > cells) {
                return "player level " + std::to_string(level) + " has " + std::to_string(cells) +
                       " cells and " + std::to_string(running) + " cars on the track";
            }
            std::string problem = Draws(data.randomReward, level, topCar);
            if (problem.empty()) {
                problem = Draws(data.randomRewardTouchBox, level, topCar);
            }
            if (!problem.empty()) {
                return problem;
            }
        }
        for (int hours = -1; hours <= 24 * 30 + 1; ++hours) {
            const float share = data.offlineData.GetPercentProfit(hours);
            // Written as a negated range so that NaN fails too; testing for below 0 or above 1
            // would let it through.
            if (!(share >= 0.0f && share <= 1.0f)) {
                return "offline pay after " + std::to_string(hours) + " hours is not a share";
            }
        }
        const double longest = data.offlineData.GetMaxSeconds(1e12);
        if (!std::isfinite(longest) || longest < 0.0) {
            return "the longest paid absence is not a length of time";
        }
        for (int unit = -1; unit <= data.unit.GetSize() + 1; ++unit) {
            data.unit.GetExtensionWithIndex(unit);
        }
        return "";
    }

    // Adds up the weights of all rows first, whatever the level, and only then draws for the given
    // level.
    static std::string Draws(const RandomReward& table, int level, int topCar) {
        constexpr int kDraws = 8;
        for (const RandomRewardProperty& row : table._RandomRewardProperties) {
            // The wide sum can pass the 32-bit limit without wrapping: two weights of 1500000000
            // give 3000000000, which is reported.
            long long total = 0;
            for (const RandomRewardDetail& detail : row.Details) {
                total += detail.Percent;
            }
            // A draw picks a whole number below the total: a larger total cannot be drawn
            // from fairly.
            if (total > std::numeric_limits<std::int32_t>::max()) {
                return "the reward row of player level " + std::to_string(row.Level) +
                       " has weights adding up to " + std::to_string(total);
            }
        }
        // The seed depends on the level alone, so a failing input fails again with the same draws.
        SeededRandom random(static_cast<std::uint64_t>(level) + 1);
        // Eight draws are a sample: a bad car with a small weight can be missed at one level.
        for (int i = 0; i < kDraws; ++i) {
            const int car = table.GetRandomItemLevel(level, random);
            if (car < 1 || car > topCar) {
                return "a reward box at player level " + std::to_string(level) +
                       " holds car level " + std::to_string(car);
            }
        }
        return "";
    }

    std::filesystem::path _Dir;
    std::vector<Table> _Tables;
};
