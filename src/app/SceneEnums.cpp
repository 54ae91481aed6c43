/*
 * Turns a scene id into its name by position, so the strings must stand in the order of SceneID's
 * values.
 */
#include "app/SceneEnums.h"

const char* const SceneEnums::SceneString[SceneEnums::SceneCount] = {
    "Scene-Empty", "Scene-Dev", "Scene-Init", "Scene-Loading", "Main", "1_GameScene", "CS_Game",
};

std::string SceneEnums::GetSceneString(SceneID id) {
    int index = static_cast<int>(id);
    if (index < 0 || index >= SceneCount) {
        return {};
    }
    return SceneString[index];
}
