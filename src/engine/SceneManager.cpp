/*
 * Keeps a table of named scene builders and replaces the loaded scene by running one of them. Load
 * and unload requests are checked when made but only queued; ProcessEndOfFrame carries them out,
 * unloads before loads. LoadSceneNow skips the queue. Either way a load ends in Activate, which
 * clears the loaded scenes, hands out a fresh handle and runs the builder.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/Engine.h"

namespace {
// A background load reaches its held 0.9 over three frames, like a small scene would.
constexpr float kProgressPerFrame = 0.3f;
constexpr float kHeldProgress = 0.9f;
const Scene kNoScene{};
}  // namespace

// A known name keeps its index and only swaps its builder, so indices already handed out or queued
// stay valid. A load queued earlier runs the new builder, since Activate looks it up late.
int SceneManager::Register(const std::string& name, SceneBuilder builder) {
    int existing = IndexOf(name);
    if (existing >= 0) {
        _Table[static_cast<size_t>(existing)].builder = std::move(builder);
        return existing;
    }
    _Table.push_back({name, std::move(builder)});
    return static_cast<int>(_Table.size()) - 1;
}

bool SceneManager::HasScene(const std::string& name) const {
    return IndexOf(name) >= 0;
}

std::string SceneManager::NameOfBuildIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        return {};
    }
    return _Table[static_cast<size_t>(buildIndex)].name;
}

int SceneManager::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < _Table.size(); ++i) {
        if (_Table[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool SceneManager::LoadScene(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Error("[Scene Manager] Unknown scene \"" + name + "\"");
        return false;
    }
    // The null operation marks a plain load, which skips the progress steps.
    _Pending.push_back({index, nullptr, 0});
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("[Scene Manager] Unknown scene index " + std::to_string(buildIndex));
        return false;
    }
    _Pending.push_back({buildIndex, nullptr, 0});
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Error("[Scene Manager] Unknown scene \"" + name + "\"");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    _Pending.push_back({index, operation, 0});
    return operation;
}

// Only loaded scenes are found, not queued ones. Asking twice queues the handle twice; the second
// pass in UnloadHandle finds no entry and does nothing.
bool SceneManager::UnloadScene(const std::string& name) {
    for (const Scene& s : _Loaded) {
        if (s.name == name) {
            _PendingUnloads.push_back(s.handle);
            return true;
        }
    }
    return false;
}

const Scene& SceneManager::GetActiveScene() const {
    return _Loaded.empty() ? kNoScene : _Loaded.front();
}

// Zero means no scene here, both as the building marker and as the result when nothing is loaded.
int SceneManager::CurrentHandle() const {
    if (_BuildingHandle != 0) {
        return _BuildingHandle;
    }
    return _Loaded.empty() ? 0 : _Loaded.front().handle;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Error("[Scene Manager] Unknown scene \"" + name + "\"");
        return false;
    }
    Activate(index);
    return true;
}

void SceneManager::ProcessEndOfFrame() {
    std::vector<int> unloads;
    // Swapping first leaves requests made during the unloads for the next call.
    unloads.swap(_PendingUnloads);
    for (int handle : unloads) {
        UnloadHandle(handle);
    }
    // Work on a copy: a builder may queue further loads for the next frame.
    std::vector<Pending> pending;
    pending.swap(_Pending);
    std::vector<Pending> stillLoading;
    for (Pending& p : pending) {
        if (!p.operation) {
            Activate(p.buildIndex);
            continue;
        }
        p.framesLoading += 1;
        p.operation->progress = std::min(kHeldProgress, kProgressPerFrame * p.framesLoading);
        // The small tolerance absorbs float rounding in 0.3 * 3. Progress runs 0.3, 0.6, 0.9, and
        // the third pass activates at once if allowed; otherwise the entry is requeued and the
        // clamp holds it at 0.9.
        if (p.operation->progress + 1e-6f < kHeldProgress || !p.operation->allowSceneActivation) {
            stillLoading.push_back(p);
            continue;
        }
        Activate(p.buildIndex);
        p.operation->progress = 1.0f;
        p.operation->isDone = true;
        if (p.operation->completed) {
            // Moved out before the call, so the operation no longer holds the callback while it
            // runs and it fires once. It already sees isDone set.
            auto done = std::move(p.operation->completed);
            p.operation->completed = nullptr;
            done(*p.operation);
        }
    }
    // Loads queued by builders go after the ones still loading.
    stillLoading.insert(stillLoading.end(), _Pending.begin(), _Pending.end());
    _Pending.swap(stillLoading);
}

void SceneManager::UnloadHandle(int handle) {
    for (size_t i = 0; i < _Loaded.size(); ++i) {
        if (_Loaded[i].handle == handle) {
            // Dropped from the list first, so code run by the destruction no longer finds the
            // scene loaded.
            _Loaded.erase(_Loaded.begin() + static_cast<long>(i));
            _Engine.DestroySceneObjects(handle);
            return;
        }
    }
}

void SceneManager::UnloadAll() {
    std::vector<Scene> old;
    old.swap(_Loaded);
    for (const Scene& s : old) {
        _Engine.DestroySceneObjects(s.handle);
    }
}

void SceneManager::Activate(int buildIndex) {
    // With two loads due in one frame, the first is built and then cleared here by the second,
    // which stays.
    UnloadAll();
    Scene scene;
    scene.name = _Table[static_cast<size_t>(buildIndex)].name;
    scene.buildIndex = buildIndex;
    scene.handle = _NextHandle++;
    scene.isLoaded = true;
    _Loaded.push_back(scene);
    _BuildingHandle = scene.handle;
    Log::Info("[Scene Manager] Loaded scene \"" + scene.name + "\"");
    // A copy, because the builder may register scenes, which can move table entries or replace
    // this very function while it runs.
    auto builder = _Table[static_cast<size_t>(buildIndex)].builder;
    if (builder) {
        _Engine.Guarded([&] { builder(_Engine, _Loaded.back()); });
    }
    _BuildingHandle = 0;
}
