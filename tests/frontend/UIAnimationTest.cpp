// The menu's UI animation components: the timings and values of each effect.

#include "RewardFixture.h"

#include "frontend/UIAnimation/AnimationUI.h"
#include "frontend/UIAnimation/FreeLookCam.h"
#include "frontend/UIAnimation/ImageFader.h"
#include "frontend/UIAnimation/PointLightAnimator.h"
#include "frontend/UIAnimation/TweenArrows.h"

#include "platform/core/Transform.h"
#include "platform/input/InputDevices.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/graphics/Image.h"

#include <memory>
#include <vector>

namespace Quorvane::test {
namespace {

using namespace UICustomAnimations;

// Fixture for effects that run over time. A test builds an element, starts the effect by a call or
// by activating its object, then steps time and samples the value. The times add up through a
// test, so changing one step shifts each later check. Most samples have a tolerance because a
// frame seldom lands exactly on a turning point.
class UIAnimationTest : public RewardTest {
protected:
    /// A UI element at anchored position (x, 0).
    engine::RectTransform* Element(float x) {
        // The rectangle is added to a plain object, and scale and rotation are then read from that
        // object's own transform.
        engine::GameObject* go = engine::GameObject::Create("Element");
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({x, 0.0f});
        return rect;
    }
    static float Scale(const engine::RectTransform* rect) {
        return rect->GetGameObject().GetTransform().GetLocalScale().x;
    }
    float Z(const engine::RectTransform* rect) const {
        // Euler angles come back from 0 to 360, so a turn to the other side reads as a large
        // number: 330 becomes -30.
        const float z = rect->GetGameObject().GetTransform().GetLocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

// The two effects read their duration differently. Scaling takes 0.2 s for each way, 0.4 s in all,
// while turning fits both ways into its 1 s and is at its furthest after 0.5 s.
TEST_F(UIAnimationTest, TheScaleAndTurnAnimationsGoThereAndBackThenComplete) {
    ScaleAnimationUI scale;
    engine::RectTransform* pulsed = Element(0.0f);
    int scaled = 0;
    scale.Animate(*pulsed, 0.2f, [&] { ++scaled; });
    RunSeconds(0.2f);
    EXPECT_NEAR(Scale(pulsed), 1.2f, 0.02f);
    RunSeconds(0.2f);
    EXPECT_NEAR(Scale(pulsed), 1.0f, 0.02f);
    // Two spare frames bring the tween past its end, so the scale is exactly 1 and the callback
    // has run once.
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(Scale(pulsed), 1.0f);
    EXPECT_EQ(scaled, 1);

    TurnRotateAnimationUI turn;
    engine::RectTransform* turned = Element(0.0f);
    int completions = 0;
    turn.Animate(*turned, 1.0f, [&] { ++completions; });
    RunSeconds(0.5f);
    EXPECT_NEAR(Z(turned), -30.0f, 1.0f);
    // 0.05 s beyond the full second leaves room for the last frame; the rotation must then be
    // exactly the starting one.
    RunSeconds(0.55f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(turned->GetGameObject().GetTransform().GetLocalRotation(), engine::Quaternion::Identity());
}

TEST_F(UIAnimationTest, ALoopingSlideStartsEachPassLeftOfTheDesignedPlaceAndEndsOnIt) {
    auto slide = std::make_unique<SlideAnimationUI>();
    // The offset to the left: a pass starts at 250 - 100 = 150 and ends on the designed 250.
    slide->_rectPosition = {100.0f, 0.0f};
    engine::RectTransform* rect = Element(250.0f);
    engine::GameObject& go = rect->GetGameObject();
    go.SetActive(false);
    auto* button = go.AddComponent<CustomButtonAnimation>();
    button->animationUI = engine::AssetRef<AnimationUIBase>(slide.get());
    button->duration = 0.5f;
    go.SetActive(true);
    // The element jumps to the start as soon as it is activated, before the wait begins.
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().x, 150.0f);
    RunSeconds(0.95f);
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().x, 150.0f) << "the slide waits 1 s";
    // Now at 1.25 s: the wait of 1 s is over and the move of 0.5 s is half done.
    RunSeconds(0.3f);
    const float midway = rect->GetAnchoredPosition().x;
    EXPECT_GT(midway, 150.0f);
    EXPECT_LT(midway, 250.0f);
    RunSeconds(0.27f);
    EXPECT_NEAR(rect->GetAnchoredPosition().x, 150.0f, 0.01f) << "1.5 s: the pass ended on 250 and the next began";
    // A pass lasts 1 + 0.5 = 1.5 s, so at 3.04 s the third has just begun.
    RunSeconds(1.52f);
    EXPECT_NEAR(rect->GetAnchoredPosition().x, 150.0f, 0.01f) << "and again";
    // At 4.44 s the third pass has moved for 0.44 of its 0.5 s and is close to 250.
    RunSeconds(1.4f);
    EXPECT_GT(rect->GetAnchoredPosition().x, 240.0f);

    button->SetEnabled(false);
    RunSeconds(3.0f);
    EXPECT_NEAR(rect->GetAnchoredPosition().x, 250.0f, 0.01f) << "switched off, the last pass ends and none follows";
}

TEST_F(UIAnimationTest, AClickAnimationPlaysOnEachClickWhileEnabled) {
    ScaleAnimationUI scale;
    engine::RectTransform* rect = Element(0.0f);
    engine::GameObject& go = rect->GetGameObject();
    go.SetActive(false);
    go.AddComponent<engine::Image>();
    auto* uiButton = go.AddComponent<engine::Button>();
    auto* animation = go.AddComponent<CustomButtonAnimation>();
    // The animation lives on the test's stack and is only referenced, so it must outlast the
    // component's use of it.
    animation->animationUI = engine::AssetRef<AnimationUIBase>(&scale);
    animation->isButtonClick = true;
    go.SetActive(true);
    RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(Scale(rect), 1.0f) << "nothing plays before a click";
    // Raises the event itself, so no pointer or hit test is involved.
    uiButton->onClick.Raise();
    RunSeconds(0.2f);
    EXPECT_NEAR(Scale(rect), 1.2f, 0.02f);
    // Lets the way back finish, so the last check starts from a scale of 1.
    RunSeconds(0.3f);
    // Were the click still heard, the scale would be near 1.2 after the 0.2 s below.
    animation->SetEnabled(false);
    uiButton->onClick.Raise();
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(Scale(rect), 1.0f);
}

// With d = 0.5 s the fade goes out until 0.5 s, waits, returns between 0.8 and 1.3 s and starts
// over. The pulse has no such wait and repeats after 1 s, so the two drift apart.
TEST_F(UIAnimationTest, TheImageFaderLoopsItsFadeUntilSwitchedOff) {
    engine::GameObject* go = engine::GameObject::Create("Picture");
    go->SetActive(false);
    auto* image = go->AddComponent<engine::Image>();
    auto* fader = go->AddComponent<ImageFader>();
    fader->imageToFadeAnimate = image;
    fader->animationDuration = 0.5f;
    fader->fadeAnimation = true;
    fader->scaleAnimation = true;
    go->SetActive(true);
    RunSeconds(0.5f);
    EXPECT_NEAR(image->color.a, 0.0f, 0.01f);
    EXPECT_NEAR(go->GetTransform().GetLocalScale().x, 1.2f, 0.01f);
    // Now at 0.75 s, between the two: the fade still waits while the pulse is halfway back.
    RunSeconds(0.25f);
    EXPECT_NEAR(image->color.a, 0.0f, 0.01f) << "the fade back waits d + 0.3 s";
    EXPECT_LT(go->GetTransform().GetLocalScale().x, 1.15f) << "the pulse goes back after d";
    // At 1.3 s the fade is complete, and the second pulse has been growing for 0.3 s.
    RunSeconds(0.55f);
    EXPECT_NEAR(image->color.a, 1.0f, 0.01f) << "back at 2d + 0.3 s";
    EXPECT_GT(go->GetTransform().GetLocalScale().x, 1.1f) << "the second pulse began at 2d";
    RunSeconds(0.3f);
    EXPECT_LT(image->color.a, 0.5f) << "the next pass fades out again";

    go->SetActive(false);
    const float alpha = image->color.a;
    go->SetActive(true);
    // Disabled right after the restart, so the alpha may stay or be lower, but must not rise in
    // the 3 s that follow.
    fader->SetEnabled(false);
    RunSeconds(3.0f);
    EXPECT_LE(image->color.a, alpha) << "killed, the fade back never runs";
}

// Each leg takes the full duration whatever its length: 20 units in the first second, then 40 in
// the next, so x passes 0 at 1.5 s.
TEST_F(UIAnimationTest, ImageSlideMovesLocalXBetweenPlusAndMinusTwenty) {
    engine::GameObject* go = engine::GameObject::Create("Slider");
    go->SetActive(false);
    auto* fader = go->AddComponent<ImageFader>();
    fader->imageToFadeAnimate = go->AddComponent<engine::Image>();
    fader->animationDuration = 1.0f;
    fader->ImageSlider = true;
    go->SetActive(true);
    RunSeconds(0.5f);
    EXPECT_NEAR(go->GetTransform().GetLocalPosition().x, 10.0f, 1.0f) << "linear";
    RunSeconds(0.5f);
    EXPECT_NEAR(go->GetTransform().GetLocalPosition().x, 20.0f, 1.0f);
    RunSeconds(0.5f);
    EXPECT_NEAR(go->GetTransform().GetLocalPosition().x, 0.0f, 1.0f);
    RunSeconds(0.5f);
    EXPECT_NEAR(go->GetTransform().GetLocalPosition().x, -20.0f, 1.0f);
}

TEST_F(UIAnimationTest, HintArrowsLandEachTwiceAsFarOutThenReset) {
    engine::GameObject* start = engine::GameObject::Create("Start");
    start->GetTransform().SetPosition({-50.0f, 0.0f, 0.0f});
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform().SetPosition({100.0f, 5.0f, 0.0f});
    engine::GameObject* go = engine::GameObject::Create("Arrows");
    // Inactive until the row has its arrows, places and timings, because activation launches the
    // first arrow.
    go->SetActive(false);
    auto* row = go->AddComponent<TweenArrows>();
    std::vector<engine::GameObject*> arrows;
    for (int i = 0; i < 4; ++i) {
        arrows.push_back(engine::GameObject::Create("Arrow"));
        row->arrows.emplace_back(arrows.back());
    }
    row->startPosition = &start->GetTransform();
    row->targetPosition = &target->GetTransform();
    row->duration = 0.25f;
    row->Delay = 0.5f;
    row->ArrowsDiff = {0.0f, 10.0f};
    go->SetActive(true);
    EXPECT_TRUE(arrows[0]->GetActiveSelf());
    EXPECT_FALSE(arrows[1]->GetActiveSelf()) << "the next arrow waits Delay";
    RunSeconds(2.1f);
    // The target's y of 5 plus an offset that doubles: 0, then 10, 20 and 40. ArrowsDiff has no x
    // part, so all four land at x = 100.
    const float heights[] = {5.0f, 15.0f, 25.0f, 45.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(arrows[i]->GetActiveSelf());
        EXPECT_NEAR(arrows[i]->GetTransform().GetPosition().x, 100.0f, 0.01f) << i;
        EXPECT_NEAR(arrows[i]->GetTransform().GetPosition().y, heights[i], 0.01f) << i;
    }
    RunSeconds(1.0f);
    for (engine::GameObject* arrow : arrows) {
        EXPECT_FALSE(arrow->GetActiveSelf()) << "1 s after the last arrow the row resets";
        EXPECT_NEAR(arrow->GetTransform().GetPosition().x, -50.0f, 0.01f);
    }
    RunSeconds(0.45f);
    EXPECT_TRUE(arrows[0]->GetActiveSelf()) << "0.4 s later it flies again";

    // Disabling has to end the routine that launches arrows and also the flights already under
    // way; the position is noted at once to catch one that goes on.
    row->SetEnabled(false);
    EXPECT_FALSE(row->ArrowRoutine().IsRunning());
    const engine::Vector3 stopped = arrows[0]->GetTransform().GetPosition();
    RunSeconds(1.0f);
    EXPECT_EQ(arrows[0]->GetTransform().GetPosition(), stopped) << "the flights stop too";
}

// Progress grows by speed times time, and the light takes the curve's value times the maximum.
// After 1 s that is 0.5 of a cycle, hence 0.5 x 4 = 2.
TEST_F(UIAnimationTest, ThePulsingLightFollowsItsCurveAndResumesWhereItStopped) {
    engine::GameObject* go = engine::GameObject::Create("Light");
    go->SetActive(false);
    auto* light = go->AddComponent<engine::Light>();
    auto* pulse = go->AddComponent<PointLightAnimator>();
    pulse->spotLight = light;
    pulse->intensityCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    pulse->maxIntensity = 4.0f;
    pulse->speed = 0.5f; // a cycle of 2 s
    go->SetActive(true);
    RunSeconds(1.0f);
    EXPECT_NEAR(light->intensity, 2.0f, 0.05f);
    EXPECT_NEAR(pulse->CycleProgress(), 0.5f, 0.01f);

    pulse->SetEnabled(false);
    RunSeconds(1.0f);
    EXPECT_NEAR(pulse->CycleProgress(), 0.5f, 0.01f) << "stopped";
    // Started by hand while the component is still disabled. From 0.5, another 0.5 s brings the
    // progress to 0.75 and the light to 3.
    pulse->StartCor();
    RunSeconds(0.5f);
    EXPECT_NEAR(light->intensity, 3.0f, 0.05f) << "resumed from the middle";
    // 0.6 s adds 0.3 and makes 1.05, which wraps to about 0.05, so the light is near 0.2.
    RunSeconds(0.6f);
    EXPECT_LT(light->intensity, 0.5f) << "the cycle starts again from the curve's beginning";
}

TEST_F(UIAnimationTest, TheFreeLookCameraClampsItsPitchAndEasesIntoTheInput) {
    struct Case {
        float pitch;
        float expected;
    };
    // Angles above 180 count as negative before the clamp to 30 either way: 350 is -10 and stays,
    // while 300 is -60 and ends at -30. Pitch is kept in rotation.y and yaw in rotation.x.
    for (const Case c : {Case{350.0f, -10.0f}, Case{60.0f, 30.0f}, Case{300.0f, -30.0f}, Case{10.0f, 10.0f}}) {
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->SetActive(false);
        go->GetTransform().SetLocalEulerAngles({c.pitch, 40.0f, 0.0f});
        auto* cam = go->AddComponent<FreeLookCam>();
        cam->maxVerticalAngleFromHorizon = 30.0f;
        go->SetActive(true);
        EXPECT_NEAR(cam->rotation.y, c.expected, 0.01f) << c.pitch;
        EXPECT_NEAR(cam->rotation.x, 40.0f, 0.01f);
        engine::Object::Destroy(go);
    }

    engine::GameObject* go = engine::GameObject::Create("Camera");
    go->SetActive(false);
    auto* cam = go->AddComponent<FreeLookCam>();
    cam->maxVerticalAngleFromHorizon = 30.0f;
    // A mouse delta of 3 times a sensitivity of 10 asks for a velocity of 30. The acceleration of
    // 60 lets it rise by only 1 in a frame of 1/60 s.
    cam->sensitivity = {10.0f, 10.0f};
    cam->acceleration = {60.0f, 60.0f};
    cam->inputLagPeriod = 0.1f;
    cam->rotationDirections = static_cast<std::int32_t>(RotationDirection::Horizontal);
    go->SetActive(true);
    auto& input = engine.GetService<engine::InputDevices>();
    input.SetMouseDelta({3.0f, 3.0f});
    engine.RunFrames(1);
    EXPECT_NEAR(cam->velocity.x, 1.0f, 0.01f) << "at most acceleration x frame time towards 30";
    EXPECT_FLOAT_EQ(cam->velocity.y, 0.0f) << "vertical turning is off";
    input.SetMouseDelta({0.0f, 0.0f});
    // Three frames are about 0.05 s, within the lag period of 0.1 s, so the velocity goes on
    // rising from 1 to 4.
    engine.RunFrames(3);
    EXPECT_NEAR(cam->velocity.x, 4.0f, 0.01f) << "a short gap keeps the last input";
    // Ten more frames go well past the lag period, and the velocity is eased back down towards
    // zero.
    engine.RunFrames(10);
    EXPECT_LT(cam->velocity.x, 4.0f) << "after the lag period the input is zero";
    EXPECT_GT(cam->rotation.x, 0.0f);
    EXPECT_FLOAT_EQ(cam->ClampVerticalAngle(-45.0f), -30.0f);
}

} // namespace
} // namespace Quorvane::test
