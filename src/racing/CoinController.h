// CoinController: a gold piece's idle animation on the road: it bobs 0.5 units up and down
// once a second and spins 60° a second about the vertical axis (2° a frame at the 30
// frames a second the race was first tuned at), until `stop` is set.
#pragma once

#include "engine/Component.h"

class CoinController : public Component {
public:
    static constexpr float BobHeight = 0.5f;
    static constexpr float BobHalfPeriod = 0.5f;
    static constexpr float SpinDegreesPerSecond = 60.0f;

    bool stop = false;

protected:
    void Start() override;
    void Update() override;

private:
    float _BaseY = 0.0f;
    float _Clock = 0.0f;
};
