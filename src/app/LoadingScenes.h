// LoadingScenes: the scene table of the build. The start-up scene "Scene-Init" comes
// first: it makes the objects that live for the whole process (the application object,
// the loading screen and the back key's exit question), and its GameInstance opens the
// merge board "Scene-Dev". Scenes of the table that are not built yet are left out;
// asking for one is answered by the scene manager's error, never a crash.
#pragma once

class Engine;
class Scene;

class LoadingScenes {
public:
    static constexpr const char* kFirstScene = "Scene-Init";

    static void RegisterAll(Engine& engine);
    // The start-up scene's builder.
    static void BuildInit(Engine& engine, Scene& scene);
    // "Scene-Empty" and "Scene-Loading": a camera and nothing else.
    static void BuildEmpty(Engine& engine, Scene& scene);
};
