/*
 * Checks how a camera maps between world, viewport and screen, what it can see, and which camera
 * counts as the main one. Expected values are worked out by hand from a 1280 x 720 screen, the
 * field of view or orthographic size, and the camera's rect. The projection tests compare single
 * points with known results, and a parameterized suite then sends points to the screen and back
 * for several lens, rect and target combinations. The remaining tests cover clamping, resizing,
 * frustum planes, the order of enabled cameras, error reports for bad lens values and the layer
 * mask.
 */
#include "RenderFixture.h"

#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/render/material/RenderTexture.h"

#include <cmath>
#include <memory>

namespace engine::test {
namespace {

class CameraTest : public RenderTest {};

// ---------------------------------------------------------------- rays

TEST_F(CameraTest, RayFromTheScreenCentreGoesAlongTheCameraForwardFromTheNearPlane) {
    // The camera is turned about all three axes, so a mistake in the order of rotations or in one
    // axis would bend the ray away from forward.
    Camera* cam = MakeCamera({3.0f, 2.0f, -5.0f}, Quaternion::Euler(20.0f, 35.0f, 10.0f));
    cam->nearClipPlane = 0.5f;
    const Vector3 forward = cam->GetTransform().GetForward();

    const Ray ray = cam->ScreenPointToRay({640.0f, 360.0f, 0.0f});
    EXPECT_TRUE(Near(ray.direction, forward, 1e-4f));
    // The ray begins on the near plane, half a metre in front of the camera, and not at the
    // camera's own position.
    EXPECT_TRUE(Near(ray.origin, Vector3(3.0f, 2.0f, -5.0f) + forward * 0.5f, 1e-4f));

    // An orthographic ray through the centre must agree with the perspective one. Viewport (0.5,
    // 0.5) names the same point as pixel (640, 360).
    cam->orthographic = true;
    const Ray ortho = cam->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    EXPECT_TRUE(Near(ortho.direction, forward, 1e-4f));
    EXPECT_TRUE(Near(ortho.origin, Vector3(3.0f, 2.0f, -5.0f) + forward * 0.5f, 1e-4f));
}

TEST_F(CameraTest, RayThroughAScreenPointPassesThroughTheWorldPointShownThere) {
    Camera* cam = MakeCamera({1.0f, 1.5f, 0.0f}, Quaternion::Euler(-10.0f, 60.0f, 0.0f));
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        // Two opposite corners and one point off the centre are used, because at the centre the
        // perspective and orthographic rays would coincide. The z of 7 is the depth at which
        // ScreenToWorldPoint places the point.
        for (const Vector3 screen :
             {Vector3(0.0f, 0.0f, 7.0f), Vector3(1280.0f, 720.0f, 7.0f), Vector3(100.0f, 650.0f, 7.0f)}) {
            const Ray ray = cam->ScreenPointToRay(screen);
            const Vector3 world = cam->ScreenToWorldPoint(screen);
            // The world point lies on the ray: its offset from the origin is parallel to the direction.
            const Vector3 offset = world - ray.origin;
            // Both vectors have length one, so the cross product's length is the sine of the angle
            // between them and the limit does not depend on the distance.
            EXPECT_LT(Vector3::Cross(offset.Normalized(), ray.direction).Magnitude(), 1e-4f)
                << (ortho ? "ortho " : "perspective ") << screen.ToString();
            // The cross product is also zero for a point behind the origin, so the sign of the dot
            // product is needed to rule that out.
            EXPECT_GT(Vector3::Dot(offset, ray.direction), 0.0f);
        }
    }
}

// ---------------------------------------------------------------- projections against known values

TEST_F(CameraTest, PerspectivePointsLandWhereTheFieldOfViewAndAspectPutThem) {
    Camera* cam = MakeCamera();
    cam->fieldOfView = 90.0f; // at 10 m the view is 20 m high and 20 * 16/9 m wide
    const float aspect = 1280.0f / 720.0f;
    // In the last row the half-width at 20 m is 20 * aspect, so an x of 5 * aspect lies a quarter
    // of the way to the edge: 0.5 + 0.25 / 2 = 0.625. The z of a viewport point stays in metres.
    struct Case {
        Vector3 world;
        Vector3 viewport;
    } cases[] = {
        {{0.0f, 0.0f, 10.0f}, {0.5f, 0.5f, 10.0f}},
        {{0.0f, 10.0f, 10.0f}, {0.5f, 1.0f, 10.0f}},
        {{-10.0f * aspect, -10.0f, 10.0f}, {0.0f, 0.0f, 10.0f}},
        {{5.0f * aspect, 0.0f, 20.0f}, {0.625f, 0.5f, 20.0f}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(cam->WorldToViewportPoint(c.world), c.viewport, 1e-4f)) << c.world.ToString();
    // Screen y grows upwards, so the top edge of the view is pixel row 720 and not 0.
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({0.0f, 10.0f, 10.0f}), {640.0f, 720.0f, 10.0f}, 1e-2f));
}

