/*
 * Adds a swipe command that plays a horizontal finger stroke through the run's scripted input,
 * running one frame after each of press, move and release so that the game can react to them
 * separately.
 */
#include "app/host/RacingCommands.h"

#include <string>
#include <vector>

#include "app/host/GameHost.h"
#include "app/host/ScriptRunner.h"
#include "base/ReferenceScreen.h"
#include "platform/headless/ScriptedInput.h"

namespace {
constexpr float kSwipeShare = 0.3f;
constexpr float kSwipeHeight = 0.55f;
}  // namespace

void RacingCommands::AddAll(ScriptRunner& runner) {
    runner.AddCommand(
        "swipe",
        [](const std::vector<std::string>& a) {
            return a.size() == 1 && (a[0] == "left" || a[0] == "right")
                       ? std::string()
                       : std::string("expected: swipe left|right");
        },
        [](GameHost& h, const std::vector<std::string>& a) {
            ScriptedInput* in = h.platform().scriptedInput();
            if (!in) {
                return std::string("this run has no scripted input");
            }
            const float w = static_cast<float>(ReferenceScreen::Width);
            const float y = static_cast<float>(ReferenceScreen::Height) * kSwipeHeight;
            // Half the stroke lies on each side of the middle, and the sign picks the end to start
            // from: on a screen 1000 wide half is 150, so right goes from 350 to 650 and left from
            // 650 to 350.
            const float half = 0.5f * kSwipeShare * w;
            const float sign = a[0] == "right" ? 1.0f : -1.0f;
            const Vec2 from{0.5f * w - sign * half, y};
            const Vec2 to{0.5f * w + sign * half, y};
            in->PointerDown(from);
            h.RunFrame();
            in->PointerMove(to);
            h.RunFrame();
            in->PointerUp(to);
            h.RunFrame();
            return std::string();
        });
}
