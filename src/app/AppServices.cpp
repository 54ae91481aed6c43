/*
 * Holds one session's services in unlocked globals; the alert is borrowed, so it must be unset
 * before it is destroyed.
 */
#include "app/AppServices.h"

#include <utility>

namespace {
IAlert* gAlert = nullptr;
bool gQuitRequested = false;
std::function<void()> gReleaser;
int gReleaseCount = 0;
}  // namespace

void AppServices::SetAlert(IAlert* alert) {
    gAlert = alert;
}

IAlert* AppServices::Alert() {
    return gAlert;
}

void AppServices::RequestQuit() {
    gQuitRequested = true;
}

bool AppServices::QuitRequested() {
    return gQuitRequested;
}

void AppServices::ClearQuitRequest() {
    gQuitRequested = false;
}

void AppServices::SetMemoryReleaser(std::function<void()> releaser) {
    gReleaser = std::move(releaser);
}

void AppServices::ReleaseUnusedMemory() {
    // Counts the request even when no releaser is set.
    ++gReleaseCount;
    if (gReleaser) {
        gReleaser();
    }
}

int AppServices::releaseCount() {
    return gReleaseCount;
}

// The release count is kept, as it covers the whole process.
void AppServices::Reset() {
    gAlert = nullptr;
    gQuitRequested = false;
    gReleaser = nullptr;
}
