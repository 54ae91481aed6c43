/*
 * Turns a strategy name into a new strategy object that the caller owns. The match is exact, and
 * an unknown name gives null, which Simulator::Run reports as an error. A name added to Create
 * belongs in Names too.
 */
#include "sim/SimStrategy.h"

#include "sim/CasualStrategy.h"
#include "sim/GreedyStrategy.h"
#include "sim/IdleStrategy.h"
#include "sim/SteadyStrategy.h"

std::unique_ptr<SimStrategy> SimStrategy::Create(const std::string& name) {
    if (name == "steady") {
        return std::make_unique<SteadyStrategy>();
    }
    if (name == "greedy") {
        return std::make_unique<GreedyStrategy>();
    }
    if (name == "casual") {
        return std::make_unique<CasualStrategy>();
    }
    if (name == "idle") {
        return std::make_unique<IdleStrategy>();
    }
    return nullptr;
}

const std::vector<std::string>& SimStrategy::Names() {
    static const std::vector<std::string> names{"steady", "greedy", "casual", "idle"};
    return names;
}
