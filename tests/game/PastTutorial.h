// PastTutorial: how a fixture that builds the whole merge scene starts as a player who has
// finished the guided tutorial, with no idle hints: the stored flag, written as the
// tutorial writes it at its end. The flag stays in the fixture's save across restarts.
#pragma once

#include "foundation/PlayerData.h"
#include "meta/TutorialEnums.h"
#include "meta/TutorialScene.h"

struct PastTutorial {
    // After PlayerData is bound to the fixture's save, before the scene is built.
    static void Start() {
        PlayerData::SaveTutorial(static_cast<int>(TutorialEnums::TutorialId::HowToPlayGame), true);
        TutorialScene::SetIdleHints(false);
    }
    static void End() { TutorialScene::SetIdleHints(true); }
};
