// Shared set-up of the equipment tests: the whole merge scene as the game builds it, over
// an in-memory save and a clock that moves with the frames. A restart starts a new
// process as far as the game can tell: the save and the clock stay, the process-wide
// multipliers go back to 0.
#pragma once

#include <string>

#include "BoardFixture.h"
#include "app/ApplicationLanguage.h"
#include "app/GameActionManager.h"
#include "board/EarningManager.h"
#include "board/MergeScene.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/UIText.h"
#include "foundation/Contains.h"
#include "meta/EquipmentManager.h"
#include "meta/EquipmentPeriod.h"
#include "meta/UIEquipmentManager.h"
#include "PastTutorial.h"
#include "services/SimulatedAdNetwork.h"

class EquipmentTest : public BoardTest {
protected:
    using AbilityId = EquipmentEnums::AbilityId;

    EquipmentTest() {
        SimulatedAdNetwork::Configure(AdsMode::None, 1.0f);
        std::string error;
        EXPECT_TRUE(
            ApplicationLanguage::LoadResources(ApplicationLanguage::DefaultDataDir(), error))
            << error;
        ResetProcess();
        Wire();
        PastTutorial::Start();
    }
    ~EquipmentTest() override {
        session.reset();
        ResetProcess();
        PastTutorial::End();
        SimulatedAdNetwork::Configure(AdsMode::Ready, SimulatedAdNetwork::DefaultSeconds);
    }

    static void ResetProcess() {
        Contains::MultiRewardCoins = 0.0f;
        Contains::FlightMultiRewardCoins = 0.0f;
    }
    void Wire() { session->engine->scenes().Register(BoardScene::kName, MergeScene::Build); }
    // Quits and starts the game again on the same save.
    void RestartGame() {
        Restart();
        ResetProcess();
        Wire();
        Open();
    }

    EquipmentManager& Equipment() { return *EquipmentManager::Instance(); }
    UIEquipmentManager& Icons() { return *UIEquipmentManager::Instance(); }
    GameActionManager& Actions() { return *GameActionManager::Instance(); }

    GameObject* Icon(AbilityId id) {
        auto it = Icons()._IconTransform.find(EquipmentEnums::GetKey(id));
        return it == Icons()._IconTransform.end() ? nullptr : it->second.get();
    }
    std::string IconText(AbilityId id) {
        GameObject* icon = Icon(id);
        Transform* label = icon ? icon->transform().Find("Text") : nullptr;
        return label ? label->gameObject().GetComponent<UIText>()->text : "(no icon)";
    }
    bool IconShown(AbilityId id) {
        GameObject* icon = Icon(id);
        return icon && icon->activeInHierarchy();
    }
    // What 100 coins of earning pay now.
    double Pays100() {
        double value = 100.0;
        int unit = 0;
        EarningManager::Instance()->GetRealEarning(value, unit);
        return unit == 0 ? value : value * 1000.0;
    }
    double X5SecondsLeft() {
        return EquipmentPeriod::SecondsLeft(PlayerData::_LastTimeMultiRewardCoins,
                                            PlayerData::TotalTimeMultiRewardCoins, clock.UtcNow());
    }
    int StoredLevel(AbilityId id) { return store.GetInt(EquipmentEnums::GetKey(id), -1); }
};
