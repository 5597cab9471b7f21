// The UI presentation effects: canvas camera binding, placement by side, resizing, visibility by event, button
// hover scaling and sounds, number-coloured text, the text pulse and billboarding.

#include "HudTestSupport.h"

#include "weapons/Hud/Effects/ButtonResize.h"
#include "weapons/Hud/Effects/ButtonSFX.h"
#include "weapons/Hud/Effects/CanvasCameraInitializer.h"
#include "weapons/Hud/Effects/RectTransformPlacer.h"
#include "weapons/Hud/Effects/RectTransformResizer.h"
#include "weapons/Hud/Effects/TextNumberColor.h"
#include "weapons/Hud/Effects/TextShake.h"
#include "weapons/Hud/Effects/UIBillboardEffect.h"
#include "weapons/Hud/Effects/UIElementVisibility.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace weapons_test {
namespace {

namespace UI = VeloranFPSRuntime::UIModules;

// Exercises small UI effects one at a time on elements under a shared canvas. Element() hands back
// an inactive object, the test adds and sets up the effect, and activation then lets it start with
// those settings. Effects that run over time are followed frame by frame, with FramesWhile()
// returning how many frames they took; others are triggered directly through pointer handlers or
// bound events and read at once.
class UIEffectsTest : public HudTest {
protected:
    /// A UI element of `size` at `position` under a canvas, inactive so its effect can be set up first.
    engine::GameObject* Element(engine::Vector2 position = {}, engine::Vector2 size = {40.0f, 20.0f}) {
        // Created on first use and kept, so later elements become siblings; the button test relies
        // on those sibling positions.
        if (!canvas) {
            engine::GameObject* c = engine::GameObject::Create("Canvas");
            c->AddComponent<engine::RectTransform>();
            canvas = c->AddComponent<engine::Canvas>();
        }
        engine::GameObject* go = engine::GameObject::Create("Element");
        auto* rt = go->AddComponent<engine::RectTransform>();
        go->GetTransform().SetParent(&canvas->GetTransform(), false);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        go->SetActive(false);
        return go;
    }
    /// Frames until `busy` turns false (at most `limit`).
    template <class F> int FramesWhile(F busy, int limit = 500) {
        int frames = 0;
        // The limit keeps an effect that never finishes from hanging the run; the caller then gets
        // the limit back as its count.
        while (busy() && frames < limit) {
            engine.RunFrames(1);
            ++frames;
        }
        return frames;
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(UIEffectsTest, APlacerSlidesByItsSizeAndOffsetTowardTheSideItsReferenceFacingGives) {
    using Side = UI::RectTransformPlacer::Side;
    struct Case {
        Side side;
        bool flipped; // the reference turned upside down (about z)
        engine::Vector2 target;
    };
    // Each distance is the element's size, 40 by 20, plus an offset of 0.1. Turning the reference
    // by 180 degrees about z negates it, so a flipped Top has the target of an upright Bottom.
    const Case cases[] = {
        {Side::Left, false, {40.1f, 0.0f}},    {Side::Right, false, {-40.1f, 0.0f}}, {Side::Top, false, {0.0f, 20.1f}},
        {Side::Bottom, false, {0.0f, -20.1f}}, {Side::Top, true, {0.0f, -20.1f}},    {Side::Left, true, {-40.1f, 0.0f}},
    };
    engine::GameObject* reference = engine::GameObject::Create("Reference");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.side)) + (c.flipped ? " flipped" : ""));
        reference->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, c.flipped ? 180.0f : 0.0f));
        // A fresh element for each case, so the slide starts from position zero and the 15 % check
        // holds: for Left, 0.15 x 40.1 = 6.015.
        engine::GameObject* go = Element();
        auto* placer = go->AddComponent<UI::RectTransformPlacer>();
        placer->side = c.side;
        placer->relativeObject = &reference->GetTransform();
        go->SetActive(true);
        const engine::Vector2 target = placer->Target();
        EXPECT_NEAR(target.x, c.target.x, 1e-4f);
        EXPECT_NEAR(target.y, c.target.y, 1e-4f);
        engine.RunFrames(1); // 7.5 x 0.02: 15 % of the way
        const engine::Vector2 at = go->GetComponent<engine::RectTransform>()->GetAnchoredPosition();
        EXPECT_NEAR(at.x, 0.15f * c.target.x, 1e-4f);
        EXPECT_NEAR(at.y, 0.15f * c.target.y, 1e-4f);
    }
}

