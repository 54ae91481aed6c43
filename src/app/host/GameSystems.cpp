/*
 * Builds the systems of one session over the platform's backends, registers them with the engine
 * and takes them off again on destruction. The event system sits between input and drawing: it is
 * given the platform's input, measures text through the rasterizer and hands its widgets to the
 * render system as draw items. The engine must outlive this object.
 */
#include "app/host/GameSystems.h"

#include "app/host/Platform.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSystem.h"
#include "platform/IAudio.h"
#include "platform/bullet/BulletPhysicsWorld.h"
#include "platform/text/TextRasterizer.h"

GameSystems::GameSystems(Engine& engine, Platform& platform)
    : _Engine(engine),
      _Measure(std::make_unique<TextRasterizer>(platform.fonts())),
      _World(std::make_unique<BulletPhysicsWorld>()),
      _Input(std::make_unique<InputSystem>(platform.input())),
      _Events(std::make_unique<EventSystem>(engine, platform.input())),
      _Render(std::make_unique<RenderSystem>(engine, platform.renderer(), platform.pictures())),
      _Audio(std::make_unique<AudioSystem>(platform.audio())),
      _Physics(std::make_unique<PhysicsSystem>(*_World)) {
    _Events->SetTextMeasurer(EventSystem::MeasureWith(*_Measure));
    // The lambda keeps a plain pointer to the event system, so the destructor has to remove this
    // submitter before that system goes.
    _WidgetSubmitter = _Render->AddSubmitter(
        [events = _Events.get()](DrawList& list) { events->AppendDrawItems(list); });
    engine.AddSystem(*_Input);
    engine.AddSystem(*_Events);
    engine.AddSystem(*_Physics);
    engine.AddSystem(*_Audio);
    engine.AddSystem(*_Render);
}

// Members die only after this body has run, so every system is taken off the engine while it still
// exists, in the reverse of the order of adding.
GameSystems::~GameSystems() {
    _Render->RemoveSubmitter(_WidgetSubmitter);
    _Engine.RemoveSystem(*_Render);
    _Engine.RemoveSystem(*_Audio);
    _Engine.RemoveSystem(*_Physics);
    _Engine.RemoveSystem(*_Events);
    _Engine.RemoveSystem(*_Input);
}

void GameSystems::PressWidget(const std::string& name) {
    // A refusal is logged by the event system itself.
    _Events->PressNamed(name);
}

bool GameSystems::Screenshot(const std::string& path) {
    return _Render->Screenshot(path);
}

nlohmann::json GameSystems::UiDump() const {
    nlohmann::json out = nlohmann::json::array();
    for (const WidgetInfo& w : _Events->Snapshot()) {
        nlohmann::json item;
        item["name"] = w.name;
        item["kind"] = w.kind;
        item["text"] = w.text;
        item["interactable"] = w.interactable;
        item["opacity"] = w.opacity;
        // Both keys exist on text widgets only; a reader of the dump must not expect them
        // elsewhere.
        if (w.kind == "text") {
            item["missingGlyphs"] = w.missingGlyphs;
            item["overflows"] = w.overflows;
        }
        out.push_back(std::move(item));
    }
    return out;
}
