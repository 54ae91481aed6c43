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
    _Sequence = std::fmod(_Sequence + kGoldenRatio, 1.0f);
    return _Sequence;
}

Vec3 ParticleBurst::RandomDirection() {
    Vec3 axis = direction.Normalized();
    if (axis.SqrLength() < 0.5f) {
        axis = Vec3::Up();
    }
    float halfSpread = Mathf::Clamp(spreadDegrees, 0.0f, 360.0f) * 0.5f * Mathf::Deg2Rad;
    if (!spherical) {
        // Turn the axis within the x–y plane.
        float a = (Random01() * 2.0f - 1.0f) * halfSpread;
        Vec2 d = axis.xy().Normalized();
        if (d.Length() < 0.5f) {
            d = {0, 1};
        }
        float c = std::cos(a), s = std::sin(a);
        return {d.x * c - d.y * s, d.x * s + d.y * c, 0.0f};
    }
    // Uniform over the spherical cap of the spread.
    float cosMax = std::cos(std::min(halfSpread, Mathf::PI));
    float cosT = 1.0f - Random01() * (1.0f - cosMax);
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = Random01() * 2.0f * Mathf::PI;
    Vec3 u = Perpendicular(axis);
    Vec3 w = Vec3::Cross(axis, u);
    return axis * cosT + (u * std::cos(phi) + w * std::sin(phi)) * sinT;
}

void ParticleBurst::Emit(int count) {
    count = std::min(count, MaxParticles - particleCount());
    if (count <= 0) {
        return;
    }
    Vec3 origin = transform().position();
    float lo = std::min(minSpeed, maxSpeed), hi = std::max(minSpeed, maxSpeed);
    float randomness = Mathf::Clamp01(lifetimeRandomness);
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = RandomDirection() * Mathf::LerpUnclamped(lo, hi, Random01());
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
    for (Particle& p : _Particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_Particles, [](const Particle& p) { return p.age >= p.life; });
    if (_Playing && emissionRate > 0.0f) {
        _EmitDebt += emissionRate * dt;
        int whole = static_cast<int>(_EmitDebt);
        _EmitDebt -= static_cast<float>(whole);
        Emit(whole);
    }
}

void ParticleBurst::Submit(DrawList& list) const {
    if (_Particles.empty()) {
        return;
    }
    ParticleBatchDraw batch;
    batch.texture = texture;
    batch.space = DrawSpace::World;
    batch.sortingOrder = sortingOrder;
    batch.particles.reserve(_Particles.size());
    for (const Particle& p : _Particles) {
        float t = p.age / p.life;
        batch.particles.push_back({p.position, Mathf::Lerp(startSize, endSize, t),
                                   Color::Lerp(startColor, endColor, t), p.spin});
    }
    list.Add(std::move(batch));
}
