/*
 * Runs a one-shot interface animation on unscaled time, with each pose going through Sample, which
 * ignores a clip without a sample function.
 */
#include "zigzag/ZIRAnimateUI.h"

#include "engine/Time.h"

void ZIRAnimateUI::OnEnable() {
    if (playOnEnabled) {
        Play();
    }
}

void ZIRAnimateUI::Play() {
    _Playing = true;
    _Elapsed = 0.0f;
    Sample(0.0f);
}

void ZIRAnimateUI::Finish() {
    _Playing = false;
    Sample(introAnimation.length);
}

void ZIRAnimateUI::Update() {
    if (!_Playing) {
        return;
    }
    _Elapsed += Time::unscaledDeltaTime();
    // Finishing here poses the exact end; a zero-length clip ends on its first update.
    if (_Elapsed >= introAnimation.length) {
        Finish();
        return;
    }
    Sample(_Elapsed);
}

void ZIRAnimateUI::Sample(float seconds) const {
    if (introAnimation.sample) {
        introAnimation.sample(seconds);
    }
}
