/*
 * Plays the reward show as a small state machine driven by frame time. Reward stores the amount,
 * resets the parts and starts the first phase; Update then moves from phase to phase, and Enter
 * restarts both clocks at each step. The last phase falls back to Idle but leaves the pop-up open,
 * and only then does Close hide it.
 */
#include "racing/RewardUIController.h"

#include "app/SoundManagerExtension.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/UIText.h"
#include "platform/IRandom.h"

namespace {
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) {
        g->SetActive(on);
    }
}
}  // namespace

bool RewardUIController::Reward(int value) {
    if (isRewarding()) {
        return false;
    }
    // A negative amount counts as 0; the count then ends in its first frame.
    _Value = std::max(value, 0);
    _Shown = 0;
    Show(panel, true);
    Show(congratsText, false);
    Show(reward, false);
    Show(sunburst, false);
    Show(animatedGiftBox, true);
    if (UIText* t = rewardText.get()) {
        t->text = "0";
    }
    Enter(Phase::Jiggle);
    return true;
}

void RewardUIController::Close() {
    if (isRewarding()) {
        return;
    }
    Show(panel, false);
}

void RewardUIController::Enter(Phase phase) {
    _Phase = phase;
    _Elapsed = 0.0f;
    _StepClock = 0.0f;
    // The random jiggle leaves the box at some odd scale, and the burst has to grow from there
    // without a jump.
    if (phase == Phase::Burst && animatedGiftBox) {
        _BurstFrom = animatedGiftBox->transform().localScale();
    }
}

void RewardUIController::Update() {
    if (_Phase == Phase::Idle) {
        return;
    }
    const float dt = Time::deltaTime();
    _Elapsed += dt;
    _StepClock += dt;
    GameObject* box = animatedGiftBox.get();
    switch (_Phase) {
        case Phase::Jiggle:
            // Without a random source the box just stays still; the phase still ends on time.
            if (box && _StepClock >= JiggleStep && engine().HasRandom()) {
                _StepClock = 0.0f;
                IRandom& r = engine().random();
                box->transform().SetLocalEulerAngles({0.0f, 0.0f, r.Range(-10.0f, 10.0f)});
                box->transform().SetLocalScale(
                    {r.Range(0.9f, 1.3f), r.Range(0.9f, 1.3f), r.Range(0.9f, 1.3f)});
            }
            if (_Elapsed >= JiggleSeconds) {
                Enter(Phase::Burst);
            }
            break;
        case Phase::Burst: {
            // Grows three quarters of the way toward 20× before it vanishes.
            const float f = std::min(_Elapsed, BurstSeconds) / 0.2f;
            if (box) {
                box->transform().SetLocalScale(_BurstFrom + (Vec3{20, 20, 20} - _BurstFrom) * f);
            }
            if (_Elapsed >= BurstSeconds) {
                Show(animatedGiftBox, false);
                // Undoes the burst and the tilt while the box is hidden, ready for the next show.
                if (box) {
                    box->transform().SetLocalScale({1, 1, 1});
                    box->transform().SetLocalEulerAngles({0, 0, 0});
                }
                Show(reward, true);
                Enter(Phase::Count);
            }
            break;
        }
        case Phase::Count:
            // Subtracting keeps the remainder, so the pace does not depend on frame rate: a 0.1 s
            // frame counts 3 and carries 0.01 over.
            while (_StepClock >= CountStep && _Shown < _Value) {
                _StepClock -= CountStep;
                ++_Shown;
                if (UIText* t = rewardText.get()) {
                    t->text = std::to_string(_Shown);
                }
                SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::tick);
            }
            if (_Shown >= _Value) {
                Enter(Phase::Pause);
            }
            break;
        case Phase::Pause:
            if (_Elapsed >= BeforeCongrats) {
                SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::rewarded);
                Show(congratsText, true);
                Show(sunburst, true);
                Enter(Phase::Congrats);
            }
            break;
        case Phase::Congrats:
            if (_Elapsed >= CongratsSeconds) {
                _Phase = Phase::Idle;
            }
            break;
        case Phase::Idle:
            break;
    }
}
