/*
 * Fills one reused draw list from the engine's camera, light and render components, then lets the
 * submitters append to it. Render and Screenshot both go through BuildList, which also discards
 * removed submitters once its loop is over. The list it returns is the member itself, so the next
 * build overwrites it.
 */
#include "engine/render/RenderSystem.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderComponent.h"

RenderSystem::RenderSystem(Engine& engine, IRenderer& renderer, TextureLibrary& textures)
    : _Engine(engine), _Renderer(renderer), _Textures(textures) {
    _Engine.AddSystem(*this);
}

RenderSystem::~RenderSystem() {
    _Engine.RemoveSystem(*this);
}

int RenderSystem::AddSubmitter(Submitter submitter) {
    // Real ids start at 1, which leaves 0 to mean both "not added" here and "removed" in an entry.
    if (!submitter) {
        return 0;
    }
    int id = _NextId++;
    _Submitters.push_back({id, std::move(submitter)});
    return id;
}

void RenderSystem::RemoveSubmitter(int id) {
    for (Entry& e : _Submitters) {
        if (e.id == id) {
            // Emptied now, erased after the current build, so a running loop stays valid.
            e.id = 0;
        }
    }
}

void RenderSystem::Render() {
    if (!_Renderer.PresentsEveryFrame()) {
        return;
    }
    _Renderer.Draw(BuildList());
    ++_FramesDrawn;
}

const DrawList& RenderSystem::BuildList() {
    _List.Clear();
    if (Camera* camera = Camera::main(_Engine)) {
        _List.camera = camera->ToDraw();
    } else {
        _List.camera = CameraDraw{};
    }
    if (Light* light = Light::main(_Engine)) {
        _List.light = light->ToDraw();
    } else {
        _List.light = LightDraw{};
    }
    for (RenderComponent* c : _Engine.FindObjectsOfType<RenderComponent>()) {
        c->Submit(_List);
    }
    // Indexed, with the size read again each time, because a submitter may grow the vector and
    // invalidate iterators; one added during the loop still runs in this build.
    for (std::size_t i = 0; i < _Submitters.size(); ++i) {
        if (_Submitters[i].id != 0) {
            // Copied: the submitter may add or remove submitters while it runs.
            Submitter run = _Submitters[i].submitter;
            run(_List);
        }
    }
    std::erase_if(_Submitters, [](const Entry& e) { return e.id == 0; });
    return _List;
}

bool RenderSystem::Screenshot(const std::string& path) {
    // Draws even when the renderer does not present every frame, and leaves the frame count alone.
    _Renderer.Draw(BuildList());
    if (!_Renderer.SaveScreenshot(path)) {
        Log::Error("[Render System] Screenshot \"" + path + "\" was not saved");
        return false;
    }
    return true;
}
