#include "platform/math/Quaternion.h"

#include "platform/math/detail/FormatFloats.h"

namespace engine {

namespace {

constexpr double kDegToRadD = 3.14159265358979323846 / 180.0;

// Below this cos(pitch) the yaw and roll axes are too close to separate from float input; roll is then folded
// into yaw. About sqrt of the float rounding noise, which balances the error of either decomposition.
constexpr double kGimbalCosPitch = 3e-4;

// An angle in degrees wrapped into [0, 360) as a float (a value that rounds up to 360 becomes 0).
float WrapDegrees(double radians) {
    double degrees = std::fmod(radians / kDegToRadD, 360.0);
    if (degrees < 0.0) degrees += 360.0;
    const auto result = static_cast<float>(degrees);
    return result >= 360.0f ? 0.0f : result;
}

Vector3 AnyPerpendicular(const Vector3& d) {
    const Vector3 helper = Mathf::Abs(d.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(d, helper).Normalized();
}

} // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Expanded product AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward), in double so that
    // large or gimbal-adjacent angles keep their precision.
    const double hx = xDegrees * kDegToRadD * 0.5;
    const double hy = yDegrees * kDegToRadD * 0.5;
    const double hz = zDegrees * kDegToRadD * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    const double half = degrees * kDegToRadD * 0.5;
    const auto s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    const Vector3 right = Vector3::Cross(up, f);
    if (right.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    const Vector3 r = right.Normalized();
    return detail::QuaternionFromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    const float d = Vector3::Dot(a, b);
    if (d < -0.999999f) {
        const Vector3 axis = AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // The half-way trick: (a x b, 1 + a.b) is the wanted rotation scaled by 2cos(theta/2).
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    Quaternion end = b;
    if (d < 0.0f) { // b and -b are the same rotation; -b is on the shorter arc
        end = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) return LerpUnclamped(a, end, t);
    const double theta = std::acos(static_cast<double>(d));
    const double sinTheta = std::sin(theta);
    const auto wa = static_cast<float>(std::sin((1.0 - t) * theta) / sinTheta);
    const auto wb = static_cast<float>(std::sin(t * theta) / sinTheta);
    return Quaternion{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb}
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Quaternion{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                      a.w + (sign * b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Inverse() const {
    const float n = x * x + y * y + z * z + w * w;
    if (n < 1e-30f) return {-x, -y, -z, w};
    return {-x / n, -y / n, -z / n, w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Angle of the relative rotation from atan2 of its vector part and w: exact for small angles, where
    // acos(dot) would lose almost all precision.
    const Quaternion r = a.Normalized().Inverse() * b.Normalized();
    const float vectorLength = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(vectorLength, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-6f) return Identity();
    return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Entries of the rotation matrix R = Ry(yaw) * Rx(pitch) * Rz(roll) that the decomposition needs (Rrc).
    const double r12 = 2.0 * (qy * qz - qw * qx);
    const double r10 = 2.0 * (qx * qy + qw * qz);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double sinPitch = -r12;
    const double cosPitch = std::sqrt(r10 * r10 + r11 * r11);
    const double pitch = std::atan2(sinPitch, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > kGimbalCosPitch) {
        yaw = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy)); // r02, r22
        roll = std::atan2(r10, r11);
    } else {
        // Gimbal lock: only yaw -+ roll is defined. With roll = 0, R's first column is (cos yaw, 0, -sin yaw).
        yaw = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz)); // -r20, r00
    }
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

AngleAxisRotation Quaternion::ToAngleAxis() const {
    Quaternion q = Normalized();
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w}; // the short way round, so the angle stays within 180
    const float vectorLength = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (vectorLength < 1e-7f) return {0.0f, Vector3::Right()};
    return {2.0f * std::atan2(vectorLength, q.w) * Mathf::Rad2Deg, Vector3{q.x, q.y, q.z} / vectorLength};
}

std::string Quaternion::ToString() const {
    return detail::FormatFloats({x, y, z, w});
}

namespace detail {

Quaternion QuaternionFromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // Matrix entries mRC with the basis vectors as columns.
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    // Branch on the largest diagonal term so the square root never sees a small, noisy argument.
    if (trace > 0.0f) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        return Quaternion{(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s}.Normalized();
    }
    if (m00 > m11 && m00 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        return Quaternion{0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s}.Normalized();
    }
    if (m11 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        return Quaternion{(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s}.Normalized();
    }
    const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
    return Quaternion{(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s}.Normalized();
}

} // namespace detail

} // namespace engine
