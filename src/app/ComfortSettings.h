// ComfortSettings: puts the player's comfort choices (ComfortOptions) into effect in the
// scene it lives in.
//
// - Number notation: the app object writes amounts in it; switching rewrites every shown
//   amount at once (balances, profit per second, prices, open panels).
// - Reduced motion: read where the motion happens (flying icons land at once, no
//   fireworks, no shakes); nothing to do here.
// - Larger text: every interface text of the scene is one size larger. Best fit still
//   shrinks a text that would not fit its box. Texts made later (list rows, panels built on
//   demand) are caught by a look every half second while the larger size is on.
// - Battery saver: the frame rate target becomes 30 frames a second.
//
// The board's rules are stated in seconds, so a slower frame rate changes nothing the
// player earns.
#pragma once

#include <nlohmann/json.hpp>

#include "foundation/NumberText.h"
#include "foundation/Singleton.h"

class ComfortSettings : public Singleton<ComfortSettings> {
public:
    static constexpr double TextLookSeconds = 0.5;

    // Each stores the choice and puts it into effect at once.
    void SetNotation(NumberText::Notation notation);
    void SetReducedMotion(bool on);
    void SetLargeText(bool on);
    void SetBatterySaver(bool on);

    // The stored notation and frame rate, for the app object (also without a scene).
    static void ApplyAppWide();
    // Rewrites every shown amount in the notation now chosen.
    static void RedrawAmounts();
    // Sizes every interface text of the engine for the stored text size.
    void ApplyTextSize();

    // {"notation", "reducedMotion", "textSize", "frameRate"}.
    static nlohmann::json Dump();

protected:
    void OnSingletonAwake() override;
    void Update() override;

private:
    double _NextTextLook = 0.0;
};
