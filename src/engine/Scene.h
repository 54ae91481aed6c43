// Scene: a named set of objects built by a registered builder function.
#pragma once

#include <functional>
#include <string>

class Engine;
class Scene;

using SceneBuilder = std::function<void(Engine&, Scene&)>;

class Scene {
public:
    std::string name;
    int buildIndex = -1;
    int handle = 0;
    bool isLoaded = false;

    bool IsValid() const { return buildIndex >= 0; }
};

// A background scene load. Progress climbs to 0.9 and holds there until
// allowSceneActivation is true; the scene then replaces the loaded ones at the end of
// that frame, progress becomes 1 and isDone true.
class AsyncOperation {
public:
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
    std::function<void(AsyncOperation&)> completed;
};
