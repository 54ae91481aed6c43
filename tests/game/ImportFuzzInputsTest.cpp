// The import fuzz target's kept inputs, replayed in the ordinary test run: every seed of
// fuzz/corpus/import and every input kept in fuzz/regressions/import goes through the
// fuzzer's own check (an accepted text is a sound game that reads back the same; a refused
// one hands nothing out).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../fuzz/ImportFuzzInput.h"
#include "base/Log.h"

namespace {

namespace fs = std::filesystem;

TEST(ImportFuzzInputs, EveryKeptInputPassesTheFuzzersCheck) {
    const LogLevel level = Log::Level();
    Log::SetLevel(LogLevel::None);
    const fs::path fuzz = fs::path(LAPYARD_SOURCE_DIR) / "fuzz";
    std::vector<fs::path> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path dir = fuzz / kind / "import";
        if (!fs::is_directory(dir)) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty());
    const ImportFuzzInput check(std::string(LAPYARD_SOURCE_DIR) + "/data");
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(check.Check(text), "") << input.string();
    }
    Log::SetLevel(level);
}

}  // namespace
