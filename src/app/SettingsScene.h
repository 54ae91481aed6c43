// SettingsScene: adds the settings panel, the language picker, the rate panel and the
// app's addresses to the merge scene. The panels go under `canvas`, the panel canvas.
// The scene's language object is created too when the scene has none.
#pragma once

class Engine;
class Transform;

class SettingsScene {
public:
    static void Build(Engine& engine, Transform& canvas);
};
