/*
 * Checks Matrix4x4 by reaching each answer a second way: quaternion arithmetic for TRS, products
 * with the inverse for inversion, and hand-picked corners for the projections. Poses() supplies
 * the same poses to the transform, inverse and decomposition tests, so a new row there has to
 * satisfy all three. Whole matrices are compared through NearMatrix where rounding is expected,
 * and points through Near.
 */
#include "MathTestSupport.h"

#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-4f) {
    // Reports the first element out of tolerance. The index follows the column-major storage, so
    // element 13 is row 1, column 3.
    for (int i = 0; i < 16; ++i)
        if (std::abs(a.m[i] - b.m[i]) > tolerance)
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i] << "\n"
                                                 << a.ToString() << "vs\n"
                                                 << b.ToString();
    return ::testing::AssertionSuccess();
}

// The euler angles are in degrees. Scale components may be negative but not zero, because the
// inverse test inverts each pose.
struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The function-local static is built on first use and returned by reference, so it does not depend
// on the initialisation order of other globals and callers loop over it without copying.
const std::vector<Pose>& Poses() {
    static const std::vector<Pose> poses = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},         {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
        {{-4, 0.5f, 9}, {30, -60, 15}, {2, 3, 4}}, {{10, -10, 0}, {-80, 200, 45}, {0.5f, 0.5f, 0.5f}},
        {{0, 1, 0}, {15, 25, 35}, {-2, 1, 1}}, // mirrored
    };
    return poses;
}

TEST(Matrix4x4, TRSScalesThenRotatesThenTranslates) {
    // The components differ in size and sign, so swapped axes or a lost sign change the result.
    const Vector3 v{0.3f, -1.2f, 2.0f};
    for (const Pose& p : Poses()) {
        SCOPED_TRACE(p.position.ToString() + p.euler.ToString() + p.scale.ToString());
        const Quaternion q = Quaternion::Euler(p.euler);
        const Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        const Vector3 expected = p.position + q * Vector3::Scale(p.scale, v);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(v), expected));
        EXPECT_TRUE(Near(m.MultiplyPoint(v), expected));
        EXPECT_TRUE(Near(m.MultiplyVector(v), q * Vector3::Scale(p.scale, v))) << "directions ignore translation";
        // Rotation and translation keep volume, so the determinant is the product of the scales: 2
        // * 3 * 4 = 24 for the third pose and -2 for the mirrored one.
        EXPECT_NEAR(m.Determinant(), p.scale.x * p.scale.y * p.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4, InverseUndoesTransformsAndProjections) {
    for (const Pose& p : Poses()) {
        const Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
        // The inverse is tested on the right and then on the left, through the member and the
        // static form.
        EXPECT_TRUE(NearMatrix(m * m.Inverse(), Matrix4x4::Identity()));
        EXPECT_TRUE(NearMatrix(Matrix4x4::Inverse(m) * m, Matrix4x4::Identity()));
    }
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.1f, 100.0f);
    EXPECT_TRUE(NearMatrix(projection * projection.Inverse(), Matrix4x4::Identity()));
    // A y scale of 0 flattens space onto a plane, so different points land on the same spot and
    // the determinant is exactly 0.
    const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Identity(), {1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero()) << "singular matrices have no inverse";
}

TEST(Matrix4x4, DecomposesIntoPositionRotationAndScale) {
    for (const Pose& p : Poses()) {
        SCOPED_TRACE(p.position.ToString() + p.euler.ToString() + p.scale.ToString());
        const Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
        EXPECT_TRUE(Near(m.GetPosition(), p.position));
        // The mirrored pose has its negative sign on x and must get it back there. The matrix
        // alone cannot tell which axis was mirrored, so a pose mirrored on y could come back split
        // differently, with another rotation to match.
        EXPECT_TRUE(Near(m.GetLossyScale(), p.scale));
        if (p.scale.x > 0) {
            EXPECT_TRUE(SameRotation(m.GetRotation(), Quaternion::Euler(p.euler)));
        }
        // Whatever split is chosen for a mirroring matrix, it must rebuild the same matrix.
        EXPECT_TRUE(NearMatrix(Matrix4x4::TRS(m.GetPosition(), m.GetRotation(), m.GetLossyScale()), m));
    }
}

