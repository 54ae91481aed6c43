#include "sim/IdleStrategy.h"

#include <algorithm>
#include <limits>

#include "sim/SimBoard.h"

bool IdleStrategy::Act(SimBoard& board) {
    if (ClosePanel(board)) {
        return true;
    }
    if (!board.IsReady()) {
        return false;
    }
    return OpenBox(board, board.Cells()) || TakeTouchBox(board);
}

// Only the touch box comes (the simulator wakes the strategy when it is ready), and the
// boxes land.
SimQuiet IdleStrategy::Quiet(SimBoard& board) {
    if (board.IsReady()) {
        for (const SimCell& c : board.Cells()) {
            if (c.kind == SimCell::Kind::Box) {
                return {};
            }
        }
    }
    return {LongestQuiet, std::numeric_limits<double>::infinity()};
}
