/*
 * Waits out each interval, then asks keepRunning again before releasing memory, so a stop during
 * the wait releases nothing more.
 */
#include "app/MemoryCleanup.h"

#include "app/AppServices.h"
#include "engine/sequence/Waits.h"

Sequence MemoryCleanup::Run(std::function<bool()> keepRunning) {
    while (keepRunning && keepRunning()) {
        co_await WaitForSecondsRealtime(IntervalSeconds);
        if (!keepRunning()) {
            break;
        }
        CleanUp();
    }
}

void MemoryCleanup::CleanUp() {
    AppServices::ReleaseUnusedMemory();
}
