// The board's rules run on time, not on frames: the same seeded board session played at
// 1/30 s and at 1/60 s frames ends in the same state — a wheel spin with its reward, two
// bought boxes opened, a merge, and laps paid by the merged car.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

// The session, one step a line. The wheel gets just enough time to turn, so a wheel that
// turned a fixed angle a frame would still be turning at 30 frames a second.
const std::vector<std::string> kSession = {
    "seconds 3",
    "tap-ui UIGameManager.OpenWheelLucky",
    "seconds 1",
    "tap-ui WheelLuckyManager.DoSpinLuckyWheel",
    "seconds 4.5",
    "tap-ui WheelLuckyManager.TapToGetReward",
    "seconds 2",
    "tap-ui WheelLuckyManager.DisableWheelLuckyManager",
    "seconds 1",
    "tap-ui GameManager.MainBuyCar",
    "seconds 1",
    "tap-ui GameManager.MainBuyCar",
    "seconds 2",
    "tap-cell 0 0",
    "tap-cell 0 1",
    "seconds 2",
    "drag-cell 0 0 0 1",
    "seconds 2",
    "tap-ui UnlockManager.DisableHud",
    "seconds 1",
    "drag-cell-to-track 0 1",
    "seconds 20",
};

// A board gesture of the script moves the finger one step a frame (a drag is ten frames),
// so at 1/60 s it is over in half the time. That is the script's way of playing, not a
// rule of the game: the 1/60 s run waits the difference out before each gesture, so both
// fingers lift at the same moment.
std::string Script(bool sixtieths) {
    std::string script;
    for (const std::string& line : kSession) {
        if (sixtieths && line.rfind("tap-cell", 0) == 0) {
            script += "frames 2\n";
        } else if (sixtieths && line.rfind("drag-cell", 0) == 0) {
            script += "frames 10\n";
        }
        script += line + "\n";
    }
    return script;
}

nlohmann::json Play(const ScratchFolder& dir, bool sixtieths) {
    const std::string name = sixtieths ? "sixtieths" : "thirtieths";
    const std::string dump = dir / (name + ".json");
    GameRun run =
        RunGame({"--headless", "--log-level", "error", "--ads", "ready", "--ad-seconds", "0.2",
                 "--frame-seconds", sixtieths ? "0.0166666666666667" : "0.0333333333333333",
                 "--script", dir.Write(name + ".txt", Script(sixtieths)), "--dump", dump},
                dir / (name + "-errors.txt"));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return nlohmann::json::parse(ScratchFolder::Read(dump), nullptr, false);
}

// Compares two dumps field by field. Allowed differences, each for a reason:
// - "frame" counts frames, which is what differs;
// - numbers kept in single precision add up each frame's float length, so they may part
//   in the sixth digit;
// - a car on the track: its path tween starts on the frame after the drop, one frame of
//   travel later at 1/30 s (half a frame of 1/60 s further on, a few hundredths of a unit).
void ExpectSame(const nlohmann::json& a, const nlohmann::json& b, const std::string& path,
                std::vector<std::string>& differences) {
    if (a.is_object() && b.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (path.empty() && it.key() == "frame") {
                continue;
            }
            if (!b.contains(it.key())) {
                differences.push_back(path + "/" + it.key() + " is missing at 1/60 s");
                continue;
            }
            ExpectSame(it.value(), b[it.key()], path + "/" + it.key(), differences);
        }
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (!a.contains(it.key()) && !(path.empty() && it.key() == "frame")) {
                differences.push_back(path + "/" + it.key() + " is missing at 1/30 s");
            }
        }
        return;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) {
            differences.push_back(path + " has " + std::to_string(a.size()) + " and " +
                                  std::to_string(b.size()) + " entries");
            return;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            ExpectSame(a[i], b[i], path + "/" + std::to_string(i), differences);
        }
        return;
    }
    if (a.is_number_float() && b.is_number()) {
        const double x = a.get<double>();
        const double y = b.get<double>();
        const bool onTrack = path.find("/track/running/") != std::string::npos;
        const double allowed = onTrack ? 0.05 : 1e-5 * std::max(1.0, std::fabs(x));
        if (std::fabs(x - y) > allowed) {
            differences.push_back(path + ": " + a.dump() + " and " + b.dump());
        }
        return;
    }
    if (a != b) {
        differences.push_back(path + ": " + a.dump() + " and " + b.dump());
    }
}

TEST(FrameLengthRun, ABoardSessionEndsTheSameAtThirtyAndSixtyFramesASecond) {
    ScratchFolder dir;
    const nlohmann::json thirtieths = Play(dir, false);
    const nlohmann::json sixtieths = Play(dir, true);
    ASSERT_TRUE(thirtieths.is_object());
    ASSERT_TRUE(sixtieths.is_object());

    // The session did what it says, so the comparison is about something.
    EXPECT_NE(sixtieths["wheel"]["reward"], "none");
    EXPECT_EQ(sixtieths["wheel"]["spins"], 2);
    EXPECT_EQ(sixtieths["wheel"]["pending"], nullptr);
    EXPECT_EQ(sixtieths["track"]["slotsUsed"], 1);
    EXPECT_GT(sixtieths["player"]["Exp"].get<int>(), 0);
    EXPECT_EQ(thirtieths["frame"].get<int>() * 2, sixtieths["frame"].get<int>());

    std::vector<std::string> differences;
    ExpectSame(thirtieths, sixtieths, "", differences);
    for (const std::string& d : differences) {
        ADD_FAILURE() << d;
    }
}

}  // namespace
