/*
 * Sets up the diamond shop and the coca exchange and reports their state. Build pairs each manager
 * with a panel made on the canvas; the dumps later reach that panel through the manager's
 * reference and read the texts it holds, along with the balances in PlayerData.
 */
#include "meta/CurrencyScene.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "foundation/ApplicationManager.h"
#include "foundation/PlayerData.h"
#include "meta/CocaManager.h"
#include "meta/DiamondItemView.h"
#include "meta/DiamondManager.h"
#include "meta/UICocaManager.h"
#include "meta/UIDiamondManager.h"

void CurrencyScene::Build(Engine& engine, Transform& boardRoot, Transform& canvas) {
    UIDiamondManager* diamondPanel = UIDiamondManager::Build(canvas);
    GameObject& diamonds = engine.CreateObject("DiamondManager", &boardRoot);
    diamonds.SetActive(false);  // the panel is joined before the manager starts
    diamonds.AddComponent<DiamondManager>()->_UiDiamondManager = diamondPanel;
    diamonds.SetActive(true);

    UICocaManager* cocaPanel = UICocaManager::Build(canvas);
    GameObject& coca = engine.CreateObject("CocaManager", &boardRoot);
    // CocaManager initialises its panel on waking, through the reference set below; if it woke
    // first, that step would be skipped.
    coca.SetActive(false);
    coca.AddComponent<CocaManager>()->_UiCocaManager = cocaPanel;
    coca.SetActive(true);
}

nlohmann::json CurrencyScene::DiamondShopDump() {
    DiamondManager* manager = DiamondManager::Instance();
    UIDiamondManager* ui = manager ? manager->_UiDiamondManager.get() : nullptr;
    DiamondItemView* row = ui ? ui->_ItemViewFree.get() : nullptr;
    // Manager, panel and free row are all needed; if one is missing the section is null, not
    // partly filled.
    if (!manager || !ui || !row) {
        return nullptr;
    }
    return {{"open", manager->IsEnable},
            {"locked", row->IsLocked},
            {"countdown",
             ui->IsCountdownShown() ? nlohmann::json(ui->CountdownText()) : nlohmann::json()},
            {"secondsLeft", DiamondManager::RemainingSeconds()},
            {"value", row->_Property.Value},
            {"diamonds", PlayerData::Diamonds}};
}

nlohmann::json CurrencyScene::CocaDump() {
    CocaManager* manager = CocaManager::Instance();
    UICocaManager* ui = manager ? manager->_UiCocaManager.get() : nullptr;
    if (!manager || !ui) {
        return nullptr;
    }
    // "colour" is worked out from this answer, not read from the panel. A selection of 0 is not
    // affordable and so gives "red".
    const bool affordable = manager->IsAffordable();
    std::string balance;
    // Without an ApplicationManager to format it, the balance stays an empty string.
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        balance = app->AppendFromUnit(PlayerData::Coca, PlayerData::CocaUnit, true);
    }
    return {{"open", manager->IsOpen()},
            {"amount", ui->AmountText()},
            {"cost", ui->CostText()},
            {"affordable", affordable},
            {"colour", affordable ? "blue" : "red"},
            {"coca", balance}};
}
