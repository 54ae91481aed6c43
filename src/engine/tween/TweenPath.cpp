/*
 * Builds a smooth curve through waypoints and walks it at even speed. The constructor samples the
 * curve into points with their running distance from the start. Queries take a fraction of the
 * total length, find the sample span holding that distance through Locate, and blend inside it.
 * Positions come from the sampled polyline, directions from the curve's derivative. Lookups are
 * const but remember the last span in _LastLower, so one path must not be queried from two threads
 * at once.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

TweenPath::TweenPath(std::vector<Vec3> waypoints, bool closed, int samplesPerSegment)
    : _Points(std::move(waypoints)), _Closed(closed), _Samples(std::max(1, samplesPerSegment)) {
    if (!IsValid()) {
        return;
    }
    const int segments = SegmentCount();
    _Tangents.reserve(static_cast<size_t>(segments));
    for (int segment = 0; segment < segments; ++segment) {
        const Vec3& p0 = Point(segment - 1);
        const Vec3& p1 = Point(segment);
        const Vec3& p2 = Point(segment + 1);
        const Vec3& p3 = Point(segment + 2);
        // The derivative's coefficients for this segment, stored so that Tangent need not fetch
        // the control points. They must match the polynomial in Evaluate.
        _Tangents.push_back(
            {p2 - p0, p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3, p1 * 3.0f - p0 - p2 * 3.0f + p3});
    }
    const int samples = segments * _Samples;
    _SamplePoints.reserve(samples + 1);
    _Distances.reserve(samples + 1);
    _SamplePoints.push_back(Evaluate(0.0f));
    _Distances.push_back(0.0f);
    // Sample i lies at curve parameter i / _Samples; with 10 samples per segment, sample 25 is at
    // 2.5, halfway through the third segment. DirectionAt, Sample and FractionOfWaypoint rely on
    // this layout.
    for (int i = 1; i <= samples; ++i) {
        Vec3 p = Evaluate(static_cast<float>(i) / static_cast<float>(_Samples));
        // Must come before the point is added, while back() is still the previous sample.
        _Distances.push_back(_Distances.back() + Vec3::Distance(_SamplePoints.back(), p));
        _SamplePoints.push_back(p);
    }
}

// A closed path has one more segment, from the last waypoint back to the first: four waypoints
// make 4 segments closed and 3 open.
int TweenPath::SegmentCount() const {
    int n = WaypointCount();
    return _Closed ? n : n - 1;
}

const Vec3& TweenPath::Point(int index) const {
    const int n = WaypointCount();
    if (_Closed) {
        // The remainder of a negative index is negative in C++, hence the added n: with n = 4,
        // index -1 gives 3.
        return _Points[((index % n) + n) % n];
    }
    // An open path repeats its end points as the outer control points.
    return _Points[std::clamp(index, 0, n - 1)];
}

// The whole part of param picks the segment, the rest is t within it. At t = 0 the curve is on p1
// and at t = 1 on p2, so it passes through the waypoints. The clamp lets param 3 on a
// three-segment path mean segment 2 at t = 1.
Vec3 TweenPath::Evaluate(float param) const {
    const int segments = SegmentCount();
    int segment = std::clamp(static_cast<int>(param), 0, segments - 1);
    float t = param - static_cast<float>(segment);
    const Vec3& p0 = Point(segment - 1);
    const Vec3& p1 = Point(segment);
    const Vec3& p2 = Point(segment + 1);
    const Vec3& p3 = Point(segment + 2);
    float t2 = t * t;
    float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// The result is not of unit length; callers normalise it.
Vec3 TweenPath::Tangent(float param) const {
    const int segments = SegmentCount();
    int segment = std::clamp(static_cast<int>(param), 0, segments - 1);
    float t = param - static_cast<float>(segment);
    const TangentTerms& terms = _Tangents[static_cast<size_t>(segment)];
    return (terms.constant + terms.linear * (2.0f * t) + terms.square * (3.0f * t * t)) * 0.5f;
}

size_t TweenPath::UpperSample(float distance) const {
    // The first sample beyond `distance`, as upper_bound finds it; looked for first a few
    // spans on from the one found last, where a tween usually is one frame later.
    constexpr size_t kSpansAhead = 16;
    const size_t n = _Distances.size();
    // When the distance has moved back, as when a loop restarts, the remembered span is no use and
    // the binary search below takes over.
    if (_LastLower < n && _Distances[_LastLower] <= distance) {
        const size_t last = std::min(n, _LastLower + kSpansAhead + 1);
        for (size_t upper = _LastLower + 1; upper < last; ++upper) {
            if (distance < _Distances[upper]) {
                _LastLower = upper - 1;
                return upper;
            }
        }
    }
    auto it = std::upper_bound(_Distances.begin(), _Distances.end(), distance);
    const size_t upper = static_cast<size_t>(it - _Distances.begin());
    // With no sample beyond the distance, upper equals n and the memory goes back to the start,
    // ready for a new loop.
    _LastLower = upper > 0 && upper < n ? upper - 1 : 0;
    return upper;
}

// Sets lower and within only when it returns true; a path without length has no span to find. With
// distances 0, 2, 5 and fraction 0.7, the distance is 3.5, so lower is 1 and within is 0.5.
bool TweenPath::Locate(float fraction, size_t& lower, float& within) const {
    const float total = Length();
    if (total <= 0.0f) {
        return false;
    }
    float distance = std::clamp(fraction, 0.0f, 1.0f) * total;
    size_t upper = UpperSample(distance);
    // At the full length no sample lies beyond, so the answer is the end of the last span.
    if (upper == _Distances.size()) {
        lower = _Distances.size() - 2;
        within = 1.0f;
        return true;
    }
    lower = upper - 1;
    float span = _Distances[upper] - _Distances[lower];
    within = span > 0.0f ? (distance - _Distances[lower]) / span : 0.0f;
    return true;
}

Vec3 TweenPath::PointAt(float fraction) const {
    if (!IsValid()) {
        return _Points.empty() ? Vec3{} : _Points.front();
    }
    // The ends return the waypoints themselves, free of rounding; a closed path ends on its first
    // one.
    if (fraction <= 0.0f) {
        return _Points.front();
    }
    if (fraction >= 1.0f) {
        return _Closed ? _Points.front() : _Points.back();
    }
    size_t lower = 0;
    float within = 0.0f;
    if (!Locate(fraction, lower, within)) {
        return _Points.front();
    }
    // Along the sampled polyline: equal time is equal distance.
    return Vec3::LerpUnclamped(_SamplePoints[lower], _SamplePoints[lower + 1], within);
}

Vec3 TweenPath::DirectionAt(float fraction) const {
    size_t lower = 0;
    float within = 0.0f;
    if (!IsValid() || !Locate(fraction, lower, within)) {
        return {};
    }
    // The curve's own tangent turns smoothly, where the polyline's would jump per sample.
    float param = (static_cast<float>(lower) + within) / static_cast<float>(_Samples);
    return Tangent(param).Normalized();
}

// Gives the results of PointAt and DirectionAt with a single span lookup for a fraction inside the
// path.
void TweenPath::Sample(float fraction, Vec3& point, Vec3& direction) const {
    size_t lower = 0;
    float within = 0.0f;
    if (!IsValid() || !Locate(fraction, lower, within)) {
        point = PointAt(fraction);
        direction = {};
        return;
    }
    if (fraction <= 0.0f || fraction >= 1.0f) {
        point = PointAt(fraction);
    } else {
        point = Vec3::LerpUnclamped(_SamplePoints[lower], _SamplePoints[lower + 1], within);
    }
    float param = (static_cast<float>(lower) + within) / static_cast<float>(_Samples);
    direction = Tangent(param).Normalized();
}

float TweenPath::FractionOfWaypoint(int index) const {
    if (!IsValid() || Length() <= 0.0f) {
        return 0.0f;
    }
    const int n = WaypointCount();
    index = std::clamp(index, 0, n - 1);
    // Waypoint i is sample i * _Samples. On a closed path the last waypoint stays short of the
    // end, since the closing segment follows it.
    return _Distances[static_cast<size_t>(index * _Samples)] / Length();
}
