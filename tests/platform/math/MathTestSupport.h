/*
 * The PrintTo overloads sit in namespace engine, beside the types they print, because GoogleTest
 * finds them by argument-dependent lookup. The checks in engine::test return an AssertionResult,
 * so tests wrap them in EXPECT_TRUE or ASSERT_TRUE and a failure carries both the operands and the
 * measured difference. Those messages go through PrintToString, which in turn reaches the PrintTo
 * overloads.
 */
#pragma once
// Printing and tolerance checks for the maths types, so failures show full-precision values.

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>

namespace engine {

// Nine significant digits are enough to tell any two different floats apart, so values that differ
// in their last bit do not print alike.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << std::setprecision(9) << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << std::setprecision(9) << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << std::setprecision(9) << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << std::setprecision(9) << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << std::setprecision(9) << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

} // namespace engine

namespace engine::test {

/// Succeeds when a and b are within tolerance of each other (Euclidean distance).
inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    const float d = Vector3::Distance(a, b);
    // A NaN distance makes this comparison false, so it is reported as a failure.
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b)
                                         << " differ by " << d;
}

/// Succeeds when the rotations differ by at most toleranceDegrees.
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b,
                                               float toleranceDegrees = 0.01f) {
    const float angle = Quaternion::Angle(a, b);
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b)
                                         << " differ by " << angle << " degrees";
}

/// Succeeds when q has unit length.
inline ::testing::AssertionResult IsUnit(const Quaternion& q, float tolerance = 1e-5f) {
    // The dot product of q with itself is its squared length, so the root is taken first and the
    // tolerance applies to the length.
    const float n = std::sqrt(Quaternion::Dot(q, q));
    if (std::abs(n - 1.0f) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(q) << " has length " << n;
}

} // namespace engine::test
