// RenderSystem: builds each frame's DrawList and hands it to the renderer.
//
// At the engine's render point it gathers the camera (Camera::main), the light
// (Light::main), every active render component in creation order, and then the items of
// the submitters (the interface adds its screen items through one), and draws the list,
// but only when the renderer presents every frame: a headless run builds no list unless
// a screenshot is asked for.
//
// Construct it after the Engine it serves: it registers itself there and leaves on
// destruction. The renderer and the texture library must outlive it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/DrawList.h"
#include "base/TextureLibrary.h"
#include "engine/IEngineSystem.h"
#include "platform/IRenderer.h"

class Engine;

class RenderSystem : public IEngineSystem {
public:
    using Submitter = std::function<void(DrawList&)>;
    static constexpr int RenderOrder = 1000;  // after physics and interface systems

    RenderSystem(Engine& engine, IRenderer& renderer, TextureLibrary& textures);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    IRenderer& renderer() { return _Renderer; }
    TextureLibrary& textures() { return _Textures; }

    // Submitters run in the order they were added, after the render components. The id
    // removes it again; a submitter may remove itself while it runs.
    int AddSubmitter(Submitter submitter);
    void RemoveSubmitter(int id);

    // IEngineSystem.
    int Order() const override { return RenderOrder; }
    void Render() override;

    // Gathers this frame's list now (also headless), and returns it.
    const DrawList& BuildList();
    // Builds the list, draws it and saves it as PNG. False (logged) on failure.
    bool Screenshot(const std::string& path);
    int framesDrawn() const { return _FramesDrawn; }

private:
    struct Entry {
        int id = 0;
        Submitter submitter;
    };

    Engine& _Engine;
    IRenderer& _Renderer;
    TextureLibrary& _Textures;
    DrawList _List;
    std::vector<Entry> _Submitters;
    int _NextId = 1;
    int _FramesDrawn = 0;
};
