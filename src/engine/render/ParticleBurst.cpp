/*
 * Stores how each particle was thrown and works out its flight only when drawn. Update advances
 * the clock, sweeps once enough particles are held, and turns the emission rate into whole
 * particles for Emit, which Play also uses for its burst. Birth times and ages are read from that
 * same clock. Spent particles may linger between sweeps, so counting and drawing both skip them.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/IRandom.h"

namespace {
constexpr float kGoldenRatio = 0.61803398875f;

// Any unit vector at right angles to `v`.
Vec3 Perpendicular(const Vec3& v) {
    // The cross product with a nearly parallel vector shrinks toward zero, so an axis close to x
    // is paired with up instead.
    Vec3 other = std::fabs(v.x) < 0.9f ? Vec3::Right() : Vec3::Up();
    return Vec3::Cross(v, other).Normalized();
}
}  // namespace

void ParticleBurst::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void ParticleBurst::Play() {
    _Playing = true;
    _EmitDebt = 0.0f;
    Emit(burstCount);
}

float ParticleBurst::Random01() {
    if (engine().HasRandom()) {
        return engine().random().Value();
    }
    // Without a random source, stepping by this fraction and dropping the whole part spreads
    // values evenly over 0 to 1: from 0 it gives about 0.618, 0.236, 0.854.
    _Sequence = std::fmod(_Sequence + kGoldenRatio, 1.0f);
    return _Sequence;
}

ParticleBurst::Aim ParticleBurst::CurrentAim() const {
    Aim aim;
    aim.axis = direction.Normalized();
    // A unit axis measures 1 here, so less than 0.5 means `direction` had no usable length.
    if (aim.axis.SqrLength() < 0.5f) {
        aim.axis = Vec3::Up();
    }
    aim.halfSpread = Mathf::Clamp(spreadDegrees, 0.0f, 360.0f) * 0.5f * Mathf::Deg2Rad;
    aim.planar = aim.axis.xy().Normalized();
    // A direction straight along z has nothing left in the x–y plane, so the flat spread falls
    // back to +y.
    if (aim.planar.Length() < 0.5f) {
        aim.planar = {0, 1};
    }
    return aim;
}

Vec3 ParticleBurst::RandomDirection(const Aim& aim) {
    if (!spherical) {
        // Turn the axis within the x–y plane.
        float a = (Random01() * 2.0f - 1.0f) * aim.halfSpread;
        const Vec2& d = aim.planar;
        float c = std::cos(a), s = std::sin(a);
        return {d.x * c - d.y * s, d.x * s + d.y * c, 0.0f};
    }
    // Uniform over the spherical cap of the spread.
    float cosMax = std::cos(std::min(aim.halfSpread, Mathf::PI));
    // Even steps in the cosine cover equal areas of the sphere, whereas even steps in the angle
    // would crowd the axis. With a half spread of 90 degrees, a draw of 0.5 gives a cosine of 0.5,
    // 60 degrees off the axis.
    float cosT = 1.0f - Random01() * (1.0f - cosMax);
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = Random01() * 2.0f * Mathf::PI;
    Vec3 u = Perpendicular(aim.axis);
    Vec3 w = Vec3::Cross(aim.axis, u);
    return aim.axis * cosT + (u * std::cos(phi) + w * std::sin(phi)) * sinT;
}

int ParticleBurst::particleCount() const {
    return static_cast<int>(std::count_if(_Particles.begin(), _Particles.end(),
                                          [this](const Particle& p) { return !IsSpent(p); }));
}

void ParticleBurst::SweepSpent() {
    std::erase_if(_Particles, [this](const Particle& p) { return IsSpent(p); });
    // Twice what lives now: each particle is moved a bounded number of times on average.
    _SweepAt = std::max(kFirstSweep, 2 * _Particles.size());
}

void ParticleBurst::Emit(int count) {
    if (count <= 0) {
        return;
    }
    // Spent particles take up room too, so they are swept before the cap cuts the count. If 1990
    // are still in flight, a request for 20 adds 10.
    if (_Particles.size() + static_cast<size_t>(count) > static_cast<size_t>(MaxParticles)) {
        SweepSpent();
    }
    count = std::min(count, MaxParticles - static_cast<int>(_Particles.size()));
    if (count <= 0) {
        return;
    }
    Vec3 origin = transform().position();
    float lo = std::min(minSpeed, maxSpeed), hi = std::max(minSpeed, maxSpeed);
    float randomness = Mathf::Clamp01(lifetimeRandomness);
    const Aim aim = CurrentAim();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.origin = origin;
        p.born = _Clock;
        p.velocity = RandomDirection(aim) * Mathf::LerpUnclamped(lo, hi, Random01());
        // Submit divides by the life, so it must stay above zero. A lifetime of 2 with randomness
        // 0.3 gives 1.4 to 2 seconds.
        p.life = std::max(0.01f, lifetime * (1.0f - randomness * Random01()));
        p.spin = Random01() * 360.0f;
        _Particles.push_back(p);
    }
}

void ParticleBurst::Update() {
    float dt = engine().time().deltaTime;
    if (dt <= 0.0f) {
        return;
    }
    _Clock += dt;
    if (_Particles.size() >= _SweepAt) {
        SweepSpent();
    }
    if (_Playing && emissionRate > 0.0f) {
        // The fraction is carried over, so slow rates still emit: 30 per second at 1/60 second
        // adds 0.5 a frame, one particle every second frame.
        _EmitDebt += emissionRate * dt;
        int whole = static_cast<int>(_EmitDebt);
        _EmitDebt -= static_cast<float>(whole);
        Emit(whole);
    }
}

void ParticleBurst::Submit(DrawList& list) const {
    if (particleCount() == 0) {
        return;
    }
    ParticleBatchDraw batch;
    batch.texture = texture;
    batch.space = DrawSpace::World;
    batch.sortingOrder = sortingOrder;
    batch.particles.reserve(_Particles.size());
    for (const Particle& p : _Particles) {
        if (IsSpent(p)) {
            continue;
        }
        const float age = AgeOf(p);
        float t = age / p.life;
        // Constant acceleration in closed form, so the path depends on age alone and not on how
        // many frames were drawn.
        Vec3 at = p.origin + p.velocity * age + gravity * (0.5f * age * age);
        batch.particles.push_back(
            {at, Mathf::Lerp(startSize, endSize, t), Color::Lerp(startColor, endColor, t), p.spin});
    }
    list.Add(std::move(batch));
}
