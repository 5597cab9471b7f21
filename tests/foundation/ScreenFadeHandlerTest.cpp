/*
 * Checks a full-screen colour fade from the objects it builds to the callback it ends with. A fade
 * takes its first step inside the call that starts it, using the last frame's time, so the tests
 * step the engine first to fix that time. Later frames advance it, and the end is reported one
 * step after the last blend. The fixture records the callbacks in a shared event list, which tells
 * a finished fade from one that was replaced or stopped.
 */
#include "foundation/UI/ScreenFadeHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/AnimationCurve.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "tests/platform/core/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using VeloranFPSRuntime::UIModules::ScreenFadeHandler;

class ScreenFadeHandlerTest : public engine::test::EngineTest {
protected:
    ScreenFadeHandlerTest() {
        fade = ScreenFadeHandler::Create();
        fade->OnFadeInCallback.Add([this] { events.push_back("in"); });
        fade->OnFadeOutCallback.Add([this] { events.push_back("out"); });
    }
    float Alpha() const { return fade->GetImage()->color.a; }

    // The curve returns its input, so the blend factor equals the progress and the expected alphas
    // can be worked out by hand.
    const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
    ScreenFadeHandler* fade = nullptr;
    std::vector<const char*> events;
};

TEST_F(ScreenFadeHandlerTest, CreateBuildsAnOverlayCanvasWithAStretchedTransparentImage) {
    engine::GameObject* root = engine::GameObject::Find("Screen Fade Depth Canvas");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetTransform().GetParent(), nullptr);
    auto* canvas = root->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetRenderMode(), engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder, 9999);
    auto* scaler = root->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->GetScaleFactor(), 1.0f);

    engine::GameObject& imageObject = fade->GetGameObject();
    EXPECT_EQ(imageObject.GetName(), "Image");
    EXPECT_EQ(imageObject.GetTransform().GetParent(), &root->GetTransform());
    auto* rect = imageObject.GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetAnchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->GetAnchorMax(), engine::Vector2(1, 1));
    // With anchors at opposite corners, a size delta of zero makes the image exactly as large as
    // its parent, at whatever size the canvas has.
    EXPECT_EQ(rect->GetSizeDelta(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->GetAnchoredPosition(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->GetPivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect->GetSize(), canvas->GetSize()); // it covers the whole canvas
    auto* image = imageObject.GetComponent<engine::Image>();
    ASSERT_EQ(fade->GetImage(), image);
    EXPECT_TRUE(image->GetSprite().IsNone());
    EXPECT_EQ(image->color, engine::Color::Clear());
    // The image covers everything, so as a raycast target it would catch the pointer input meant
    // for the interface below it.
    EXPECT_FALSE(image->raycastTarget);
}

TEST_F(ScreenFadeHandlerTest, EachStepBlendsFromTheCurrentColourByTheCurve) {
    engine.Step(0.25f); // the first step, inside FadeIn, advances by the last frame's time
    fade->FadeIn(1.0f, linear, engine::Color::Black());
    std::vector<float> alphas{Alpha()};
    for (int i = 0; i < 3; ++i) {
        engine.Step(0.25f);
        alphas.push_back(Alpha());
    }
    ASSERT_EQ(alphas.size(), 4u);
    EXPECT_NEAR(alphas[0], 0.25f, 1e-5f);
    EXPECT_NEAR(alphas[1], 0.625f, 1e-5f);   // 0.25 + 0.75 * 0.5
    EXPECT_NEAR(alphas[2], 0.90625f, 1e-5f); // 0.625 + 0.375 * 0.75
    // Progress is now 1, so the blend lands on the target: 0.90625 + 0.09375 * 1 = 1.
    EXPECT_NEAR(alphas[3], 1.0f, 1e-5f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(fade->IsFading());
    // The colour arrived in the step before, yet the callback and the end of IsFading come only
    // with this one.
    engine.Step(0.25f);
    EXPECT_EQ(events, (std::vector<const char*>{"in"}));
    EXPECT_FALSE(fade->IsFading());
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Fade Out"));
}

TEST_F(ScreenFadeHandlerTest, ADurationOfZeroRunsAtTheInstantSpeed) {
    EXPECT_EQ(ScreenFadeHandler::kInstantSpeed, 999.99994f);
    // A 1.1 ms frame finishes the fade in its first step.
    engine.Step(0.0011f);
    // 0.0011 s times a speed of about 1000 is 1.1, past the end, so the first step already reaches
    // full alpha.
    fade->FadeIn(0.0f, linear, engine::Color::Black());
    EXPECT_EQ(Alpha(), 1.0f);
    engine.Step(0.0011f);
    EXPECT_EQ(events, (std::vector<const char*>{"in"}));

    // Half a millisecond is half way: the speed is near 1000 per second, not unbounded.
    events.clear();
    // A blend starts from the current colour, so the black left by the first fade has to be
    // cleared before half way can be measured.
    fade->GetImage()->color = engine::Color::Clear();
    engine.Step(0.0005f);
    // A negative duration is treated like zero.
    fade->FadeIn(-1.0f, linear, engine::Color::Black());
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    engine.Step(0.0005f);
    EXPECT_TRUE(events.empty()) << "two half-millisecond steps bring the fade only to just below its end";
    // Two steps add up to 0.001 * 999.99994 = 0.99999994, just under 1, so one more blend is
    // needed before the fade can end.
    engine.RunFrames(3);
    EXPECT_EQ(events, (std::vector<const char*>{"in"}));
}

TEST_F(ScreenFadeHandlerTest, EndingTransparentLogsFadeOutAndRaisesTheFadeOutCallback) {
    fade->GetImage()->color = engine::Color::Black();
    // Sets the frame time for the first step: 0.02 * 1000 = 20 is far past the end, so the fade
    // finishes at once.
    engine.Step(0.02f);
    fade->FadeOut(0.0f, linear);
    engine.RunFrames(2);
    EXPECT_EQ(events, (std::vector<const char*>{"out"}));
    EXPECT_EQ(log.Messages(engine::LogType::Log), std::vector<std::string>{"Fade Out"});

    // Nearly transparent counts as transparent (the engine's approximate colour comparison).
    events.clear();
    // The colour at the end picks the callback, not the method called: this FadeIn ends
    // transparent and so reports a fade out.
    fade->FadeIn(0.0f, linear, engine::Color(0, 0, 0, 1e-6f));
    engine.RunFrames(2);
    EXPECT_EQ(events, (std::vector<const char*>{"out"}));
}

TEST_F(ScreenFadeHandlerTest, ANewFadeReplacesTheRunningOne) {
    engine.Step(0.1f);
    fade->FadeIn(1.0f, linear, engine::Color::Red());
    // Starts while the red fade is still running. The replaced fade must raise nothing, so a
    // single event is expected after both durations would have passed.
    fade->FadeOut(0.5f, linear);
    engine.RunFrames(60);
    EXPECT_EQ(events, (std::vector<const char*>{"out"}));
    EXPECT_EQ(fade->GetImage()->color, engine::Color::Clear());
}

TEST_F(ScreenFadeHandlerTest, DeactivatingTheObjectEndsTheFade) {
    engine.Step(0.1f);
    fade->FadeIn(1.0f, linear, engine::Color::Black());
    // Switching the object off stops the fade without a callback, and switching it on again does
    // not resume it: 120 frames would cover the one-second fade.
    fade->GetGameObject().SetActive(false);
    EXPECT_FALSE(fade->IsFading());
    fade->GetGameObject().SetActive(true);
    engine.RunFrames(120);
    EXPECT_TRUE(events.empty());
    // The handle is free again: a new fade runs to its end.
    fade->FadeIn(0.0f, linear, engine::Color::Black());
    engine.RunFrames(2);
    EXPECT_EQ(events, (std::vector<const char*>{"in"}));
}

TEST_F(ScreenFadeHandlerTest, WithoutAnImageItWarnsAndFadesNothing) {
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<ScreenFadeHandler>();
    // The warning comes when the component is added to an active object, before any fade is asked
    // for.
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "ScreenFadeHandler on 'Bare'"));
    bare->FadeIn(0.0f, linear, engine::Color::Black());
    engine.RunFrames(3);
    EXPECT_EQ(bare->GetImage(), nullptr);

    // One that never woke (its object was never active) ignores fades.
    auto* sleeping = engine::GameObject::Create("Sleeping");
    // The object is switched off before the component is added; the other way round the handler
    // would wake at once.
    sleeping->SetActive(false);
    auto* handler = sleeping->AddComponent<ScreenFadeHandler>();
    handler->FadeIn(0.0f, linear, engine::Color::Black());
    EXPECT_FALSE(handler->IsFading());
}

} // namespace
