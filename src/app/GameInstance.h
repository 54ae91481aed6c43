// GameInstance: the start-up loader in the first scene. When it starts it opens the
// designer's scene through the loading screen.
#pragma once

#include "app/SceneEnums.h"
#include "engine/Component.h"

class GameInstance : public Component {
public:
    SceneEnums::SceneID sceneID = SceneEnums::SceneID::SceneDev;

protected:
    void Start() override;
};
