#include "sim/SteadyStrategy.h"

#include <algorithm>
#include <limits>
#include <map>

#include "foundation/GameData.h"
#include "sim/SimBoard.h"

namespace {
const SimCell* LowestRunning(const std::vector<SimCell>& cells) {
    const SimCell* lowest = nullptr;
    for (const SimCell& c : cells) {
        if (c.kind == SimCell::Kind::Car && c.running && (!lowest || c.level < lowest->level)) {
            lowest = &c;
        }
    }
    return lowest;
}

const SimCell* HighestParked(const std::vector<SimCell>& cells) {
    const SimCell* highest = nullptr;
    for (const SimCell& c : cells) {
        if (c.kind == SimCell::Kind::Car && !c.running && (!highest || c.level > highest->level)) {
            highest = &c;
        }
    }
    return highest;
}

int RunningCount(const std::vector<SimCell>& cells) {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const SimCell& c) {
        return c.kind == SimCell::Kind::Car && c.running;
    }));
}
}  // namespace

bool SteadyStrategy::Act(SimBoard& board) {
    if (ClosePanel(board)) {
        return true;
    }
    if (!board.IsReady()) {
        return false;
    }
    const std::vector<SimCell> cells = board.Cells();
    return OpenBox(board, cells) || Merge(board, cells) || ManageTrack(board, cells) ||
           TakeTouchBox(board) || BuyCheapest(board) || TrashLowest(board, cells);
}

bool SteadyStrategy::ClosePanel(SimBoard& board) {
    if (!board.HasOpenPanel()) {
        return false;
    }
    board.CloseOpenPanel();
    return true;
}

bool SteadyStrategy::OpenBox(SimBoard& board, const std::vector<SimCell>& cells) {
    for (const SimCell& c : cells) {
        if (c.kind == SimCell::Kind::Box && c.ready) {
            board.TapCell(c.column, c.row);
            return true;
        }
    }
    return false;
}

// The lowest pair first; a parked car whose twin runs calls the twin back to merge.
bool SteadyStrategy::Merge(SimBoard& board, const std::vector<SimCell>& cells) {
    const int top = GameData::Assets().itemNodeGroupData.GetMaxLevel();
    std::map<int, std::vector<const SimCell*>> parked;
    std::map<int, const SimCell*> running;
    for (const SimCell& c : cells) {
        if (c.kind != SimCell::Kind::Car || c.level >= top) {
            continue;
        }
        if (c.running) {
            running.emplace(c.level, &c);
        } else {
            parked[c.level].push_back(&c);
        }
    }
    for (const auto& [level, same] : parked) {
        if (same.size() >= 2) {
            board.DragCell(same[0]->column, same[0]->row, same[1]->column, same[1]->row);
            return true;
        }
    }
    for (const auto& [level, same] : parked) {
        auto twin = running.find(level);
        if (twin != running.end()) {
            board.TapCell(twin->second->column, twin->second->row);
            return true;
        }
    }
    return false;
}

// Every slot holds a car, and the best cars: a parked car better than the worst runner
// takes its place.
bool SteadyStrategy::ManageTrack(SimBoard& board, const std::vector<SimCell>& cells) {
    const SimCell* parked = HighestParked(cells);
    if (!parked) {
        return false;
    }
    if (RunningCount(cells) < board.TrackSlots()) {
        board.DragToTrack(parked->column, parked->row);
        return true;
    }
    const SimCell* worst = LowestRunning(cells);
    if (worst && parked->level > worst->level) {
        board.TapCell(worst->column, worst->row);
        return true;
    }
    return false;
}

bool SteadyStrategy::TakeTouchBox(SimBoard& board) {
    if (!board.TouchBoxReady() || board.FreeCells() == 0) {
        return false;
    }
    board.TakeTouchBox();
    return true;
}

bool SteadyStrategy::BuyCheapest(SimBoard& board) {
    if (board.FreeCells() == 0) {
        return false;
    }
    const SimOffer offer = board.CheapestOffer();
    if (!offer.valid || SimBoard::Coins() < offer.price) {
        return false;
    }
    return board.Buy(offer);
}

// A board full of singles: the lowest parked car makes room for the next purchase once
// that purchase can be paid. A car of the purchase's own level is kept, so the car bought
// pairs with it instead of being thrown away in turn.
bool SteadyStrategy::TrashLowest(SimBoard& board, const std::vector<SimCell>& cells) {
    if (board.FreeCells() > 0) {
        return false;
    }
    const SimOffer offer = board.CheapestOffer();
    if (!offer.valid || SimBoard::Coins() < offer.price) {
        return false;
    }
    const SimCell* lowest = nullptr;
    for (const SimCell& c : cells) {
        if (c.kind == SimCell::Kind::Box) {
            return false;  // still landing
        }
        if (c.kind == SimCell::Kind::Car && !c.running && c.level != offer.level &&
            (!lowest || c.level < lowest->level)) {
            lowest = &c;
        }
    }
    if (!lowest) {
        return false;
    }
    board.DragToTrash(lowest->column, lowest->row);
    return true;
}

// What steady waits for while it does nothing: the coins for the cheapest car and every
// box landing (the simulator also wakes it when the touch box, the button's free offer or
// a panel changes).
SimQuiet SteadyStrategy::Quiet(SimBoard& board) {
    if (!board.IsReady()) {
        return {};
    }
    for (const SimCell& c : board.Cells()) {
        if (c.kind == SimCell::Kind::Box) {
            return {};
        }
    }
    SimQuiet quiet{LongestQuiet, std::numeric_limits<double>::infinity()};
    if (const SimOffer offer = board.CheapestOffer(); offer.valid) {
        quiet.coins = offer.price;
    }
    return quiet;
}
