// SceneManager: the scene table of the build and the loading of scenes.
//
// Scenes are registered by name; their build index is their registration order.
// LoadScene replaces every loaded scene from the next frame on: at the end of the
// current frame the old scenes' objects are destroyed (objects that survive scene loads
// stay) and the new scene's builder runs. LoadSceneAsync does the same in the background,
// with activation held back while `allowSceneActivation` is false.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"

class Engine;

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : _Engine(engine) {}

    // Returns the build index.
    int Register(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    int sceneCountInBuildSettings() const { return static_cast<int>(_Table.size()); }
    std::string NameOfBuildIndex(int buildIndex) const;

    // False (with a log line) for an unknown scene.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    // nullptr (with a log line) for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Destroys the scene's objects at the end of this frame. False when it is not loaded.
    bool UnloadScene(const std::string& name);

    // The scene that new objects go into. Invalid (build index −1) when none is loaded.
    const Scene& GetActiveScene() const;
    const std::vector<Scene>& loadedScenes() const { return _Loaded; }
    // The handle new objects get: the scene being built, else the active scene.
    int CurrentHandle() const;

    // End of frame: unloads, then loads whose time has come (background loads advance).
    void ProcessEndOfFrame();
    // Loads a scene immediately (first scene at start, tests).
    bool LoadSceneNow(const std::string& name);

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    struct Pending {
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> operation;  // null for a plain LoadScene
        int framesLoading = 0;
    };

    int IndexOf(const std::string& name) const;
    void Activate(int buildIndex);
    void UnloadAll();
    void UnloadHandle(int handle);

    Engine& _Engine;
    std::vector<Entry> _Table;
    std::vector<Scene> _Loaded;
    std::vector<Pending> _Pending;
    std::vector<int> _PendingUnloads;
    int _NextHandle = 1;
    int _BuildingHandle = 0;
};
