/*
 * Keeps one value inside the slider's range, and stretches the fill and moves the handle to it by
 * setting horizontal anchors; both setters pass through Constrain and ShowValue.
 */
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

float UISlider::Constrain(float value) const {
    // The ends may be given in reverse: minValue 10 and maxValue 0 give lo 0 and hi 10.
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    if (std::isnan(value)) {
        value = lo;
    }
    value = Mathf::Clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void UISlider::SetValue(float value) {
    float next = Constrain(value);
    if (next == _Value) {
        return;
    }
    _Value = next;
    ShowValue();
    // Calls a copy, so a listener may add or remove listeners during the loop.
    std::vector<std::function<void(float)>> listeners = onValueChanged;
    for (const auto& listener : listeners) {
        if (listener) {
            listener(_Value);
        }
    }
}

void UISlider::SetValueWithoutNotify(float value) {
    _Value = Constrain(value);
    ShowValue();
}

float UISlider::normalizedValue() const {
    return Mathf::InverseLerp(minValue, maxValue, _Value);
}

void UISlider::ShowValue() {
    float t = normalizedValue();
    if (UIRect* fill = fillRect.get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (UIRect* handle = handleRect.get()) {
        handle->anchorMin.x = t;
        handle->anchorMax.x = t;
    }
}
