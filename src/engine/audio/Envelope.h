// Envelope: the attack-decay-sustain-release shape of a synthesised note's loudness.
// A note's length includes its release, so a note never rings past the time it was
// given and always starts and ends at silence (no clicks).
#pragma once

struct Envelope {
    float attack = 0.01f;   // seconds from silence to full level
    float decay = 0.05f;    // seconds from full level down to `sustain`
    float sustain = 0.8f;   // level held until the release, 0..1
    float release = 0.05f;  // seconds from the held level back to silence

    // Level (0..1) at `t` seconds into a note lasting `length` seconds in all.
    float LevelAt(float t, float length) const;
    // A percussive shape: a short attack, then a fall to silence over `seconds`.
    static Envelope Pluck(float seconds);

private:
    float HeldLevel(float t, float attackTime) const;
};
