// EconomyScene: adds the board's economy to the merge scene — the per-frame clock, the
// speed-up stock with its panel, the offline profit with its panel, the pause handlers
// and the speed-up notice's pool. The earning manager comes with the track.
//
// Call it after the scene's event bus and pool manager exist, before the board manager
// is created (the board's start step asks the offline manager for the offer).
#pragma once

class Engine;
class Transform;

class EconomyScene {
public:
    static void Build(Engine& engine, Transform& boardRoot, Transform& canvas);
};