TEST_F(CameraTest, OrthographicPointsKeepTheirOffsetWhateverTheDistance) {
    Camera* cam = MakeCamera({0.0f, 0.0f, -3.0f});
    cam->orthographic = true;
    cam->orthographicSize = 4.0f; // 8 m high, 8 * 16/9 m wide
    const float aspect = 1280.0f / 720.0f;
    // The half-width is 4 * aspect, so x = 2 * aspect gives 0.75 at either distance, and y = -4 is
    // the bottom edge. Only the depth changes, by the 3 m the camera stands back.
    for (float z : {1.0f, 50.0f})
        EXPECT_TRUE(Near(cam->WorldToViewportPoint({2.0f * aspect, -4.0f, z}), {0.75f, 0.0f, z + 3.0f}, 1e-4f));
}

TEST_F(CameraTest, ZIsTheDistanceAlongTheViewAndNegativeBehind) {
    Camera* cam = MakeCamera({0.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f)); // looking down +X
    // Depth is measured along the view direction only. The straight-line distance to this point
    // would be about 12.4, not 12.
    EXPECT_NEAR(cam->WorldToScreenPoint({12.0f, 3.0f, 1.0f}).z, 12.0f, 1e-4f);
    EXPECT_NEAR(cam->WorldToScreenPoint({-4.0f, 0.0f, 0.0f}).z, -4.0f, 1e-4f);
}

// ---------------------------------------------------------------- round trips

struct RoundTripCase {
    // The name labels failures and, with spaces and hyphens replaced, also becomes the name of the
    // generated test.
    const char* name;
    bool orthographic;
    Rect rect;
    int targetWidth; // 0: the screen
    // The height is read only when the width is above zero.
    int targetHeight;
};

// Deriving from CameraTest keeps the same setup and helpers, while the parameter interface
// supplies one RoundTripCase per generated test.
class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CameraRoundTrip, ScreenAndViewportPointsComeBackToTheWorldPoint) {
    const RoundTripCase& c = GetParam();
    Camera* cam = MakeCamera({-2.0f, 4.0f, 1.0f}, Quaternion::Euler(25.0f, -40.0f, 5.0f));
    cam->orthographic = c.orthographic;
    cam->orthographicSize = 6.0f;
    cam->fieldOfView = 50.0f;
    cam->rect = c.rect;
    if (c.targetWidth > 0) cam->targetTexture = std::make_shared<RenderTexture>(c.targetWidth, c.targetHeight);
    const Transform& t = cam->GetTransform();
    for (const Vector3 local : {Vector3(0.0f, 0.0f, 5.0f), Vector3(1.5f, -2.0f, 12.0f), Vector3(-3.0f, 1.0f, 40.0f)}) {
        // The points are given in the camera's own space, so their local z is the depth that the
        // screen point must report, whatever the camera's rotation.
        const Vector3 world = t.TransformPoint(local);
        const Vector3 screen = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, local.z, 1e-3f);
        EXPECT_TRUE(Near(cam->ScreenToWorldPoint(screen), world, 2e-3f)) << c.name << " " << local.ToString();
        // The viewport pair is checked separately from the screen pair, since a mistake in the
        // pixel size could cancel out on the way there and back.
        EXPECT_TRUE(Near(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world, 2e-3f)) << c.name;
    }
    // The middle of the view is the middle of the rect, in pixels of the target.
    const Vector2 size = c.targetWidth > 0
                             ? Vector2(static_cast<float>(c.targetWidth), static_cast<float>(c.targetHeight))
                             : Vector2(1280.0f, 720.0f);
    const Vector3 centre = cam->WorldToScreenPoint(t.TransformPoint({0.0f, 0.0f, 9.0f}));
    // For the off-centre perspective rect this gives (0.6 + 0.175) * 1280 = 992 and (0.1 + 0.25) *
    // 720 = 252. For the texture it is (256, 64), so using the screen size by mistake would show.
    EXPECT_NEAR(centre.x, (c.rect.x + c.rect.width * 0.5f) * size.x, 1e-2f) << c.name;
    EXPECT_NEAR(centre.y, (c.rect.y + c.rect.height * 0.5f) * size.y, 1e-2f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraRoundTrip,
    ::testing::Values(RoundTripCase{"perspective full screen", false, {0.0f, 0.0f, 1.0f, 1.0f}, 0, 0},
                      RoundTripCase{"orthographic full screen", true, {0.0f, 0.0f, 1.0f, 1.0f}, 0, 0},
                      RoundTripCase{"perspective off-centre rect", false, {0.6f, 0.1f, 0.35f, 0.5f}, 0, 0},
                      RoundTripCase{"orthographic off-centre rect", true, {0.05f, 0.55f, 0.3f, 0.4f}, 0, 0},
                      RoundTripCase{"perspective into a texture", false, {0.25f, 0.25f, 0.5f, 0.5f}, 512, 128}),
    [](const ::testing::TestParamInfo<RoundTripCase>& i) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, and they
        // must be unique within the suite.
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == ' ' || ch == '-') ch = '_';
        return n;
    });

