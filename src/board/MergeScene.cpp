/*
 * Assembles the scene in one pass, where later steps use what earlier ones created. The board
 * comes first because its canvases are the parents of the panels and the heads-up display. The
 * display is built next to last among the shared pieces, and its pointer is handed to the bonus
 * and mission builders. Callbacks that join the display to the shop and the game manager are set
 * once both ends exist.
 */
#include "board/MergeScene.h"

#include "app/ApplicationLanguage.h"
#include "app/SettingsScene.h"
#include "base/Log.h"
#include "board/BoardScene.h"
#include "board/BuyScene.h"
#include "board/EconomyScene.h"
#include "board/GameManager.h"
#include "board/TimeManager.h"
#include "engine/Engine.h"
#include "meta/BonusScene.h"
#include "meta/CurrencyScene.h"
#include "meta/EquipmentScene.h"
#include "meta/HudScene.h"
#include "meta/MissionScene.h"
#include "meta/ShopManager.h"
#include "meta/TutorialScene.h"
#include "meta/UIGameManager.h"
#include "meta/UIShopManager.h"
#include "services/AdsManager.h"

void MergeScene::Build(Engine& engine, Scene& scene) {
    // The abilities are read as the board starts.
    EquipmentScene::BuildManager(engine);
    BoardScene::Build(engine, scene);
    // Looked up by name, so these strings must match the names the board's builder gives its
    // objects.
    GameObject* board = engine.Find("Board");
    GameObject* panels = engine.Find("Board.PanelCanvas");
    GameObject* hudCanvas = engine.Find("Board.HudCanvas");
    // Everything below needs one of these three as a parent. On this early return the equipment
    // manager and whatever the board builder made stay in place.
    if (!board || !panels || !hudCanvas) {
        Log::Error("[Game Manager] The board scene lacks its board or canvases; no HUD built");
        return;
    }
    // The full HUD replaces the board's plain strip.
    if (GameObject* strip = engine.Find("BoardHud")) {
        engine.Destroy(*strip);
    }
    // The banner and the forced full-screen advertisements of the board go through it.
    engine.CreateObject("AdsManager").AddComponent<AdsManager>();
    EconomyScene::Build(engine, board->transform(), panels->transform());
    BuyScene::Build(engine, panels->transform());
    SettingsScene::Build(engine, panels->transform());
    // An instance that already exists is kept, so building the scene again does not add a second
    // one; the language object below follows the same rule.
    if (!TimeManager::Instance()) {
        engine.CreateObject("TimeManager").AddComponent<TimeManager>();
    }
    if (!ApplicationLanguage::Instance()) {
        engine.CreateObject("ApplicationLanguage").AddComponent<ApplicationLanguage>();
    }
    UIGameManager* hud = HudScene::Build(engine, hudCanvas->transform());
    CurrencyScene::Build(engine, board->transform(), panels->transform());
    BonusScene::Build(engine, board->transform(), panels->transform(), hud);
    MissionScene::Build(engine, board->transform(), panels->transform(), hud);
    // The shop: built hidden, joined to its view before it wakes, opened by the HUD.
    UIShopManager* shopView = UIShopManager::Build(panels->transform());
    GameObject& shop = engine.CreateObject("ShopManager", &board->transform());
    shop.SetActive(false);
    shop.AddComponent<ShopManager>()->_UIShopManager = shopView;
    shop.SetActive(true);
    if (hud) {
        // The shop is looked up at each press instead of being captured, so the button does
        // nothing when there is no shop manager.
        hud->_Panels.shop = [] {
            if (ShopManager* manager = ShopManager::Instance()) {
                manager->EnableShop();
            }
        };
    }
    EquipmentScene::BuildHud(engine, hudCanvas->transform());
    TutorialScene::Build(engine);
    auto* manager = engine.FindObjectOfType<GameManager>(true);
    if (hud && manager) {
        // The callback can outlive the display, so it captures a checked reference and falls back
        // to a fixed point when the display is gone.
        Ref<UIGameManager> ref(hud);
        manager->_PositionHubExp = [ref] {
            return ref ? ref->GetPositionHubExp() : Vec3(0.0f, 8.8f, 0.0f);
        };
    }
}
