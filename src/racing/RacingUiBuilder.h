// RacingUiBuilder: puts the racing scene's screens together — the start screen, the speed
// read-out, the end panels, the daily reward and reward pop-up, the car carousel and the
// share panel — with the components behind them (UIManager, AdDisplayer,
// PremiumFeaturesManager, ScreenshotSharer, ShareUIController, CharacterScroller).
//
// The scene calls Build once, after its controller, player car and coin counter exist.
#pragma once

class Engine;
class GameManagerRacing;

class RacingUiBuilder {
public:
    static void Build(Engine& engine, GameManagerRacing& game);
};
