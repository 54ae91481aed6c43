/*
 * Turns board commands into scripted finger gestures. RunCommand picks the gesture by name, the
 * cell indices pass through the scene camera to become screen points, and Play feeds the resulting
 * steps to the scripted input. The whole gesture is computed before its first frame runs, so a
 * camera that moves during playback does not shift the remaining steps.
 */
#include "board/BoardAutomation.h"

#include <charconv>

#include "board/GameManager.h"
#include "board/TrackSlots.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "platform/headless/ScriptedInput.h"

namespace {
// A finger takes a car by the middle of its picture, which stands on the cell position.
Vec3 PictureMiddle(const GameManager& board, const Vec3& standing) {
    // With a _HeightOffset of 0.8 the finger aims 0.4 above the standing position.
    return standing + Vec3(0.0f, board._HeightOffset * 0.5f, 0.0f);
}

bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be used up: "3x" stops at the x and fails the second test, while an
    // empty or overflowing number fails the first. "-1" passes.
    return ec == std::errc() && ptr == end;
}

bool ParseInts(const std::vector<std::string>& args, std::size_t count, std::vector<int>& out) {
    // An extra argument is refused just like a missing one.
    if (args.size() != count) {
        return false;
    }
    // After a failure the list may be partly filled, so use it only when the result is true.
    out.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (!ParseInt(args[i], out[i])) {
            return false;
        }
    }
    return true;
}
}  // namespace

Vec2 BoardAutomation::WorldToScreen(const Vec3& world) {
    Camera* camera = Camera::main();
    if (!camera) {
        // Without a camera, one unit counts as 100 pixels around the centre of the portrait
        // canvas, with y flipped: world (1, 2) becomes (640, 760).
        return {world.x * 100.0f + 540.0f, 960.0f - world.y * 100.0f};
    }
    Vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

Vec2 BoardAutomation::CellScreenPoint(const GameManager& board, int column, int row) {
    return WorldToScreen(PictureMiddle(board, board.PositionOfIndex(column, row)));
}

Vec2 BoardAutomation::TrashScreenPoint(const GameManager& board) {
    return WorldToScreen(PictureMiddle(board, board.GetPositionTrash()));
}

Vec2 BoardAutomation::TrackScreenPoint(const GameManager& board) {
    TrackSlots* track = TrackSlots::Instance();
    // Without track slots in the scene the start line stands in for the zone.
    Vec3 centre = track ? Vec3(track->Zone().Center()) : board.GetPositionStartLine();
    return WorldToScreen(PictureMiddle(board, centre));
}

std::vector<PointerStep> BoardAutomation::TapCell(const GameManager& board, int column, int row) {
    Vec2 at = CellScreenPoint(board, column, row);
    // No move between press and release, so the finger stays on one point for both steps.
    return {{PointerStep::Kind::Down, at}, {PointerStep::Kind::Up, at}};
}

std::vector<PointerStep> BoardAutomation::Drag(Vec2 from, Vec2 to) {
    std::vector<PointerStep> steps{{PointerStep::Kind::Down, from}};
    for (int i = 1; i <= DragFrames; ++i) {
        // Runs from 1/8 to 1, so the last move already reaches the target: from x 100 to x 500 the
        // moves fall on 150, 200 and so on up to 500. The cast keeps the division from truncating
        // to 0.
        float t = static_cast<float>(i) / DragFrames;
        steps.push_back({PointerStep::Kind::Move, from + (to - from) * t});
    }
    // The release repeats the position of the last move, which makes a drag ten steps long.
    steps.push_back({PointerStep::Kind::Up, to});
    return steps;
}

std::vector<PointerStep> BoardAutomation::DragCell(const GameManager& board, int column, int row,
                                                   int column2, int row2) {
    return Drag(CellScreenPoint(board, column, row), CellScreenPoint(board, column2, row2));
}

std::vector<PointerStep> BoardAutomation::DragCellToTrack(const GameManager& board, int column,
                                                          int row) {
    return Drag(CellScreenPoint(board, column, row), TrackScreenPoint(board));
}

std::vector<PointerStep> BoardAutomation::DragCellToTrash(const GameManager& board, int column,
                                                          int row) {
    return Drag(CellScreenPoint(board, column, row), TrashScreenPoint(board));
}

void BoardAutomation::Play(ScriptedInput& input, const std::vector<PointerStep>& steps,
                           const std::function<void()>& runFrame) {
    for (const PointerStep& step : steps) {
        switch (step.kind) {
            case PointerStep::Kind::Down:
                input.PointerDown(step.position);
                break;
            case PointerStep::Kind::Move:
                input.PointerMove(step.position);
                break;
            case PointerStep::Kind::Up:
                input.PointerUp(step.position);
                break;
            // Sends nothing, but still uses up a frame below.
            case PointerStep::Kind::Wait:
                break;
        }
        // With an empty callback the steps go into the input back to back, with no frame between
        // them.
        if (runFrame) {
            runFrame();
        }
    }
}

bool BoardAutomation::RunCommand(const std::string& command, const std::vector<std::string>& args,
                                 ScriptedInput& input, const std::function<void()>& runFrame,
                                 std::string& error) {
    GameManager* board = GameManager::Instance();
    if (!board) {
        error = command + ": no board in the scene";
        return false;
    }
    std::vector<int> n;
    std::vector<PointerStep> steps;
    // The name is tested first, so arguments are parsed only for the matching command. A known
    // name with bad arguments falls through to the branch that names it again, which keeps that
    // error apart from an unknown command.
    if (command == "tap-cell" && ParseInts(args, 2, n)) {
        steps = TapCell(*board, n[0], n[1]);
    } else if (command == "drag-cell" && ParseInts(args, 4, n)) {
        steps = DragCell(*board, n[0], n[1], n[2], n[3]);
    } else if (command == "drag-cell-to-track" && ParseInts(args, 2, n)) {
        steps = DragCellToTrack(*board, n[0], n[1]);
    } else if (command == "drag-cell-to-trash" && ParseInts(args, 2, n)) {
        steps = DragCellToTrash(*board, n[0], n[1]);
    } else if (command == "tap-cell" || command == "drag-cell" || command == "drag-cell-to-track" ||
               command == "drag-cell-to-trash") {
        error = command + ": expects whole-number cell indices";
        return false;
    } else {
        error = "unknown board command: " + command;
        return false;
    }
    // True means that the gesture was played, not that the board reacted to it.
    Play(input, steps, runFrame);
    return true;
}
