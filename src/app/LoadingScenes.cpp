/*
 * Ties scene names to the functions that build them, and holds the builders of the start-up scene
 * and of the bare scenes. RegisterAll has to run before a scene is asked for by name. BuildInit
 * adds the lasting objects only where they are missing, draws a title and creates the GameInstance
 * last.
 */
#include "app/LoadingScenes.h"

#include "app/AndroidBackButtonHandler.h"
#include "app/GameInstance.h"
#include "app/LoadingManager.h"
#include "app/SceneEnums.h"
#include "board/MergeScene.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/ApplicationManager.h"
#include "zigzag/ZigzagScene.h"
#include "racing/RacingScene.h"
#include "swing/SwingScene.h"

namespace {
void AddCamera(Engine& engine) {
    GameObject& camera = engine.CreateObject("Camera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<Camera>();
}
}  // namespace

void LoadingScenes::RegisterAll(Engine& engine) {
    SceneManager& scenes = engine.scenes();
    scenes.Register(kFirstScene, BuildInit);
    scenes.Register(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneDev), MergeScene::Build);
    scenes.Register(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneEmpty), BuildEmpty);
    scenes.Register(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneLoading), BuildEmpty);
    // The zig-zag challenge.
    ZigzagScene::Register(engine);
    // The swing challenge and its look shop.
    SwingScene::Register(engine);
    // The racing challenge.
    RacingScene::Register(engine);
}

void LoadingScenes::BuildInit(Engine& engine, Scene&) {
    AddCamera(engine);
    if (!ApplicationManager::Instance()) {
        engine.CreateObject("ApplicationManager").AddComponent<ApplicationManager>();
    }
    LoadingManager::Create(engine);
    // The handler outlives this scene, so without the search a second visit would leave two of
    // them.
    if (!engine.FindObjectOfType<AndroidBackButtonHandler>(true)) {
        // The exit question answers the back key in every scene.
        GameObject& back = engine.CreateObject("AndroidBackButtonHandler");
        back.AddComponent<AndroidBackButtonHandler>();
        engine.DontDestroyOnLoad(back);
    }

    GameObject& canvas = engine.CreateObject("Init.Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<UIRect>()->SetStretch();
    GameObject& title = engine.CreateObject("Init.Title", &canvas.transform());
    // Text, place, size and colour match the title of the loading screen. Change both together, or
    // the title jumps when that screen fades in over this one.
    title.AddComponent<UIRect>()->SetFixed({0.5f, 0.55f}, {900, 200});
    auto* text = title.AddComponent<UIText>();
    text->text = "Lapyard";
    text->fontSize = 120;
    text->bold = true;
    text->color = Color::FromHex(0xF4C542);

    // Comes last because it opens the next scene, and the loading manager must exist by then for
    // the change to go behind its screen.
    engine.CreateObject("GameInstance").AddComponent<GameInstance>();
}

void LoadingScenes::BuildEmpty(Engine& engine, Scene&) {
    AddCamera(engine);
}
