// LoadingManagerExtension: the front door for changing scenes. With a loading manager
// alive the change goes behind its loading screen; without one the scene is loaded
// directly, the callbacks run at once and "[Loading Manager] Loading with default scene
// load system!" is logged. Missing callbacks are none; a missing message is "".
// Each returns the loading manager used, or null. The calling component is not used.
#pragma once

#include <functional>
#include <string>

#include "app/SceneEnums.h"

class Component;
class LoadingManager;

class LoadingManagerExtension {
public:
    using Action = std::function<void()>;

    static LoadingManager* ExecuteLoading(const Component& caller, SceneEnums::SceneID scene);
    static LoadingManager* ExecuteLoading(const Component& caller, SceneEnums::SceneID scene,
                                          Action onEnd);
    static LoadingManager* ExecuteLoading(const Component& caller, const std::string& scene);
    static LoadingManager* ExecuteLoading(const Component& caller, const std::string& scene,
                                          const std::string& message);
    static LoadingManager* ExecuteLoading(const Component& caller, const std::string& scene,
                                          Action onStart);
    static LoadingManager* ExecuteLoading(const Component& caller, const std::string& scene,
                                          Action onStart, Action onEnd);
    static LoadingManager* ExecuteLoading(const std::string& scene, Action onStart, Action onEnd,
                                          const std::string& message);
};
