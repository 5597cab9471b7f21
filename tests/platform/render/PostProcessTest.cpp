/*
 * Checks how post-process volumes combine into the settings that a camera ends up with. Tests
 * create volumes, fill in their profiles and call PostProcessStack::Resolve directly, without
 * running a frame. A table covers priority, weight, clamping and switched-off volumes, and the
 * tests after it cover live profile changes and volumes limited to a box.
 */
#include "RenderFixture.h"

#include "platform/render/post/PostProcessStack.h"
#include "platform/render/post/PostProcessVolume.h"

#include <vector>

namespace engine::test {
namespace {

// The trailing defaults describe a switched-on volume with neutral saturation, so a table row
// spells out only what it changes.
struct VolumeSetup {
    float priority;
    float weight;
    bool grayscale;
    float saturation = 1.0f;
    bool effectEnabled = true;
    bool componentEnabled = true;
};

struct ResolveCase {
    const char* name;
    std::vector<VolumeSetup> volumes; // switched on in this order
    float saturation;
    bool grayscale;
};

class PostProcessResolve : public RenderTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(PostProcessResolve, VolumesBlendInPriorityOrderByWeight) {
    Camera* cam = MakeCamera();
    for (const VolumeSetup& v : GetParam().volumes) {
        auto* vol = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
        vol->priority = v.priority;
        vol->weight = v.weight;
        vol->profile.colorCurves.grayscale = v.grayscale;
        vol->profile.colorCurves.saturation = v.saturation;
        vol->profile.colorCurves.enabled = v.effectEnabled;
        vol->SetEnabled(v.componentEnabled);
    }
    const PostProcessSettings s = PostProcessStack::Resolve(*cam);
    EXPECT_NEAR(s.saturation, GetParam().saturation, 1e-5f);
    EXPECT_EQ(s.grayscale, GetParam().grayscale);
}

// Volumes apply from low to high priority, each blending the result so far towards its own value
// by its weight, and grayscale counts as saturation 0. PartialOverPartial goes from 1 to 0.4 at
// full weight, then halfway to 0, giving 0.2. The grayscale flag comes out set at full weight but
// not at 0.5. In the clamped row, weight 3 acts as 1 and saturation 5 as 2.
INSTANTIATE_TEST_SUITE_P(
    Volumes, PostProcessResolve,
    ::testing::Values(
        ResolveCase{"NoVolumes", {}, 1.0f, false},
        ResolveCase{"DeathVolumeOverTheLevelsOwn", {{0.0f, 1.0f, false}, {10.0f, 1.0f, true}}, 0.0f, true},
        ResolveCase{"DeathVolumeFadingIn", {{0.0f, 1.0f, false}, {10.0f, 0.5f, true}}, 0.5f, false},
        ResolveCase{"HigherPriorityWinsWhateverTheOrder", {{10.0f, 1.0f, false}, {-5.0f, 1.0f, true}}, 1.0f, false},
        ResolveCase{"EqualPrioritiesInSwitchOnOrder", {{0.0f, 1.0f, true}, {0.0f, 1.0f, false, 2.0f}}, 2.0f, false},
        ResolveCase{"PartialOverPartial", {{0.0f, 1.0f, false, 0.4f}, {3.0f, 0.5f, true}}, 0.2f, false},
        ResolveCase{"EffectSwitchedOff", {{0.0f, 1.0f, true, 1.0f, false}}, 1.0f, false},
        ResolveCase{"VolumeSwitchedOff", {{0.0f, 1.0f, true, 1.0f, true, false}}, 1.0f, false},
        ResolveCase{"WeightAndSaturationClamped", {{0.0f, 3.0f, false, 5.0f}}, 2.0f, false}),
    [](const auto& i) { return std::string(i.param.name); });

class PostProcessTest : public RenderTest {};

TEST_F(PostProcessTest, TurningGrayscaleOnAtDeathReachesTheResolvedSettings) {
    Camera* cam = MakeCamera();
    auto* vol = GameObject::Create("Global")->AddComponent<PostProcessVolume>();
    EXPECT_FALSE(PostProcessStack::Resolve(*cam).grayscale);
    // The profile is changed in place with no further call on the volume, so Resolve has to read
    // its current values each time.
    vol->profile.colorCurves.grayscale = true; // the player died
    EXPECT_TRUE(PostProcessStack::Resolve(*cam).grayscale);
    EXPECT_FLOAT_EQ(PostProcessStack::Resolve(*cam).saturation, 0.0f);
}

TEST_F(PostProcessTest, LocalVolumesApplyInsideTheirBoxAndFadeOverTheBlendDistance) {
    Camera* cam = MakeCamera();
    auto* vol = GameObject::Create("Gas")->AddComponent<PostProcessVolume>();
    vol->isGlobal = false;
    vol->size = {2.0f, 2.0f, 2.0f};
    vol->blendDistance = 4.0f;
    vol->profile.colorCurves.grayscale = true;
    vol->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    // The transform's scale stretches the box, 2 * 2 = 4 wide on x, but not the blend distance,
    // which stays 4 world units.
    vol->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f}); // the box spans x 8..12
    // Outside the box the weight falls with the distance to the nearest face. At x 6 the camera is
    // 2 away from the face at 8, so the weight is 1 - 2/4 = 0.5. At x 5 it is 0.25, leaving
    // saturation 0.75, and at x 3 the distance of 5 is past the blend range.
    struct Case {
        float cameraX;
        float saturation;
    } cases[] = {{10.0f, 0.0f}, {8.5f, 0.0f}, {6.0f, 0.5f}, {5.0f, 0.75f}, {3.0f, 1.0f}, {-20.0f, 1.0f}};
    for (const Case& c : cases) {
        cam->GetTransform().SetPosition({c.cameraX, 0.0f, 0.0f});
        EXPECT_NEAR(PostProcessStack::Resolve(*cam).saturation, c.saturation, 1e-5f) << "camera at x " << c.cameraX;
    }
}

} // namespace
} // namespace engine::test
