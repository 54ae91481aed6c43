/*
 * Hands itself and its scene choice to the loading extension.
 */
#include "app/GameInstance.h"

#include "app/LoadingManagerExtension.h"

void GameInstance::Start() {
    LoadingManagerExtension::ExecuteLoading(*this, sceneID);
}
