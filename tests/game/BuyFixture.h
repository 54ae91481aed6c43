// Shared set-up of the buying tests: the board scene with the unlock popup and the
// advertising facade over the game's own network, the interface texts loaded, and a
// message box to read refusals from.
#pragma once

#include <string>

#include "BoardFixture.h"
#include "app/ApplicationLanguage.h"
#include "app/MessageManager.h"
#include "board/BuyScene.h"
#include "board/UIUnlockManager.h"
#include "board/UnlockManager.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "services/ReziAdManager.h"
#include "services/SimulatedAdNetwork.h"

class BuyTest : public BoardTest {
protected:
    static constexpr float kAdSeconds = 1.0f;

    BuyTest() {
        SimulatedAdNetwork::Configure(AdsMode::Ready, kAdSeconds);
        std::string error;
        EXPECT_TRUE(
            ApplicationLanguage::LoadResources(ApplicationLanguage::DefaultDataDir(), error))
            << error;
        ApplicationLanguage::LoadLanguage();
        WireScene();
    }
    ~BuyTest() override {
        session.reset();
        SimulatedAdNetwork::Configure(AdsMode::Ready, SimulatedAdNetwork::DefaultSeconds);
    }

    // The merge scene as the game builds it, with the buying side and the ad facade.
    void WireScene() {
        session->engine->scenes().Register(BoardScene::kName, [](Engine& engine, Scene& scene) {
            BoardScene::Build(engine, scene);
            engine.CreateObject("ReziAdManager").AddComponent<ReziAdManager>();
            if (GameObject* canvas = engine.Find("Board.PanelCanvas")) {
                BuyScene::Build(engine, canvas->transform());
            }
        });
    }
    void RestartBuy() {
        Restart();
        WireScene();
    }

    // The splash advertisement shows ten seconds into a run and holds the clock while it
    // is open; tests of the offer timer start after it.
    void PastSplash() { Run(ReziAdManager::SplashDelaySeconds + kAdSeconds + 1.0); }

    void Click(const std::string& control) {
        GameObject* object = session->engine->Find(control);
        ASSERT_NE(object, nullptr) << control;
        ASSERT_TRUE(object->activeInHierarchy()) << control;
        object->GetComponent<UIButton>()->Click();
    }

    std::string Message() {
        MessageManager* messages = MessageManager::Instance();
        return messages ? messages->ShownMessage() : std::string();
    }
    int Boxes() {
        int count = 0;
        for (int x = 0; x < Board()._Column; ++x) {
            for (int y = 0; y < Board()._Row; ++y) {
                NodeComponent* node = Board().GetNodeInGrid(x, y);
                count += node && node->GetPoolId() == PoolEnums::PoolId::BaseItemBox ? 1 : 0;
            }
        }
        return count;
    }
    const ItemNodeData& Car(int level) {
        return *GameData::Assets().itemNodeGroupData.GetDataItemWithLevel(level);
    }
    UnlockManager& Unlock() { return *UnlockManager::Instance(); }
    UIUnlockManager& UnlockView() { return *Unlock()._UiUnlockManager.get(); }
};
