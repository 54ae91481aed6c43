// TutorialManagerExtension: the one door through which the board and the HUD reach the
// tutorial. Calls that act on the manager write "[Tutorial Manager] Tutorial is null." and
// do nothing else when the scene has none; the calling component is not otherwise used.
#pragma once

#include "meta/TutorialEnums.h"

class Component;

class TutorialManagerExtension {
public:
    using TutorialId = TutorialEnums::TutorialId;

    static void ExecuteTutorial(const Component& caller, TutorialId id);
    // The stored flag only; needs no manager.
    static bool IsTutorialCompleted(const Component& caller, TutorialId id);
    // Stores the flag (always), then marks the awaited action done when a manager exists.
    static void SetStateTutorial(const Component& caller, TutorialId id, bool isCompleted);
    // The player did what the running sequence `id` waits for.
    static void PostCompletedTutorial(const Component& caller, TutorialId id);
    // A press on the board: ends a hint and restarts the idle count.
    static void PostTapAnyWhere(const Component& caller);
};