TEST_F(UIEffectsTest, AResizerWalksItsScaleAlongTheCurveAndAZeroDurationTakesOneStep) {
    engine::GameObject* go = Element();
    auto* resizer = go->AddComponent<UI::RectTransformResizer>();
    resizer->size = {2.0f, 3.0f};
    go->SetActive(true);
    engine.RunFrames(1);
    const auto linear = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The first step is taken inside this call, so the scale is read without running a frame. The
    // width goes from 1 to 2 and a frame is a tenth of the 0.2 s, hence 1.1.
    resizer->ToOriginalSize(0.2f, linear);
    // The first step (t = 0.1) inside the start moves a tenth of the way.
    EXPECT_NEAR(go->GetTransform().GetLocalScale().x, 1.1f, 1e-4f);
    FramesWhile([&] { return resizer->IsResizing(); });
    EXPECT_NEAR(go->GetTransform().GetLocalScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(go->GetTransform().GetLocalScale().y, 3.0f, 1e-4f);
    // With no duration the scale reaches zero within the call, yet the resizer still counts as
    // busy until one more frame has run.
    resizer->ToZeroSize(0.0f, linear);
    EXPECT_NEAR(go->GetTransform().GetLocalScale().x, 0.0f, 1e-6f);
    EXPECT_EQ(FramesWhile([&] { return resizer->IsResizing(); }), 1);
}

TEST_F(UIEffectsTest, BoundEventsResizeAndShowOrHideElements) {
    auto* source = engine::GameObject::Create("Source")->AddComponent<ShotSource>();
    engine::GameObject* go = Element();
    auto* resizer = go->AddComponent<UI::RectTransformResizer>();
    resizer->hideCallback.target = source;
    // The event is found by its name on the target. Both bindings are filled in while the elements
    // are inactive, so they are in place when the effects start.
    resizer->hideCallback.eventName = "OnFireCallback";
    // The first argument is the duration: zero makes the raise below take effect at once, with no
    // frame run before the check.
    resizer->hideCallback.arg1 = 0.0f;
    resizer->hideCallback.arg2 = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::GameObject* panel = Element();
    auto* visibility = panel->AddComponent<UI::UIElementVisibility>();
    visibility->disableCallback.target = source;
    visibility->disableCallback.eventName = "OnFireCallback";
    go->SetActive(true);
    panel->SetActive(true);
    source->OnFireCallback.Raise();
    EXPECT_FLOAT_EQ(go->GetTransform().GetLocalScale().x, 0.0f);
    EXPECT_FALSE(panel->GetActiveSelf());
}

TEST_F(UIEffectsTest, HoveringAButtonScalesItFlatAndBringsItForwardWithinItsLimit) {
    engine::GameObject* first = Element();
    first->SetActive(true);
    engine::GameObject* go = Element();
    Element()->SetActive(true);
    // With these the canvas holds four elements, indices 0 to 3, and the button sits at 1. There
    // is then room for it to move beyond its limit of 2 if the limit were ignored.
    Element()->SetActive(true);
    go->AddComponent<engine::Button>();
    auto* resize = go->AddComponent<UI::ButtonResize>();
    resize->ratio = 1.5f;
    resize->duration = 0.1f;
    resize->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    resize->autoBringToFront = true;
    resize->maxLayerPosition = 2;
    go->SetActive(true);
    EXPECT_EQ(resize->originalSiblingIndex, 1);

    resize->OnPointerEnter({});
    EXPECT_EQ(go->GetTransform().GetSiblingIndex(), 2); // last would be 3: held at the limit
    FramesWhile([&] { return resize->IsScaling(); });
    EXPECT_NEAR(go->GetTransform().GetLocalScale().x, 1.5f, 1e-4f);
    // The curve drives x and y alone; z ends at 0 both on the way in and on the way out.
    EXPECT_FLOAT_EQ(go->GetTransform().GetLocalScale().z, 0.0f);
    resize->OnPointerExit({});
    // Leaving restores the sibling index recorded at activation straight away, while the scale
    // still needs frames to come back.
    EXPECT_EQ(go->GetTransform().GetSiblingIndex(), 1);
    FramesWhile([&] { return resize->IsScaling(); });
    EXPECT_NEAR(go->GetTransform().GetLocalScale().y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(go->GetTransform().GetLocalScale().z, 0.0f);

    // A button that cannot be used ignores the pointer, so no scaling may begin.
    go->GetComponent<engine::Button>()->interactable = false;
    resize->OnPointerEnter({});
    EXPECT_FALSE(resize->IsScaling());
}

TEST_F(UIEffectsTest, ButtonSoundsPlayOnEnterWhileInteractableAndOnEveryPress) {
    engine::GameObject* go = Element();
    auto* button = go->AddComponent<engine::Button>();
    auto* source = go->AddComponent<engine::AudioSource>();
    auto* sfx = go->AddComponent<UI::ButtonSFX>();
    sfx->audioSource = source;
    // 4410 samples at 44100 Hz last 0.1 s, and no frame runs in this test, so both voices are
    // still listed when the names are read.
    sfx->onEnterSound = engine::AudioClip::Create("enter", 4410, 1, 44100);
    sfx->onClickSound = engine::AudioClip::Create("click", 4410, 1, 44100);
    go->SetActive(true);
    // Reads the names from the audio system's current voices, in the order they started, so the
    // check covers what plays and not just which method was called.
    const auto clips = [&] {
        std::vector<std::string> names;
        for (const auto& v : engine.GetService<engine::AudioSystem>().Voices())
            names.push_back(v.clip->name);
        return names;
    };
    sfx->OnPointerEnter({});
    sfx->OnPointerDown({});
    EXPECT_EQ(clips(), (std::vector<std::string>{"enter", "click"}));
    button->interactable = false;
    sfx->OnPointerEnter({});
    // Still two: entering a button that is not interactable adds no third voice.
    EXPECT_EQ(clips().size(), 2u);
}

TEST_F(UIEffectsTest, ANumberColoursItsTextBetweenTheEndsAndOtherTextKeepsItsColour) {
    engine::GameObject* go = Element();
    auto* text = go->AddComponent<engine::Text>();
    auto* colour = go->AddComponent<UI::TextNumberColor>();
    colour->minNumber = 0.0f;
    colour->maxNumber = 100.0f;
    go->SetActive(true);
    struct Case {
        const char* text;
        engine::Color shown;
    };
    const engine::Color blue = engine::Color::Blue();
    // Red is the low end and white the high end, so 50 of 100 gives (1, 0.5, 0.5). Numbers outside
    // the range take the nearer end, surrounding spaces are accepted, and text that is not wholly
    // a number leaves the colour alone.
    const Case cases[] = {
        {"0", engine::Color::Red()},
        {"100", engine::Color::White()},
        {"250", engine::Color::White()},
        {"-5", engine::Color::Red()},
        {" 50 ", {1.0f, 0.5f, 0.5f, 1.0f}},
        {"abc", blue},
        {"12 rounds", blue},
        {"", blue},
    };
    for (const Case& c : cases) {
        // Reset for each case, as blue is neither end colour nor a mix of them: if it is still
        // there after the frame, the effect did not touch the text.
        text->color = blue;
        text->SetText(c.text);
        engine.RunFrames(1);
        EXPECT_EQ(text->color, c.shown) << '"' << c.text << '"';
    }
    // With both ends at 0 there is no span to divide by; 0 itself counts as the high end and gives
    // white, and a number below it gives red.
    colour->maxNumber = 0.0f; // equal ends
    EXPECT_EQ(colour->ColorFor(0.0f), engine::Color::White());
    EXPECT_EQ(colour->ColorFor(-1.0f), engine::Color::Red());
}

TEST_F(UIEffectsTest, ATextPulseScalesByTheCurveAndRestartsWhenAskedAgain) {
    engine::GameObject* go = Element();
    auto* shake = go->AddComponent<UI::TextShake>();
    shake->duration = 0.1f;
    shake->curve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    // Set before activation, so this is the scale the effect keeps as the original. The 0.5 set
    // afterwards must not replace it, which is why the pulse goes to 2.
    go->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    go->SetActive(true);
    go->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    shake->AnimateText();
    // A curve of 1 sets the original scale at once; z goes to 0.
    EXPECT_NEAR(go->GetTransform().GetLocalScale().x, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(go->GetTransform().GetLocalScale().z, 0.0f);
    engine.RunFrames(2);
    // Asked again two frames into a five-frame pulse. A restart needs about five more frames; a
    // pulse that merely carried on would need three.
    shake->AnimateText();
    EXPECT_TRUE(shake->IsAnimating());
    EXPECT_NEAR(FramesWhile([&] { return shake->IsAnimating(); }), 5, 1); // 0.1 s of 0.02 s frames
}

TEST_F(UIEffectsTest, TheCanvasTakesTheTaggedCameraOnceItExists) {
    engine::GameObject* go = engine::GameObject::Create("World canvas");
    go->AddComponent<engine::RectTransform>();
    auto* worldCanvas = go->AddComponent<engine::Canvas>();
    auto* init = go->AddComponent<UI::CanvasCameraInitializer>();
    init->cameraTag = "FPCamera";
    // Long enough for several fruitless looks, so the test also shows that the initializer keeps
    // trying when no object has the tag.
    engine.RunFrames(30);
    EXPECT_EQ(worldCanvas->worldCamera.Get(), nullptr);
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->SetTag("FPCamera");
    engine.RunFrames(1);
    EXPECT_EQ(worldCanvas->worldCamera.Get(), nullptr); // until the next look, at most 0.5 s later
    // The camera component is added before the next look comes round, so that look finds a tagged
    // object that is complete.
    camera->AddComponent<engine::Camera>();
    // The cast drops any fraction of a frame, and the extra frame makes sure the half second
    // between looks has fully passed.
    engine.RunFrames(static_cast<int>(0.5f / kFrame) + 1);
    EXPECT_EQ(worldCanvas->worldCamera.Get(), camera);
}

TEST_F(UIEffectsTest, ABillboardFollowsItsTargetAndASearchCutOffBySwitchingOffStartsAgain) {
    engine::GameObject* go = Element();
    auto* billboard = go->AddComponent<UI::UIBillboardEffect>();
    billboard->targetTag = "FPCamera";
    go->SetActive(true);
    engine.RunFrames(1);
    EXPECT_TRUE(billboard->IsSearching());
    go->SetActive(false);
    // Switching off ends the search itself, so the flag must drop at once; if it stayed set, a
    // later activation could take the search for a running one and not start it.
    EXPECT_FALSE(billboard->IsSearching());
    go->SetActive(true);
    engine.RunFrames(1);
    EXPECT_TRUE(billboard->IsSearching());

    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->SetTag("FPCamera");
    camera->GetTransform().SetRotation(engine::Quaternion::Euler(10.0f, 30.0f, 0.0f));
    // Gives the restarted search two seconds and two frames to find the camera, and the billboard
    // time to turn to it.
    engine.RunFrames(static_cast<int>(2.0f / kFrame) + 2);
    ASSERT_EQ(billboard->targetReference.Get(), &camera->GetTransform());
    const engine::Quaternion turned = go->GetTransform().GetRotation();
    const engine::Quaternion wanted = camera->GetTransform().GetRotation();
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped; a magnitude of 1 means the two rotations match.
    EXPECT_NEAR(std::abs(engine::Quaternion::Dot(turned, wanted)), 1.0f, 1e-5f);
}

} // namespace
} // namespace weapons_test
