// TrackBuilder: makes the track of the board scene under a parent object — the closed
// path of waypoints with the track picture, the finish line on waypoint 0, the start
// marker in the infield with its slot markers and count text, the gold burst, the pools of
// running cars and coin texts, and the scene singletons GameMovingManager, TrackSlots and
// EarningManager.
//
// The track lies beside the board, below its largest size, so its drop zone never covers a
// cell and never reaches the strip above column 3 where the trash can answers (a trash drop
// is tested before a track drop, so an overlap would swallow track drops there).
//
// The scene's PoolManager and ActionEventDispatcher must exist before Build is called.
#pragma once

#include <vector>

#include "engine/Math.h"

class Engine;
class GameMovingManager;
class TrackSlots;
class EarningManager;
class Transform;

class TrackBuilder {
public:
    // The board the track is laid out against: the GameManager's designer numbers.
    struct BoardFrame {
        Vec3 centre{0.0f, 1.2f, 0.0f};  // _DefaultPosition
        float cellWidth = 2.0f;         // _WidthOffset
        float cellHeight = 2.0f;        // _HeightOffset
        float gap = 0.3f;               // _DistanceOffset
        int maxColumn = 4;
        int maxRow = 4;
        float screenBottom = -9.6f;  // lowest visible world y
        float screenHalfWidth = 5.4f;
    };

    struct Layout {
        Vec3 centre{0.0f, -6.6f, 0.0f};  // centre of the oval, the start marker's place
        float width = 9.4f;              // of the waypoint oval
        float height = 4.0f;
        int waypointCount = 16;
        int startIndexPoint = 4;  // a sent car enters here (the near straight)
        float zoneMargin = 0.6f;  // the drop zone reaches this far past the waypoints
        int carPoolSize = 4;
        int textPoolSize = 4;
    };

    struct Objects {
        GameMovingManager* moving = nullptr;
        TrackSlots* slots = nullptr;
        EarningManager* earning = nullptr;
    };

    // The track fitted between the largest board and the bottom of the screen.
    static Layout BesideBoard(const BoardFrame& board);
    // The waypoints in driving order (counter-clockwise on screen), waypoint 0 at the
    // finish line in the middle of the near straight.
    static std::vector<Vec3> Waypoints(const Layout& layout);
    // The drop zone: the oval's box widened by the margin.
    static Rect Zone(const Layout& layout);
    // Lowest point a cell of the largest board catches or draws at.
    static float BoardBottom(const BoardFrame& board);
    // Where a drop is answered by the trash can while `columns` columns are in play and
    // `rows` rows: above row 0, within column 3's width (clipped to the screen's top).
    static Rect TrashStrip(const BoardFrame& board, int columns, int rows, float screenTop);

    static Objects Build(Engine& engine, Transform& parent, const Layout& layout);
};
