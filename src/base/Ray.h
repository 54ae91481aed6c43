// Ray: a half-line from an origin along a unit direction (screen picks, physics casts).
#pragma once

#include "base/Math.h"

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();

    Ray() = default;
    Ray(const Vec3& origin_, const Vec3& direction_)
        : origin(origin_), direction(direction_.Normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
