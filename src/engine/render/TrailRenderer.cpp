/*
 * Keeps a queue of timed positions, oldest first, and draws it as one ribbon. The late update
 * drops expired points and lays new ones; submitting then reads the queue and the time that update
 * stored.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

void TrailRenderer::LateUpdate() {
    _Now = engine().time().time;
    float life = std::max(time, 0.0f);
    // Points are in birth order, so checking the front is enough.
    while (!_Points.empty() && _Now - _Points.front().born >= life) {
        _Points.pop_front();
    }
    if (!emitting) {
        return;
    }
    Vec3 here = transform().position();
    if (_Points.empty() ||
        Vec3::Distance(_Points.back().position, here) >= std::max(minVertexDistance, 0.0f)) {
        _Points.push_back({here, _Now});
    }
}

void TrailRenderer::Submit(DrawList& list) const {
    if (_Points.empty() || time <= 0.0f) {
        return;
    }
    RibbonDraw ribbon;
    ribbon.texture = texture;
    ribbon.space = DrawSpace::World;
    ribbon.sortingOrder = sortingOrder;
    auto add = [&](const Vec3& position, double born) {
        // At time 0.5 a point 0.25 seconds old gives 0.5, halfway between start and end; the early
        // return rules out dividing by zero.
        float t = Mathf::Clamp01(static_cast<float>((_Now - born) / time));
        ribbon.points.push_back(
            {position, Mathf::Lerp(startWidth, endWidth, t), Color::Lerp(startColor, endColor, t)});
    };
    for (const Point& p : _Points) {
        add(p.position, p.born);
    }
    // The band reaches all the way to the object, also between laid points.
    Vec3 here = transform().position();
    if (emitting && Vec3::Distance(here, _Points.back().position) > Mathf::Epsilon) {
        add(here, _Now);
    }
    if (ribbon.points.size() >= 2) {
        list.Add(std::move(ribbon));
    }
}
