// UISlider: a value between minValue and maxValue picked by a finger along the slider,
// left to right. It moves the optional fill (its right edge) and handle (its centre) to
// the value.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/UIRect.h"
#include "engine/ui/UISelectable.h"

class UISlider : public UISelectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<UIRect> fillRect;
    Ref<UIRect> handleRect;
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return _Value; }
    // Clamped to the range (and rounded with wholeNumbers); tells the listeners when the
    // value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, t)); }

    bool DragsItself() const override { return true; }

protected:
    void OnEnable() override { ShowValue(); }
    void OnPointerDown(Vec2 normalized) override { SetNormalizedValue(normalized.x); }
    void OnPointerDrag(Vec2 normalized) override { SetNormalizedValue(normalized.x); }

private:
    float Constrain(float value) const;
    void ShowValue();

    float _Value = 0.0f;
};
