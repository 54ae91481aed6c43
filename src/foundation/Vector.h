// Vector: fixed vectors. Vector3Null is the answer of the board's position queries when
// there is no such position.
#pragma once

#include "base/Math.h"

class Vector {
public:
    static constexpr Vec3 Vector3One{1.0f, 1.0f, 1.0f};
    static constexpr Vec3 Vector3Zero{0.0f, 0.0f, 0.0f};
    static constexpr Vec3 Vector3Null{10000.0f, 10000.0f, 10000.0f};
};
