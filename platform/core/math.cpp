#include "platform/core/math.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

double wrapDegrees(double d) {
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360.0;
    // fmod can hand back 360 for tiny negative inputs after the addition.
    return d >= 360.0 ? 0.0 : d;
}

}  // namespace

Vec3 moveTowards(const Vec3& current, const Vec3& target, double maxDistance) {
    const Vec3 delta = target - current;
    const double dist = delta.length();
    if (dist <= maxDistance || dist < 1e-12) return target;
    return current + delta / dist * maxDistance;
}

double angleBetween(const Vec3& a, const Vec3& b) {
    const double la = a.length(), lb = b.length();
    if (la < 1e-12 || lb < 1e-12) return 0;
    return std::acos(std::clamp(dot(a, b) / (la * lb), -1.0, 1.0)) * kRadToDeg;
}

Quat Quat::axisAngle(const Vec3& axis, double degrees) {
    const Vec3 n = axis.normalized();
    const double half = degrees * kDegToRad * 0.5;
    const double s = std::sin(half);
    return {std::cos(half), n.x * s, n.y * s, n.z * s};
}

Quat Quat::euler(const Vec3& d) {
    return axisAngle(Vec3::up(), d.y) * axisAngle(Vec3::right(), d.x) * axisAngle(Vec3::forward(), d.z);
}

Quat Quat::lookRotation(const Vec3& forwardDir, const Vec3& upDir) {
    Vec3 f = forwardDir.normalized();
    if (f.length() < 0.5) return identity();
    Vec3 r = cross(upDir, f).normalized();
    if (r.length() < 0.5) {
        // Looking straight along `up`: any right vector will do, pick one that is stable.
        r = cross(Vec3::forward(), f).normalized();
        if (r.length() < 0.5) r = Vec3::right();
    }
    const Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f, turned into a quaternion.
    const double m00 = r.x, m01 = u.x, m02 = f.x;
    const double m10 = r.y, m11 = u.y, m12 = f.y;
    const double m20 = r.z, m21 = u.z, m22 = f.z;
    const double trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        const double s = std::sqrt(trace + 1.0) * 2;
        q = {0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        q = {(m21 - m12) / s, 0.25 * s, (m01 + m10) / s, (m02 + m20) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        q = {(m02 - m20) / s, (m01 + m10) / s, 0.25 * s, (m12 + m21) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s};
    }
    return q.normalized();
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): q = Ry * Rx * Rz. Read the pitch from the rotated forward axis, then the others.
    const Vec3 f = forward();
    const Vec3 u = up();
    const double pitch = std::asin(std::clamp(-f.y, -1.0, 1.0));
    double yaw, roll;
    if (std::abs(f.y) < 0.999999) {
        yaw = std::atan2(f.x, f.z);
        const Vec3 r = right();
        roll = std::atan2(r.y, u.y);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        const Vec3 r = right();
        yaw = std::atan2(-r.z, r.x);
        roll = 0;
    }
    return {wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg), wrapDegrees(roll * kRadToDeg)};
}

Quat slerp(const Quat& a, const Quat& bIn, double t) {
    // Between a turn and itself lies that turn, to the last bit: the weighted sum below and its
    // normalising would be off by a rounding, and callers compare poses exactly (what stands still).
    if (a.w == bIn.w && a.x == bIn.x && a.y == bIn.y && a.z == bIn.z) return a;
    t = std::clamp(t, 0.0, 1.0);
    Quat b = bIn;
    double cosom = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.w, -b.x, -b.y, -b.z};
    }
    double s0, s1;
    if (cosom > 0.9995) {
        s0 = 1 - t;
        s1 = t;
    } else {
        const double omega = std::acos(cosom);
        const double sinom = std::sin(omega);
        s0 = std::sin((1 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quat{s0 * a.w + s1 * b.w, s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z}
        .normalized();
}

double angleBetween(const Quat& a, const Quat& b) {
    // atan2 of the relative rotation keeps its precision for tiny angles, where acos of a dot does not.
    const Quat d = a.inverse() * b;
    const double s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0 * std::atan2(s, std::abs(d.w)) * kRadToDeg;
}

}  // namespace engine
