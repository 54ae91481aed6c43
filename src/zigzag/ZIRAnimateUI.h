// ZIRAnimateUI: plays an interface animation in real time, so a panel shown while the game
// clock stands (the pause panel) still moves. When enabled (with `playOnEnabled`) it starts
// from 0; every frame the clip is sampled at the real time since; at the clip's length it
// samples the last moment and stops.
#pragma once

#include <functional>

#include "engine/Component.h"

class ZIRAnimateUI : public Component {
public:
    struct Clip {
        float length = 0.0f;
        std::function<void(float seconds)> sample;  // poses the interface at that moment
    };

    Clip introAnimation;
    bool playOnEnabled = true;

    void Play();
    // Jumps to the last moment and stops.
    void Finish();
    bool isPlaying() const { return _Playing; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Sample(float seconds) const;

    bool _Playing = false;
    float _Elapsed = 0.0f;
};