TEST_F(CameraTest, AnOffCentreRectChangesTheAspectAndThePixelRect) {
    Camera* cam = MakeCamera();
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f}; // the right half: 640 x 720
    EXPECT_NEAR(cam->GetAspect(), 640.0f / 720.0f, 1e-5f);
    const Rect r = cam->GetPixelRect();
    EXPECT_FLOAT_EQ(r.x, 640.0f);
    EXPECT_FLOAT_EQ(r.width, 640.0f);
    cam->rect = {0.8f, -0.5f, 0.5f, 1.0f}; // clamped into the target: x 0.8..1, y 0..0.5
    // The rect is cut at the target's edges and not shifted: x from 0.8 to 1.3 ends at 1, leaving
    // 0.2 * 1280 = 256 pixels, and y from -0.5 to 0.5 leaves 0.5 * 720 = 360.
    const Rect clamped = cam->GetPixelRect();
    EXPECT_FLOAT_EQ(clamped.x, 1024.0f);
    EXPECT_FLOAT_EQ(clamped.y, 0.0f);
    EXPECT_FLOAT_EQ(clamped.width, 256.0f);
    EXPECT_FLOAT_EQ(clamped.height, 360.0f);
}

TEST_F(CameraTest, TheScreenServiceSetsThePixelSize) {
    Camera* cam = MakeCamera();
    Screen& screen = engine.GetService<Screen>();
    EXPECT_EQ(screen.GetWidth(), 1280);
    EXPECT_EQ(screen.GetHeight(), 720);
    ASSERT_TRUE(screen.SetResolution(800, 600));
    // The camera was made before the resize, so the centre at 400 shows that it follows the
    // current screen size.
    EXPECT_NEAR(cam->WorldToScreenPoint({0.0f, 0.0f, 3.0f}).x, 400.0f, 1e-3f);
    // A refused size is logged and leaves the previous resolution in place.
    EXPECT_FALSE(screen.SetResolution(0, 600));
    EXPECT_TRUE(log.Contains(LogType::Error, "0 x 600"));
    EXPECT_EQ(screen.GetWidth(), 800);
}

// ---------------------------------------------------------------- frustum

