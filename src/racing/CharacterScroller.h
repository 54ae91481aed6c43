// CharacterScroller: the car carousel of the character selection panel. Every model of
// CharacterManager stands in a row (line style) or on a circle in front of the carousel's
// own camera; the one in the middle is shown bigger, brought forward and turning.
//
// A horizontal drag past `swipeThresholdX` pixels scrolls the row; on release the model
// nearest the middle snaps to it within `snapTime`. Previous/Next step one model (keys,
// buttons, scripts). The buttons follow the model in the middle: Select for an unlocked
// model; its price with Unlock when the gold suffices, else Lock.
//
// Prices and names come from the models' order: the first model is free, model i costs
// `pricePerStep` × i gold pieces, and each is named "CAR_<level>" (its unlock key).
#pragma once

#include <string>
#include <vector>

#include "base/DrawList.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "racing/Character.h"

class Camera;
class UIText;

class CharacterScroller : public Component {
public:
    enum class ScrollerStyle { Line = 0, Circle = 1 };

    float minScale = 1.0f;
    float maxScale = 1.5f;
    float characterSpace = 3.0f;
    float moveForwardAmount = 2.0f;
    float swipeThresholdX = 5.0f;
    float swipeThresholdY = 30.0f;
    float rotateSpeed = 30.0f;
    float snapTime = 0.3f;
    float resetRotateSpeed = 180.0f;
    ScrollerStyle scrollerStyle = ScrollerStyle::Line;
    float characterScrollerRadius = 100.0f;
    float scrollSpeedFactor = 0.25f;
    Vec3 centerPoint = Vec3::Zero();
    Vec3 originalScale = {1.0f, 1.0f, 1.0f};
    Vec3 originalRotation = Vec3::Zero();
    Color lockColor = Color::Black();
    int pricePerStep = 40;

    Ref<Camera> characterScrollerCamera;
    Ref<UIText> totalCoins;
    Ref<UIText> priceText;
    Ref<GameObject> priceImg;
    Ref<GameObject> selectButon;
    Ref<GameObject> unlockButton;
    Ref<GameObject> lockButton;
    Character::Wallet wallet;

    int currentIndex() const { return _Current; }
    int count() const { return static_cast<int>(_Models.size()); }
    Character* CurrentCharacter() const;
    Character* CharacterAt(int index) const;

    void Previous();
    void Next();
    void UnlockCharacter();
    void SelectCharacter();
    // Shows the buttons and texts for the model in the middle.
    void UpdateButtons();

protected:
    void Start() override;
    void Update() override;

private:
    void Place();
    void SnapTo(int index);
    float Closeness(int index) const;

    std::vector<Ref<Character>> _Models;
    int _Current = 0;
    float _Scroll = 0.0f;  // the row's position in models, fractional while dragged
    float _SnapFrom = 0.0f;
    float _SnapTarget = 0.0f;
    float _SnapElapsed = -1.0f;
    bool _Dragging = false;
    bool _PastThreshold = false;
    float _PressX = 0.0f;
    float _LastX = 0.0f;
    float _Spin = 0.0f;
};
