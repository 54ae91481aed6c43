// ParticleBurst: a spray of small glowing dots: gold bursts, sparks, speed streaks.
//
// Particles start at the object's position and then live in the world (they stay where
// they were thrown when the object moves on). Each flies off at a random speed in a random
// direction inside the spread around `direction`, falls with `gravity`, and blends from
// the start to the end colour and size over its life. Randomness comes from the engine's
// random source, so a seeded run repeats. A frame only moves the burst's clock on: where a
// particle is follows from its age when it is drawn, and spent ones are swept out in
// batches, so frames nobody looks at cost next to nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderComponent.h"

class ParticleBurst : public RenderComponent {
public:
    static constexpr int MaxParticles = 2000;

    std::string texture = "soft-dot";
    float lifetime = 1.0f;            // seconds
    float lifetimeRandomness = 0.3f;  // each particle lives lifetime × (1 − r…1)
    float minSpeed = 1.0f;            // world units per second
    float maxSpeed = 3.0f;
    Vec3 direction = Vec3::Up();
    float spreadDegrees = 360.0f;  // full angle of the cone around `direction`
    bool spherical = false;        // directions in 3D; otherwise in the x–y plane
    Vec3 gravity;                  // world units per second²
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    float startSize = 0.3f;  // world units
    float endSize = 0.05f;
    float emissionRate = 0.0f;  // particles per second while playing
    int burstCount = 20;        // thrown at once by Play()
    bool playOnEnable = false;
    int sortingOrder = 0;

    // Throws `count` particles now (negative counts throw none; the total is capped at
    // MaxParticles).
    void Emit(int count);
    // A burst of burstCount, then emissionRate per second until Stop().
    void Play();
    // No new particles; the ones in flight live out their lives.
    void Stop() { _Playing = false; }
    void Clear() { _Particles.clear(); }
    bool isPlaying() const { return _Playing; }
    // The particles in flight.
    int particleCount() const;
    // Still showing something: playing, or particles in flight.
    bool IsAlive() const { return _Playing || particleCount() > 0; }

    void Submit(DrawList& list) const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        Vec3 origin;
        Vec3 velocity;      // as thrown; gravity bends the flight from there
        double born = 0.0;  // on the burst's clock
        float life = 1.0f;
        float spin = 0.0f;
    };
    // The spread's axis: in 3D for a spherical burst, in the x–y plane otherwise.
    struct Aim {
        Vec3 axis;
        Vec2 planar;
        float halfSpread = 0.0f;
    };
    float AgeOf(const Particle& p) const { return static_cast<float>(_Clock - p.born); }
    bool IsSpent(const Particle& p) const { return AgeOf(p) >= p.life; }
    void SweepSpent();
    float Random01();
    Aim CurrentAim() const;
    Vec3 RandomDirection(const Aim& aim);

    static constexpr size_t kFirstSweep = 32;

    std::vector<Particle> _Particles;  // may still hold spent ones until the next sweep
    double _Clock = 0.0;               // seconds this burst has been updated
    size_t _SweepAt = kFirstSweep;     // sweep when this many are held
    bool _Playing = false;
    float _EmitDebt = 0.0f;
    float _Sequence = 0.0f;  // stands in for the random source when the engine has none
};