TEST(Matrix4x4, ColumnMajorLayoutAndAccessors) {
    const Matrix4x4 t = Matrix4x4::TRS({5, 6, 7}, Quaternion::Identity(), Vector3::One());
    EXPECT_EQ(t.m[12], 5.0f); // OpenGL expects the translation in elements 12..14
    EXPECT_EQ(t.m[13], 6.0f);
    EXPECT_EQ(t.m[14], 7.0f);
    // Arguments are row and then column, so (0, 3) reads m[0 + 3 * 4], the same element as m[12].
    EXPECT_EQ(t(0, 3), 5.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(5, 6, 7, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 5));

    Matrix4x4 m = Matrix4x4::Identity();
    m.SetColumn(1, {1, 2, 3, 4});
    // The row is written after the column and overlaps it at (3, 1), which therefore holds 8 from
    // the row and not 4 from the column, while (2, 1) keeps the column's 3.
    m.SetRow(3, {9, 8, 7, 6});
    EXPECT_EQ(m(2, 1), 3.0f);
    EXPECT_EQ(m(3, 1), 8.0f);
    EXPECT_EQ(m.Transpose()(1, 3), 8.0f);
    EXPECT_EQ(m.Transpose().Transpose(), m);
    EXPECT_THROW((void)m.GetColumn(4), std::out_of_range);
    EXPECT_THROW(m.SetRow(-1, {}), std::out_of_range);
    // Column 4 would index m[16], one past the end of the array, so the accessor has to throw
    // before reading.
    EXPECT_THROW((void)m(0, 4), std::out_of_range);
}

TEST(Matrix4x4, PerspectiveMapsViewFrustumToOpenGLClipCube) {
    const float nearPlane = 0.5f;
    const float farPlane = 50.0f;
    const float aspect = 2.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(90, aspect, nearPlane, farPlane);
    // tan(45) = 1: at distance d the frustum reaches y = d and x = aspect * d.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, nearPlane}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, farPlane}), {0, 0, 1}));
    // At distance 10 the top right edge is (20, 10): x becomes 20 / 2 = 10, and dividing by w = 10
    // gives 1. The expected z comes from a point on the axis at the same distance, since depth
    // does not depend on x or y.
    EXPECT_TRUE(Near(p.MultiplyPoint({aspect * 10, 10, 10}), {1, 1, p.MultiplyPoint({0, 0, 10}).z}));
    const Vector3 corner = p.MultiplyPoint({-aspect * 3, -3, 3});
    EXPECT_NEAR(corner.x, -1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-5f);
    EXPECT_GT((p * Vector4(0, 0, 5, 1)).w, 0.0f) << "points in front of the camera have positive clip w";
    EXPECT_LT(p.MultiplyPoint({0, 0, 2}).z, p.MultiplyPoint({0, 0, 3}).z) << "depth grows with distance";
}

TEST(Matrix4x4, ProjectionArgumentsAreValidated) {
    struct Case {
        float fov, aspect, nearPlane, farPlane;
        std::string field;
    };
    // Each row breaks one rule: the field of view lies strictly between 0 and 180, aspect and
    // nearPlane are positive, and farPlane is greater than nearPlane.
    const std::vector<Case> cases = {
        {0, 1, 0.1f, 10, "fieldOfView"}, {180, 1, 0.1f, 10, "fieldOfView"}, {60, 0, 0.1f, 10, "aspect"},
        {60, 1, 0, 10, "nearPlane"},     {60, 1, 10, 10, "farPlane"},
    };
    for (const auto& c : cases) {
        try {
            (void)Matrix4x4::Perspective(c.fov, c.aspect, c.nearPlane, c.farPlane);
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // GoogleTest reports it as a failure.
            ADD_FAILURE() << "accepted bad " << c.field;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    // Equal left and right give a box of zero width, which the scaling would have to divide by.
    EXPECT_THROW((void)Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), std::invalid_argument);
}

TEST(Matrix4x4, OrthoMapsBoxCornersToTheClipCube) {
    // The arguments are left, right, bottom, top, near and far. The box centre is (-1, 1, 6), so x
    // = 2 maps to (2 + 1) / 3 = 1 and the centre maps to the origin.
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 2, -1, 3, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -1, 1}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({2, 3, 11}), {1, 1, 1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({-1, 1, 6}), {0, 0, 0}));
}

TEST(Matrix4x4, LookAtIsTheInverseCameraPose) {
    const Vector3 eye{3, 4, -5};
    const Vector3 target{-1, 0, 2};
    const Matrix4x4 view = Matrix4x4::LookAt(eye, target);
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(eye), Vector3::Zero()));
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(target), {0, 0, Vector3::Distance(eye, target)}))
        << "the target lies straight ahead on +Z";
    EXPECT_GT(view.MultiplyPoint3x4(eye + Vector3::Up()).y, 0.0f) << "world up stays up on screen";
    // Builds the camera's own pose from the same eye and target. The view matrix takes world space
    // to camera space, so multiplying the two must cancel out.
    const Matrix4x4 camera = Matrix4x4::TRS(eye, Quaternion::LookRotation(target - eye), Vector3::One());
    EXPECT_TRUE(NearMatrix(view * camera, Matrix4x4::Identity()));
}

} // namespace
} // namespace engine
