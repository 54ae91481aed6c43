// Math: the small value types every part of the game shares.
//
//   Vec2, Vec3   positions, directions, sizes (y up in the world, y down on screen)
//   Quat         rotations; Euler angles are degrees, applied Z, then X, then Y
//   Color        linear RGBA in [0, 1]
//   Mathf        clamp, lerp, move-towards and friends
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;

// A lower bound above the upper one yields `hi`, because the upper limit is applied last. NaN
// fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline int Clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Also works for a descending range: a = 20, b = 10, v = 15 gives -5 / -10 = 0.5. A range narrower
// than Epsilon yields 0 instead of a division by almost nothing.
inline float InverseLerp(float a, float b, float v) {
    return std::fabs(b - a) < Epsilon ? 0.0f : Clamp01((v - a) / (b - a));
}
// Lands exactly on the target once it is within one step, so repeated calls settle instead of
// swinging around it: from 3 toward 10 by 4 gives 7, then 10. A negative maxDelta moves away from
// the target.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}
// The tolerance grows with the larger magnitude above 1 and stays at 1e-6 below it: values near
// 1000 may differ by almost 0.001, values near zero by almost 1e-6.
inline bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// floor rather than truncation makes negative input wrap upward: -30 with length 360 gives -30 +
// 360 = 330. The clamp absorbs rounding at either end, so the result can equal `length` itself.
// `length` must not be zero.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Signed shortest turn: from 350 to 10 the difference -340 wraps to 20, and from 10 to 350 it is
// 340, which becomes -20. An exact half turn comes out as +180.
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
}  // namespace Mathf

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // A vector too short to have a usable direction becomes zero, so callers can't count on the
    // result having length 1.
    Vec2 Normalized() const {
        float l = Length();
        return l < Mathf::Epsilon ? Vec2{} : *this / l;
    }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Lets a Vec2 be passed wherever a Vec3 is expected, at z = 0. The way back, xy(), has to be
    // called by name because it drops z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the engine's

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        return l < Mathf::Epsilon ? Vec3{} : *this / l;
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Right × Up is Forward, and Up × Right is its
    // opposite.
    static Vec3 Cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
    static Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
        return a + (b - a) * Mathf::Clamp01(t);
    }
    static Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
    static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
        Vec3 d = target - current;
        float l = d.Length();
        // The second test matters when maxDelta is zero or negative and the points nearly
        // coincide, where d / l would divide by almost nothing.
        if (l <= maxDelta || l < Mathf::Epsilon) {
            return target;
        }
        return current + d / l * maxDelta;
    }
};

struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }

    // The half angle is needed because rotating a vector applies the quaternion on both sides. 90
    // degrees about Up gives y = w = 0.7071. A near-zero axis leaves x, y and z at 0, and such a
    // result turns no vector.
    static Quat AngleAxis(float degrees, const Vec3& axis) {
        Vec3 n = axis.Normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Degrees; rotation about Z first, then X, then Y.
    static Quat Euler(float xDeg, float yDeg, float zDeg) {
        // Products act from right to left, so the rightmost factor, Z, turns the vector first.
        // Reordering the factors changes the meaning of every stored set of angles.
        return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
               AngleAxis(zDeg, Vec3::Forward());
    }
    static Quat Euler(const Vec3& deg) { return Euler(deg.x, deg.y, deg.z); }

    // Combines two rotations so that (a * b) * v equals a * (b * v) for unit quaternions. Swapping
    // the operands generally gives a different rotation.
    Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Shorter equivalent of multiplying by the quaternion and its inverse, valid only at unit
    // length. With 90 degrees about Up and v = Forward, t is (1.4142, 0, 0), and the sum (0, 0, 1)
    // + (1, 0, 0) + (0, 0, -1) is Right.
    Vec3 operator*(const Vec3& v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    // Compares components, not rotations: q and -q turn vectors identically but are unequal here.
    constexpr bool operator==(const Quat&) const = default;

    // Dividing by the squared length, not the length, makes this a true inverse for quaternions
    // that aren't unit length. The Epsilon test is on that square too, so lengths below about
    // 0.001 yield the identity.
    Quat Inverse() const {
        float n = x * x + y * y + z * z + w * w;
        if (n < Mathf::Epsilon) {
            return Identity();
        }
        return {-x / n, -y / n, -z / n, w / n};
    }
    Quat Normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n < Mathf::Epsilon) {
            return Identity();
        }
        return {x / n, y / n, z / n, w / n};
    }
    // Degrees in [0, 360), the inverse of Euler().
    Vec3 EulerAngles() const;

    // For unit quaternions, an absolute value near 1 means nearly the same rotation; a negative
    // sign means the two lie on opposite halves of the double cover.
    static float Dot(const Quat& a, const Quat& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    // Rotation whose forward (+Z) looks along `forward` with `up` as close to up as possible.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // 0xRRGGBB or 0xRRGGBBAA when `withAlpha`.
    static constexpr Color FromHex(std::uint32_t hex, bool withAlpha = false) {
        // Without `withAlpha` the top byte is ignored and the result is opaque: 0xFF8000 gives r =
        // 1, g = 128 / 255, b = 0. With it, red moves up to the top byte and the lowest byte is
        // alpha.
        return withAlpha ? FromBytes((hex >> 24) & 0xFF, (hex >> 16) & 0xFF, (hex >> 8) & 0xFF,
                                     hex & 0xFF)
                         : FromBytes((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF);
    }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Colour and alpha are blended independently, so White() to Clear() passes through
    // half-transparent grey (0.5, 0.5, 0.5, 0.5), not half-transparent white.
    static Color Lerp(const Color& x, const Color& y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    std::uint8_t R8() const { return ToByte(r); }
    std::uint8_t G8() const { return ToByte(g); }
    std::uint8_t B8() const { return ToByte(b); }
    std::uint8_t A8() const { return ToByte(a); }

private:
    // Rounding, not truncating, lets bytes survive a trip through FromBytes even when v * 255
    // falls just under a whole number. Clamping first keeps finite input within 0 to 255 for the
    // cast.
    static std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
    }
};

// Screen rectangle in reference pixels (x right, y down).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // The right and bottom edges are excluded, so a point on the border between two adjoining
    // rectangles belongs to just one. A rectangle with no width or height contains nothing.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};
