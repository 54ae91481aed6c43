/*
 * Forwards static calls to whichever tutorial manager exists at that moment, and keeps the
 * completed flags in PlayerData under the integer value of the id.
 */
#include "meta/TutorialManagerExtension.h"

#include "base/Log.h"
#include "foundation/PlayerData.h"
#include "meta/TutorialManager.h"

namespace {
// Asked again on each call rather than cached, so no pointer outlives its scene; the result can be
// null and callers must test it.
TutorialManager* Manager() {
    TutorialManager* manager = TutorialManager::Instance();
    if (!manager) {
        Log::Info("[Tutorial Manager] Tutorial is null.");
    }
    return manager;
}
}  // namespace

void TutorialManagerExtension::ExecuteTutorial(const Component&, TutorialId id) {
    if (TutorialManager* manager = Manager()) {
        manager->ExecuteTutorial(id);
    }
}

bool TutorialManagerExtension::IsTutorialCompleted(const Component&, TutorialId id) {
    return PlayerData::IsTutorialCompleted(static_cast<int>(id));
}

void TutorialManagerExtension::SetStateTutorial(const Component&, TutorialId id, bool isCompleted) {
    PlayerData::SaveTutorial(static_cast<int>(id), isCompleted);
    if (TutorialManager* manager = Manager()) {
        // The manager gets the flag without the id, and false withdraws a completion already
        // reported.
        manager->SetStateCompleted(isCompleted);
    }
}

void TutorialManagerExtension::PostCompletedTutorial(const Component&, TutorialId id) {
    if (TutorialManager* manager = Manager()) {
        manager->PostCompleted(id);
    }
}

void TutorialManagerExtension::PostTapAnyWhere(const Component&) {
    if (TutorialManager* manager = Manager()) {
        manager->PostTapAnyWhere();
    }
}
