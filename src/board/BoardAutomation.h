// BoardAutomation: finger gestures on the board for scripts and tests. Each gesture is a
// list of pointer steps in screen pixels, computed from the cells through the scene
// camera, and played one step a frame through the ordinary touch handling, so a script
// drags a car the way a finger would.
//
// Commands: tap-cell C R, drag-cell C R C2 R2, drag-cell-to-track C R,
// drag-cell-to-trash C R.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Math.h"

class GameManager;
class ScriptedInput;

struct PointerStep {
    enum class Kind { Down, Move, Up, Wait };
    Kind kind = Kind::Move;
    Vec2 position;
};

class BoardAutomation {
public:
    static constexpr int DragFrames = 8;  // moves between press and release

    // Screen points: the middle of a cell's car picture, the trash can, the track zone.
    static Vec2 CellScreenPoint(const GameManager& board, int column, int row);
    static Vec2 TrashScreenPoint(const GameManager& board);
    static Vec2 TrackScreenPoint(const GameManager& board);
    static Vec2 WorldToScreen(const Vec3& world);

    static std::vector<PointerStep> TapCell(const GameManager& board, int column, int row);
    static std::vector<PointerStep> Drag(Vec2 from, Vec2 to);
    static std::vector<PointerStep> DragCell(const GameManager& board, int column, int row,
                                             int column2, int row2);
    static std::vector<PointerStep> DragCellToTrack(const GameManager& board, int column, int row);
    static std::vector<PointerStep> DragCellToTrash(const GameManager& board, int column, int row);

    // Feeds the steps, one per frame, calling `runFrame` after each.
    static void Play(ScriptedInput& input, const std::vector<PointerStep>& steps,
                     const std::function<void()>& runFrame);

    // Runs one command by name on the scene's board. False, with `error` set, for an
    // unknown command, bad arguments or no board in the scene.
    static bool RunCommand(const std::string& command, const std::vector<std::string>& args,
                           ScriptedInput& input, const std::function<void()>& runFrame,
                           std::string& error);
};
