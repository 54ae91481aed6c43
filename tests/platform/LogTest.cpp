/*
 * Checks what the log writes to its file, what it passes to a capture, and which lines it drops.
 * Each test points the log at a file in a temporary folder, writes a few lines and compares the
 * whole file. The log's settings belong to the process and not to a test, so the fixture puts them
 * back afterwards. Rotation is tested with a tiny size limit so that two lines are enough to fill
 * a file.
 */
#include "base/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "LogCapture.h"
#include "TempDir.h"

namespace {

// A file that cannot be opened reads as empty text, so a missing file fails a comparison and does
// not throw.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LogTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the log is reset while _Dir and _Capture
    // still exist.
    void TearDown() override {
        Log::SetFile("");
        Log::SetLevel(LogLevel::Info);
        Log::SetMaxFileBytes(Log::kMaxFileBytes);
    }

    LogCapture _Capture;
    TempDir _Dir;
};

TEST_F(LogTest, FileLinesCarryTheLevelTagAndNoColour) {
    const std::string path = _Dir.File("logs/lapyard.log");
    Log::SetFile(path);
    Log::Info("[Game Manager] start");
    Log::Warning("[Ad Manager] no ad");
    Log::Error("[Sound Manager] missing clip");
    // Read while the file is still open: every line is flushed as it is written.
    EXPECT_EQ(ReadFile(path),
              "[I] [Game Manager] start\n"
              "[W] [Ad Manager] no ad\n"
              "[E] [Sound Manager] missing clip\n");
}

TEST_F(LogTest, FileIsAppendedToAcrossRuns) {
    const std::string path = _Dir.File("lapyard.log");
    Log::SetFile(path);
    Log::Info("first run");
    Log::SetFile("");
    // Written between the two runs, it must show up in neither part of the file.
    Log::Info("not in the file");
    Log::SetFile(path);
    Log::Info("second run");
    EXPECT_EQ(ReadFile(path), "[I] first run\n[I] second run\n");
}

TEST_F(LogTest, LinesBelowTheLevelAreDropped) {
    const std::string path = _Dir.File("lapyard.log");
    Log::SetFile(path);
    Log::SetLevel(LogLevel::Warning);
    EXPECT_EQ(Log::Level(), LogLevel::Warning);
    Log::Info("dropped");
    Log::Warning("kept warning");
    Log::Error("kept error");
    // None is above Error, so even errors are dropped.
    Log::SetLevel(LogLevel::None);
    Log::Error("dropped too");
    EXPECT_EQ(ReadFile(path), "[W] kept warning\n[E] kept error\n");
    // The capture sees the lines that pass the level and no others, just as the file does.
    ASSERT_EQ(_Capture.Lines().size(), 2u);
    EXPECT_EQ(_Capture.Lines()[0].first, LogLevel::Warning);
    EXPECT_EQ(_Capture.Lines()[0].second, "kept warning");
    EXPECT_EQ(_Capture.Lines()[1].first, LogLevel::Error);
}

TEST_F(LogTest, AFullFileBecomesTheOneOldFileAndANewOneStarts) {
    const std::string path = _Dir.File("lapyard.log");
    Log::SetMaxFileBytes(40);
    Log::SetFile(path);
    Log::Info("first line of the run");  // 26 bytes
    Log::Info("second line, full now");  // 26 more: past the limit
    Log::Info("third line");             // goes to a fresh file
    // A line is not split at the limit: the second one takes the file from 26 to 52 bytes, past
    // 40, and the next line begins a new file.
    EXPECT_EQ(ReadFile(path + ".1"), "[I] first line of the run\n[I] second line, full now\n");
    EXPECT_EQ(ReadFile(path), "[I] third line\n");

    // The next rotation replaces the old file: never more than two files.
    Log::Info("fourth line is long enough");
    Log::Info("fifth");
    EXPECT_EQ(ReadFile(path + ".1"), "[I] third line\n[I] fourth line is long enough\n");
    EXPECT_EQ(ReadFile(path), "[I] fifth\n");
}

TEST_F(LogTest, AFileAlreadyFullAtStartIsRotatedBeforeTheFirstLine) {
    const std::string path = _Dir.File("lapyard.log");
    // The temporary stream closes at the end of this statement, so all 65 bytes are on disk before
    // the log opens the file.
    std::ofstream(path) << std::string(64, 'x') << '\n';
    Log::SetMaxFileBytes(40);
    Log::SetFile(path);
    Log::Info("new run");
    EXPECT_EQ(ReadFile(path + ".1"), std::string(64, 'x') + "\n");
    EXPECT_EQ(ReadFile(path), "[I] new run\n");
}

TEST_F(LogTest, WriteWithLevelNoneIsNeverALine) {
    // None serves as a threshold only; a line cannot carry it.
    Log::Write(LogLevel::None, "nothing");
    EXPECT_TRUE(_Capture.Lines().empty());
}

TEST_F(LogTest, UnwritableFileFallsBackToStderrOnly) {
    // A plain file stands where the path needs a folder, so opening the log below it has to fail.
    const std::string blocker = _Dir.File("file");
    std::ofstream(blocker) << "x";
    Log::SetFile(blocker + "/lapyard.log");
    EXPECT_NE(_Capture.Find(LogLevel::Warning, {"Could not open log file"}), "");
    Log::Info("still logged");
    EXPECT_NE(_Capture.Find(LogLevel::Info, {"still logged"}), "");
}

// Names must match exactly, in lower case and without spaces. A refused name leaves the level as
// it was, which is why the failing rows expect the starting value.
TEST(LogLevelTest, ParsesTheFourNames) {
    const struct {
        const char* text;
        bool ok;
        LogLevel level;
    } cases[] = {
        {"info", true, LogLevel::Info},   {"warning", true, LogLevel::Warning},
        {"error", true, LogLevel::Error}, {"none", true, LogLevel::None},
        {"INFO", false, LogLevel::Error}, {"warn", false, LogLevel::Error},
        {"", false, LogLevel::Error},     {"info ", false, LogLevel::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogLevel level = LogLevel::Error;
        EXPECT_EQ(Log::ParseLevel(c.text, level), c.ok);
        EXPECT_EQ(level, c.level);
    }
}

}  // namespace
