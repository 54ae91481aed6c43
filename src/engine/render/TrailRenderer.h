// TrailRenderer: a fading band left behind a moving object (speed trails, drift marks).
// Points are laid down as the object moves; each fades from the start to the end colour
// and width over `time` seconds and is then dropped. When `emitting` is off no new points
// are laid and the trail shrinks away.
#pragma once

#include <deque>
#include <string>

#include "engine/render/RenderComponent.h"

class TrailRenderer : public RenderComponent {
public:
    float time = 0.5f;        // seconds a point lasts
    float startWidth = 0.2f;  // world units, at the object
    float endWidth = 0.0f;    // at the tail
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.05f;  // how far the object moves before a new point
    bool emitting = true;
    std::string texture;  // empty: plain colour
    int sortingOrder = 0;

    void Clear() { _Points.clear(); }
    int positionCount() const { return static_cast<int>(_Points.size()); }

    void Submit(DrawList& list) const override;

protected:
    // A trail re-enabled (a pooled car back on the track) starts afresh, with no band
    // across the jump.
    void OnEnable() override { Clear(); }
    void LateUpdate() override;

private:
    struct Point {
        Vec3 position;
        double born = 0.0;
    };
    std::deque<Point> _Points;
    double _Now = 0.0;
};
