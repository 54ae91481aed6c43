// TrackBuilder: makes the track of the board scene under a parent object — the closed
// path of waypoints with the track picture, the finish line on waypoint 0, the start
// marker in the infield with its slot markers and count text, the gold burst, the pools of
// running cars and coin texts, and the scene singletons GameMovingManager, TrackSlots and
// EarningManager.
//
// The track lies above the board, below the heads-up strip and left of the strip above
// column 3 where the trash can answers (a trash drop is tested before a track drop, so an
// overlap would swallow track drops there). Its drop zone covers no cell of the largest
// board, so a drop on a cell is never taken for a track drop.
//
// The scene's PoolManager and ActionEventDispatcher must exist before Build is called.
#pragma once

#include <vector>

#include "base/Math.h"

class Engine;
class GameMovingManager;
class TrackSlots;
class EarningManager;
class Transform;

class TrackBuilder {
public:
    // The board the track is laid out against: the GameManager's designer numbers.
    struct BoardFrame {
        Vec3 centre{0.0f, -4.6f, 0.0f};  // _DefaultPosition
        float cellWidth = 1.6f;          // _WidthOffset
        float cellHeight = 1.6f;         // _HeightOffset
        float gap = 0.2f;                // _DistanceOffset
        int maxColumn = 4;
        int maxRow = 5;
        float screenTop = 9.6f;  // highest visible world y
        float screenHalfWidth = 5.4f;
        float hudHeight = 1.6f;  // the heads-up strip along the top
    };

    struct Layout {
        Vec3 centre{-1.8f, 4.4f, 0.0f};  // centre of the loop, the start marker's place
        float width = 5.6f;              // of the waypoint loop
        float height = 5.8f;
        int waypointCount = 32;
        int startIndexPoint = 16;  // a sent car enters here, on the far straight
        int maxSlots = 10;         // the most slot markers the infield must hold
        float zoneMargin = 0.6f;   // the drop zone reaches this far past the waypoints
        int carPoolSize = 4;
        int textPoolSize = 4;
    };

    struct Objects {
        GameMovingManager* moving = nullptr;
        TrackSlots* slots = nullptr;
        EarningManager* earning = nullptr;
    };

    // The track fitted between the largest board, the heads-up strip, the left edge of
    // the screen and the trash strip of every board width.
    static Layout BesideBoard(const BoardFrame& board);
    // The waypoints in driving order (counter-clockwise on screen), waypoint 0 at the
    // finish line in the middle of the near straight.
    static std::vector<Vec3> Waypoints(const Layout& layout);
    // The drop zone: the oval's box widened by the margin.
    static Rect Zone(const Layout& layout);
    // Highest point a cell of the largest board catches a drop at.
    static float BoardTop(const BoardFrame& board);
    // Where a drop is answered by the trash can while `columns` columns are in play and
    // `rows` rows: above row 0, within column 3's width (clipped to the screen's top).
    static Rect TrashStrip(const BoardFrame& board, int columns, int rows, float screenTop);

    static Objects Build(Engine& engine, Transform& parent, const Layout& layout);
};
