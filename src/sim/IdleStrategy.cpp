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

// Only the touch box comes, and only while there is room for it.
SimQuiet IdleStrategy::Quiet(SimBoard& board) {
    if (!board.IsReady() || board.FreeCells() == 0) {
        return {LongestQuiet, std::numeric_limits<double>::infinity()};
    }
    for (const SimCell& c : board.Cells()) {
        if (c.kind == SimCell::Kind::Box) {
            return {};
        }
    }
    return {std::min(LongestQuiet, board.TouchBoxSecondsLeft()),
            std::numeric_limits<double>::infinity()};
}
