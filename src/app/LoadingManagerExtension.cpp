/*
 * Gathers several ways of asking for a scene into one call. The overloads that take a component
 * turn a scene id into its name and fill in what is missing, then pass on to the last overload.
 * That one chooses between the loading manager and a direct load, and a null result tells the
 * caller that the direct way was taken.
 */
#include "app/LoadingManagerExtension.h"

#include <utility>

#include "app/LoadingManager.h"
#include "base/Log.h"
#include "engine/Engine.h"

namespace {
std::string NameOf(SceneEnums::SceneID scene) {
    return SceneEnums::GetSceneString(scene);
}
}  // namespace

LoadingManager* LoadingManagerExtension::ExecuteLoading(const Component&,
                                                        SceneEnums::SceneID scene) {
    return ExecuteLoading(NameOf(scene), nullptr, nullptr, "");
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const Component&, SceneEnums::SceneID scene,
                                                        Action onEnd) {
    return ExecuteLoading(NameOf(scene), nullptr, std::move(onEnd), "");
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const Component&,
                                                        const std::string& scene) {
    return ExecuteLoading(scene, nullptr, nullptr, "");
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const Component&, const std::string& scene,
                                                        const std::string& message) {
    return ExecuteLoading(scene, nullptr, nullptr, message);
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const Component&, const std::string& scene,
                                                        Action onStart) {
    return ExecuteLoading(scene, std::move(onStart), nullptr, "");
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const Component&, const std::string& scene,
                                                        Action onStart, Action onEnd) {
    return ExecuteLoading(scene, std::move(onStart), std::move(onEnd), "");
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const std::string& scene, Action onStart,
                                                        Action onEnd, const std::string& message) {
    if (LoadingManager* manager = LoadingManager::InstanceAwake()) {
        if (manager->IsLoading()) {
            // Two loads at once would leave one scene held back for ever.
            Log::Warning("[Loading Manager] Already loading; \"" + scene + "\" is refused.");
            // The refused request's callbacks are dropped without running. The manager returned is
            // still busy with the earlier load.
            return manager;
        }
        // Registered after the busy check, so a running load keeps its own callbacks, and before
        // Execute, whose sequence reads them.
        manager->RegisterEvent(std::move(onStart), std::move(onEnd));
        manager->Execute(scene, true, true, message);
        return manager;
    }
    // Keeps the manager's order: start callback, load, end callback. Both callbacks run even when
    // there is no current engine to load the scene.
    if (onStart) {
        onStart();
    }
    if (Engine* engine = Engine::Current()) {
        engine->scenes().LoadScene(scene);
    }
    if (onEnd) {
        onEnd();
    }
    Log::Info("[Loading Manager] Loading with default scene load system!");
    return nullptr;
}
