// AppServices: the few services of the app itself that game code asks for without holding
// the platform: the native two-button alert, quitting the app, and releasing memory the
// game no longer uses. The host sets them when a session starts and clears them when it
// ends; unset, an alert is logged and not shown, and a release does nothing.
#pragma once

#include <functional>

class IAlert;

class AppServices {
public:
    // The platform's alert; null unsets it.
    static void SetAlert(IAlert* alert);
    static IAlert* Alert();

    // Asks the host to close the app after the current frame.
    static void RequestQuit();
    static bool QuitRequested();
    // The host calls this once it has acted on the request (and at a new session).
    static void ClearQuitRequest();

    // What "release what nothing uses any more" means for this host (picture and text
    // caches, say); empty unsets it.
    static void SetMemoryReleaser(std::function<void()> releaser);
    static void ReleaseUnusedMemory();
    // Releases since the process started (for the dump and tests).
    static int releaseCount();

    // Forgets everything above (end of a session, tests).
    static void Reset();
};
