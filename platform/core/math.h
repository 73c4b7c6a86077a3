#pragma once

// Vectors and rotations of the scene graph. Axes: +Y up, +Z forward, +X right; rotations in degrees at
// the interface (Euler angles, yaw) and unit quaternions inside. Euler angles apply Z, then X, then Y,
// so a yaw of 90 degrees turns forward (+Z) to +X and a positive pitch tips the nose down.

#include <cmath>

namespace engine {

struct Vec3 {
    double x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(double s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;

    double length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        const double len = length();
        return len > 1e-12 ? *this / len : Vec3{};
    }

    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
};

constexpr double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double distance(const Vec3& a, const Vec3& b) {
    return (a - b).length();
}

// Moves from `current` toward `target` by at most `maxDistance`, never past it.
Vec3 moveTowards(const Vec3& current, const Vec3& target, double maxDistance);

// The unsigned angle between two directions, in degrees (0 when either is zero).
double angleBetween(const Vec3& a, const Vec3& b);

struct Quat {
    double w = 1, x = 0, y = 0, z = 0;

    static constexpr Quat identity() { return {}; }
    static Quat axisAngle(const Vec3& axis, double degrees);
    // Euler angles in degrees, applied Z, then X, then Y.
    static Quat euler(const Vec3& degrees);
    static Quat euler(double x, double y, double z) { return euler(Vec3{x, y, z}); }
    // The rotation whose forward (+Z) is `forward` and whose up leans toward `up`.
    static Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3::up());

    // In the header: the scene graph and physics sync call these many times a frame.
    Quat operator*(const Quat& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
    Vec3 operator*(const Vec3& v) const {  // rotates v
        const Vec3 qv{x, y, z};
        const Vec3 t = cross(qv, v) * 2.0;
        return v + t * w + cross(qv, t);
    }
    Quat inverse() const { return {w, -x, -y, -z}; }
    Quat normalized() const {
        const double n = std::sqrt(w * w + x * x + y * y + z * z);
        return n > 1e-12 ? Quat{w / n, x / n, y / n, z / n} : identity();
    }
    // Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const;

    // *this * Vec3::forward(), without its multiplications by 0 and 1 (the same figures, a zero's
    // sign aside): the trucks and the camera ask for it every step.
    Vec3 forward() const {
        const double tx = 2.0 * y, ty = -2.0 * x;
        return {tx * w - z * ty, ty * w + z * tx, 1.0 + (x * ty - y * tx)};
    }
    Vec3 up() const { return *this * Vec3::up(); }
    Vec3 right() const { return *this * Vec3::right(); }
};

// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, double t);
// The angle in degrees of the rotation that takes a to b.
double angleBetween(const Quat& a, const Quat& b);

}  // namespace engine
