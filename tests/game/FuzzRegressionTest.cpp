// The fuzz targets' inputs, replayed in the ordinary test run: every seed of fuzz/corpus
// and every input kept in fuzz/regressions (inputs that once broke a reader) goes through
// the same checks the fuzzers apply, so a fault they found cannot come back unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../fuzz/DataTableFuzzInput.h"
#include "../../fuzz/LanguageFuzzInput.h"
#include "../../fuzz/LocalizeXmlFuzzInput.h"
#include "../../fuzz/MomentFuzzInput.h"
#include "../../fuzz/NumberTextFuzzInput.h"
#include "../../fuzz/ScriptFuzzInput.h"
#include "../platform/TempDir.h"
#include "base/Log.h"

namespace {

const std::filesystem::path kFuzzDir = std::filesystem::path(LAPYARD_SOURCE_DIR) / "fuzz";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every kept input of a target: its seeds, then its regressions.
std::vector<std::filesystem::path> InputsOf(const std::string& target) {
    std::vector<std::filesystem::path> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const std::filesystem::path dir = kFuzzDir / kind / target;
        if (!std::filesystem::is_directory(dir)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class FuzzInputs : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        _Level = Log::Level();
        Log::SetLevel(LogLevel::None);
    }
    void TearDown() override { Log::SetLevel(_Level); }

    std::function<std::string(std::string_view)> CheckOf(const std::string& target) {
        if (target == "script") {
            return ScriptFuzzInput::Check;
        }
        if (target == "numbers") {
            return NumberTextFuzzInput::Check;
        }
        if (target == "moments") {
            return MomentFuzzInput::Check;
        }
        if (target == "localize_xml") {
            return LocalizeXmlFuzzInput::Check;
        }
        if (target == "language") {
            _Language = std::make_unique<LanguageFuzzInput>();
            return [this](std::string_view text) { return _Language->Check(text); };
        }
        _Data = std::make_unique<DataTableFuzzInput>(std::string(LAPYARD_SOURCE_DIR) + "/data");
        return [this](std::string_view text) { return _Data->Check(text); };
    }

private:
    LogLevel _Level = LogLevel::Info;
    std::unique_ptr<LanguageFuzzInput> _Language;
    std::unique_ptr<DataTableFuzzInput> _Data;
};

TEST_P(FuzzInputs, EveryKeptInputPassesItsChecks) {
    const std::vector<std::filesystem::path> inputs = InputsOf(GetParam());
    ASSERT_FALSE(inputs.empty()) << "no seeds for fuzz target " << GetParam();
    auto check = CheckOf(GetParam());
    for (const std::filesystem::path& input : inputs) {
        EXPECT_EQ(check(ReadFile(input)), "") << input.string();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs,
                         ::testing::Values("script", "numbers", "moments", "localize_xml",
                                           "language", "data"),
                         [](const auto& info) { return info.param; });

// A copy of the shipped tables with one table's text replaced.
class DataWithOneTable {
public:
    DataWithOneTable(const std::string& asset, const std::string& text) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(LAPYARD_SOURCE_DIR) + "/data")) {
            if (entry.path().extension() == ".json") {
                std::filesystem::copy_file(entry.path(), _Dir.Path() / entry.path().filename());
            }
        }
        std::ofstream(_Dir.File(asset + ".json"), std::ios::binary | std::ios::trunc) << text;
    }
    bool Load(std::string& error) {
        GameData data;
        return GameData::Load(_Dir.Path().string(), data, error);
    }

private:
    TempDir _Dir;
};

// The fault behind fuzz/regressions/data/reward_weights_past_int32: a reward row whose
// weights add up past the largest whole number loaded, and every draw from it then came
// out of the first entry. The load now stops and names the row.
TEST(FuzzFoundFaults, RewardWeightsPastTheDrawRangeStopTheLoad) {
    std::string details;
    // Each weight is within its own range (at most 1000000); only their sum is too big.
    for (int i = 0; i < 2148; ++i) {
        details += std::string(i ? "," : "") + R"({"ItemLevel": 1, "Percent": 1000000})";
    }
    DataWithOneTable data(
        "RandomRewardTouchBox",
        R"({"_RandomRewardProperties": [{"Level": 1, "Details": [)" + details + "]}]}");
    std::string error;
    EXPECT_FALSE(data.Load(error));
    EXPECT_NE(error.find("RandomRewardTouchBox.json: row 0: field \"Details\""), std::string::npos)
        << error;
    EXPECT_NE(error.find("2148000000"), std::string::npos) << error;
}

// The fault behind fuzz/regressions/data/number_past_double_range: a number too big for a
// double in a table ended the game with an uncaught exception while loading. It is now
// malformed data like any other, named with its file.
TEST(FuzzFoundFaults, ANumberPastTheDoubleRangeIsMalformedData) {
    DataWithOneTable data("LevelData", R"({"_LevelProperties": [{"Level": 1e400, "LevelUpExp": 10,)"
                                       R"( "MaxItem": 4, "MaxItemInPlay": 1}]})");
    std::string error;
    EXPECT_FALSE(data.Load(error));
    EXPECT_NE(error.find("LevelData.json: is not valid JSON"), std::string::npos) << error;
}

}  // namespace
