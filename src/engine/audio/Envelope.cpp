#include "engine/audio/Envelope.h"

#include <algorithm>

float Envelope::LevelAt(float t, float length) const {
    if (!(t >= 0.0f) || !(t < length)) {
        return 0.0f;
    }
    float attackTime = std::max(0.0f, attack);
    float releaseTime = std::max(0.0f, release);
    // A note too short for its attack and release gets both shortened in proportion, so
    // it still sounds instead of releasing before it began.
    if (attackTime + releaseTime > length) {
        const float fit = length / (attackTime + releaseTime);
        attackTime *= fit;
        releaseTime *= fit;
    }
    const float gate = length - releaseTime;
    if (t < gate) {
        return HeldLevel(t, attackTime);
    }
    return HeldLevel(gate, attackTime) * (length - t) / releaseTime;
}

Envelope Envelope::Pluck(float seconds) {
    return Envelope{0.003f, std::max(0.0f, seconds), 0.0f, 0.02f};
}

float Envelope::HeldLevel(float t, float attackTime) const {
    const float level = std::clamp(sustain, 0.0f, 1.0f);
    if (t < attackTime) {
        return t / attackTime;
    }
    const float intoDecay = t - attackTime;
    if (intoDecay < decay) {
        return 1.0f - (1.0f - level) * intoDecay / decay;
    }
    return level;
}
