// MemoryCleanup: the periodic release of memory nothing uses any more. Every 60 s of real
// time, while the app object is configured, the host's caches drop what no one draws.
#pragma once

#include <functional>

#include "engine/sequence/Sequence.h"

class MemoryCleanup {
public:
    static constexpr float IntervalSeconds = 60.0f;

    // The clean-up loop; ends once `keepRunning` answers false.
    static Sequence Run(std::function<bool()> keepRunning);
    // One clean-up now.
    static void CleanUp();
};