TEST_F(CameraTest, FrustumVisibilityOfBoxes) {
    Camera* cam = MakeCamera({0.0f, 1.0f, 0.0f});
    cam->fieldOfView = 60.0f;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 100.0f;
    // At 10 m a 60 degree view reaches about 5.8 m up and 10.3 m sideways. The box poking in spans
    // 10 to 14, so its centre is outside but its edge is visible. The box across the far plane
    // starts at 99.7, while the one beyond starts at 100.5.
    struct Case {
        const char* name;
        Bounds box;
        bool visible;
    } cases[] = {
        {"straight ahead", Bounds({0.0f, 1.0f, 10.0f}, Vector3::One()), true},
        {"behind", Bounds({0.0f, 1.0f, -10.0f}, Vector3::One()), false},
        {"far off to the right", Bounds({40.0f, 1.0f, 10.0f}, Vector3::One()), false},
        {"poking in from the right", Bounds({12.0f, 1.0f, 10.0f}, Vector3(4.0f, 1.0f, 1.0f)), true},
        {"beyond the far plane", Bounds({0.0f, 1.0f, 101.0f}, Vector3::One()), false},
        {"across the far plane", Bounds({0.0f, 1.0f, 100.2f}, Vector3::One()), true},
        {"around the camera", Bounds({0.0f, 1.0f, 0.0f}, Vector3::One()), true},
        {"above the top", Bounds({0.0f, 12.0f, 10.0f}, Vector3::One()), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cam->IsVisible(c.box), c.visible) << c.name;

    const Frustum f = cam->GetFrustum();
    for (const Plane& p : f.planes) // every plane faces into the volume: a point straight ahead is on the inner side
        EXPECT_GT(p.GetDistanceToPoint({0.0f, 1.0f, 10.0f}), 0.0f);
    // The points lie exactly on the clip distances, so their distance to the plane must be zero.
    // The far plane gets a looser limit because its numbers are larger.
    EXPECT_NEAR(f.planes[Frustum::Near].GetDistanceToPoint({0.0f, 1.0f, 0.3f}), 0.0f, 1e-3f);
    EXPECT_NEAR(f.planes[Frustum::Far].GetDistanceToPoint({0.0f, 1.0f, 100.0f}), 0.0f, 1e-2f);
}

TEST_F(CameraTest, OrthographicFrustumIsABox) {
    // Pitched by 90 degrees, the camera has world +Z as the top of its picture, so the
    // orthographic size limits z and the wider half-extent limits x.
    Camera* cam = MakeCamera({0.0f, 50.0f, 0.0f}, Quaternion::Euler(90.0f, 0.0f, 0.0f)); // a minimap looking down
    cam->orthographic = true;
    cam->orthographicSize = 10.0f;
    EXPECT_TRUE(cam->IsVisible(Bounds({0.0f, 0.0f, 9.0f}, Vector3::One())));
    EXPECT_FALSE(cam->IsVisible(Bounds({0.0f, 0.0f, 12.0f}, Vector3::One()))); // past the top edge (10 m)
    EXPECT_TRUE(cam->IsVisible(Bounds({17.0f, 0.0f, 0.0f}, Vector3::One())));  // inside the 17.8 m half-width
    EXPECT_FALSE(cam->IsVisible(Bounds({0.0f, 60.0f, 0.0f}, Vector3::One()))); // above the camera
}

// ---------------------------------------------------------------- main camera and lens checks

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    // An untagged camera is created first, so being the oldest enabled camera is not enough to
    // become the main one.
    Camera* other = MakeCamera({}, {}, false, "Weapon");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera({}, {}, true, "First");
    Camera* second = MakeCamera({}, {}, true, "Second");
    EXPECT_EQ(Camera::Main(), first);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{other, first, second}));

    // Disabling takes a camera out of the list, and enabling it appends it at the end, so it loses
    // its earlier place.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true); // switched on again: now after `second`
    EXPECT_EQ(Camera::Main(), second);
    // Deactivating the whole object must count just like disabling the component. The untagged
    // camera and `first` are the two left.
    second->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    EXPECT_EQ(Camera::AllCameras().size(), 2u);
}

TEST_F(CameraTest, BadLensValuesAreReportedOnceAndReplaced) {
    Camera* cam = MakeCamera({}, {}, true, "Scope");
    cam->fieldOfView = 0.0f;
    cam->farClipPlane = 0.1f;                       // in front of the near plane
    const Matrix4x4 p = cam->GetProjectionMatrix(); // must not throw
    EXPECT_TRUE(std::isfinite(p.m[0]));
    // The second call meets the same bad values and must stay silent. Both faults share one
    // message, which is why the count below is one and not two or four.
    cam->GetProjectionMatrix();
    const auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Camera 'Scope'"), std::string::npos);
    EXPECT_NE(errors[0].find("fieldOfView 0"), std::string::npos);
    EXPECT_NE(errors[0].find("farClipPlane 0.1"), std::string::npos);

    cam->fieldOfView = 60.0f;
    cam->farClipPlane = 100.0f;
    // A call with good values adds no message, so the total of two at the end comes from the 200
    // degree lens alone.
    cam->GetProjectionMatrix();
    cam->fieldOfView = 200.0f; // a new problem is reported again
    cam->GetProjectionMatrix();
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera* cam = MakeCamera();
    // Each bit stands for one layer, so this camera sees layers 0 and 8 only.
    cam->cullingMask = (1u << 0) | (1u << 8);
    EXPECT_TRUE(cam->SeesLayer(0));
    EXPECT_TRUE(cam->SeesLayer(8));
    EXPECT_FALSE(cam->SeesLayer(9));
    // Layers -1 and 32 have no bit in a 32-bit mask, and shifting by such an amount is undefined
    // in C++, so they must simply count as not seen.
    EXPECT_FALSE(cam->SeesLayer(-1));
    EXPECT_FALSE(cam->SeesLayer(32));
}

} // namespace
} // namespace engine::test
