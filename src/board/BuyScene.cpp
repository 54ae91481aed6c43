/*
 * Creates the unlock manager's object and hands it a popup view built under the given canvas.
 */
#include "board/BuyScene.h"

#include "board/UIUnlockManager.h"
#include "board/UnlockManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

void BuyScene::Build(Engine& engine, Transform& canvas) {
    GameObject& unlock = engine.CreateObject("UnlockManager");
    auto* manager = unlock.AddComponent<UnlockManager>();
    manager->_UiUnlockManager = UIUnlockManager::Build(canvas.gameObject());
}
