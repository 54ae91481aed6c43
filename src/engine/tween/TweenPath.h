// TweenPath: a Catmull-Rom curve through waypoints, measured along its length so that a
// tween can drive it at constant speed. Each segment between two waypoints is sampled at
// a fixed number of points; positions are taken along those samples by distance, so equal
// time covers equal ground, and the facing follows the curve's own tangent. A closed path
// runs from the last waypoint back to the first.
#pragma once

#include <cstddef>
#include <vector>

#include "base/Math.h"

class TweenPath {
public:
    static constexpr int DefaultSamplesPerSegment = 20;

    TweenPath(std::vector<Vec3> waypoints, bool closed,
              int samplesPerSegment = DefaultSamplesPerSegment);

    // A path needs two waypoints.
    bool IsValid() const { return _Points.size() >= 2; }
    bool closed() const { return _Closed; }
    int WaypointCount() const { return static_cast<int>(_Points.size()); }
    const std::vector<Vec3>& waypoints() const { return _Points; }
    float Length() const { return _Distances.empty() ? 0.0f : _Distances.back(); }

    // The point at this fraction (0…1) of the length. The ends are exactly the first
    // waypoint and, for an open path, the last one (for a closed path, the first again).
    Vec3 PointAt(float fraction) const;
    // The direction of travel there (unit length; zero on a path of no length).
    Vec3 DirectionAt(float fraction) const;
    // Both of the above in one look-up.
    void Sample(float fraction, Vec3& point, Vec3& direction) const;
    // The fraction of the length at which the path passes waypoint `index`.
    float FractionOfWaypoint(int index) const;

private:
    int SegmentCount() const;
    const Vec3& Point(int index) const;
    // `param` runs from 0 to SegmentCount(); its whole part picks the segment.
    Vec3 Evaluate(float param) const;
    Vec3 Tangent(float param) const;
    // The sample before the point at `fraction`, and how far it lies towards the next.
    bool Locate(float fraction, size_t& lower, float& within) const;
    size_t UpperSample(float distance) const;

    std::vector<Vec3> _Points;
    bool _Closed;
    int _Samples;
    // Each segment's tangent as a polynomial in its own t, worked out once: a tween asks
    // for the facing every frame.
    struct TangentTerms {
        Vec3 constant, linear, square;
    };
    std::vector<TangentTerms> _Tangents;
    std::vector<Vec3> _SamplePoints;
    std::vector<float> _Distances;  // distance from the start at every sample
    // The sample span found last: a tween asks for nearby distances frame after frame.
    mutable size_t _LastLower = 0;
};
