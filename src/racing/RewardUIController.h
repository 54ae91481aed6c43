// RewardUIController: the reward pop-up of the racing start screen. A gift box jiggles for
// 2 s, bursts, the amount counts up, then the congratulations and the sunburst show for 3 s.
//
// The pop-up only shows a reward: whoever opens it has already paid it (the daily reward
// and the ad-for-gold pay before they open it), so leaving the scene in the middle of the
// show loses nothing. A second Reward while one is showing is ignored, and Close does
// nothing until the show is over.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

class UIText;

class RewardUIController : public Component {
public:
    static constexpr float JiggleSeconds = 2.0f;
    static constexpr float JiggleStep = 0.07f;
    static constexpr float BurstSeconds = 0.15f;
    static constexpr float CountStep = 0.03f;
    static constexpr float BeforeCongrats = 0.2f;
    static constexpr float CongratsSeconds = 3.0f;

    Ref<GameObject> animatedGiftBox;
    Ref<GameObject> congratsText;
    Ref<GameObject> sunburst;
    Ref<GameObject> reward;
    Ref<UIText> rewardText;
    Ref<GameObject> panel;  // the whole pop-up

    bool isRewarding() const { return _Phase != Phase::Idle; }
    int shownValue() const { return _Shown; }

    // Starts the show of `value`; false when a show is running.
    bool Reward(int value);
    void Close();

protected:
    void Update() override;

private:
    enum class Phase { Idle, Jiggle, Burst, Count, Pause, Congrats };
    void Enter(Phase phase);

    Phase _Phase = Phase::Idle;
    float _Elapsed = 0.0f;
    float _StepClock = 0.0f;
    int _Value = 0;
    int _Shown = 0;
    Vec3 _BurstFrom = {1.0f, 1.0f, 1.0f};
};
