/*
 * Builds a scene with a camera, a moving sprite and one button, and records what happens in it as
 * preference values. The probe component counts starts, path laps and real seconds and notes
 * pauses, while the button counts its own presses. A scripted run can therefore judge the engine
 * by reading the preferences alone.
 */
#include "app/host/EngineFixtureScene.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "platform/IClock.h"
#include "platform/IRandom.h"

namespace {

class FixtureProbe : public Component {
public:
    int _Frames = 0;

protected:
    void Start() override {
        Bump("Fixture.Starts");
        StartSequence(CountRealSeconds());
        std::vector<Vec3> track{{-3, 3, 0}, {3, 3, 0}, {3, -3, 0}, {-3, -3, 0}};
        PathOptions options;
        options.closed = true;
        // The closed path ends each lap where the next begins, and -1 repeats it without end, so
        // the step callback fires once per 2 second lap.
        Tweens::DOPath(transform(), track, 2.0f, options).SetLoops(-1).OnStepComplete([this] {
            Bump("Fixture.Laps");
        });
    }
    void Update() override {
        // The counter is raised before the test, so the first roll comes on the probe's 30th
        // update and not on its first. Without a random source no roll is written.
        if (++_Frames % 30 == 0 && engine().HasRandom()) {
            engine().prefs().SetInt("Fixture.Roll", engine().random().Range(0, 1000));
        }
    }
    void OnApplicationPause(bool paused) override {
        if (paused) {
            engine().prefs().SetString("Fixture.Paused", engine().clock().UtcNow().ToText());
        }
    }

private:
    Sequence CountRealSeconds() {
        // Runs on real time, so this count goes its own way when game time is scaled or stepped.
        for (;;) {
            co_await WaitForSecondsRealtime(1.0f);
            Bump("Fixture.RealSeconds");
        }
    }
    void Bump(const char* key) {
        IPreferenceStore& prefs = engine().prefs();
        // A missing key reads as 0, so the first bump stores 1.
        prefs.SetInt(key, prefs.GetInt(key, 0) + 1);
    }
};

void BuildPressable(Engine& engine, Transform& canvas) {
    GameObject& button = engine.CreateObject("Fixture.Press", &canvas);
    button.AddComponent<UIRect>()->SetFixed({0.5f, 0.8f}, {400, 140});
    button.AddComponent<UIImage>()->color = Color::FromHex(0x3FA34D);
    // Captures the engine, which outlives the scene's objects, and looks up the preferences on
    // each press.
    button.AddComponent<UIButton>()->onClick.push_back([&engine] {
        IPreferenceStore& prefs = engine.prefs();
        prefs.SetInt("Fixture.Presses", prefs.GetInt("Fixture.Presses", 0) + 1);
    });
    GameObject& label = engine.CreateObject("Fixture.PressLabel", &button.transform());
    label.AddComponent<UIRect>()->SetStretch();
    label.AddComponent<UIText>()->text = "Press";
}

}  // namespace

void EngineFixtureScene::Build(Engine& engine, Scene&) {
    GameObject& camera = engine.CreateObject("Camera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<Camera>();
    GameObject& probe = engine.CreateObject("Fixture.Probe");
    auto* sprite = probe.AddComponent<SpriteRenderer>();
    sprite->color = Color::FromHex(0xE8B83A);
    probe.AddComponent<FixtureProbe>();
    GameObject& canvas = engine.CreateObject("Fixture.Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<UIRect>()->SetStretch();
    BuildPressable(engine, canvas.transform());
}
