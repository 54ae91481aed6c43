// UIWheelLucky: the lucky wheel's panel — the wheel with one picture and amount per slot,
// the spins held ("2/3") and the countdown to the next one, the spin button
// ("WheelLuckyManager.DoSpinLuckyWheel"), the close button
// ("WheelLuckyManager.DisableWheelLuckyManager"), and the reward card with its tap control
// ("WheelLuckyManager.TapToGetReward").
//
// The wheel is one picture the renderer turns. It turns at a steady speed with no easing
// and stops exactly on its target angle; the angle is applied after the frame.
#pragma once

#include <string>
#include <vector>

#include "app/LanguageListener.h"
#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/sequence/Sequence.h"

class GameObject;
class Transform;
class UIImage;
class UIText;
class WheelLuckyData;

class UIWheelLucky : public Component {
public:
    static constexpr float BackdropFadeSeconds = 0.35f;
    static constexpr float CardGrowSeconds = 0.2f;
    static constexpr float TapControlDelaySeconds = 1.0f;

    Ref<GameObject> _TransformWheelLuckyHud;  // the panel
    Ref<GameObject> _TransformLuckyWheel;     // the turning wheel
    std::vector<Ref<UIImage>> _ImageIcons;    // one picture per slot
    std::vector<Ref<UIText>> _TextRenderer;   // one amount per slot
    Ref<UIText> _TextNextTime;
    Ref<UIText> _TextNumberSpin;
    Ref<GameObject> _TransformReward;  // the reward card
    Ref<UIImage> _SpriteReward;
    Ref<UIImage> _PanelImageReward;  // the backdrop behind the card
    Ref<GameObject> _FxTransformReward;
    Ref<GameObject> _TransformTapCloseReward;
    Ref<UIText> _LabelWheelLucky;
    Ref<UIText> _LabelFree;
    Ref<UIText> _LabelTapClose;
    Ref<UIText> _LabelWatchAds;
    LanguageListener _Language;

    // Rotation state: the angles are the wheel's turn in degrees, counter-clockwise.
    Vec3 _AngleRotation;
    Vec3 _TargetAngleRotation;
    // The designer's turning speed is in degrees a frame of the 60 fps the game was tuned
    // at; the wheel turns by the time that passed, so a spin lasts as long at any frame rate.
    static constexpr float SpeedFramesPerSecond = 60.0f;
    float _TargetSpeedRotation = 0.0f;
    bool IsReadyRotation = false;  // turning
    bool IsReadyRenderer = false;  // an angle waits to be applied
    int _SlotCount = 8;            // slots on the wheel art

    void EnableHud();
    void DisableHud();
    bool IsShown() const;
    void RefreshLanguage();

    // Fills the slots; warns and stops when the art has fewer slots than the data.
    void InitIcons(const WheelLuckyData& data, int slotCount);
    // Turns to `angle` at `speed` degrees a 1/60 s (the current angle is taken modulo 360).
    void SetRotation(float angle, float speed);
    // The angle the wheel shows now.
    float CurrentAngle() const { return _AngleRotation.z; }
    void EnableAnimationReward(const std::string& icon);
    void CloseReward();
    bool IsRewardShown() const;
    void RefreshTimeSpin(bool show);
    void UpdateTimeNextSpin(const std::string& text);
    void RefreshUINumberSpin();
    std::string NextTimeText() const;
    bool IsNextTimeShown() const;
    std::string NumberSpinText() const;

    // Builds the hidden panel under `canvas` with `slotCount` slots and returns its view.
    static UIWheelLucky* Build(Transform& canvas, int slotCount);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Sequence RewardAppears();
    void ApplyAngle();

    bool _FinishPending = false;  // the wheel stopped; the card is still to be shown
    Color _BackdropColour;
    Vec3 _GlowScale = Vec3::One();
    SequenceHandle _CardHandle;
};
