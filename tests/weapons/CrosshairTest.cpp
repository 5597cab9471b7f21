// Both crosshair forms: spreads by controller state, fire-event widening, hit and kill markers, the gun and shotgun
// layouts, rotation, hiding.

#include "HudTestSupport.h"

#include "weapons/Crosshair/Elements/Crosshair.h"
#include "weapons/Crosshair/Immediate/Crosshair.h"

#include "platform/core/Time.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/Image.h"

#include <cmath>
#include <memory>

namespace weapons_test {
namespace {

namespace Immediate = VeloranFPSRuntime::UIModules::IMGUI::Crosshair;
namespace Elements = VeloranFPSRuntime::UIModules::UIElements::Crosshair;
using VeloranFPSRuntime::UIModules::CrosshairBase;
using VeloranFPSRuntime::UIModules::CrosshairSpread;

// The screen centre that the expected rectangles are worked out from is therefore (640, 360).
constexpr float kScreenW = 1280.0f, kScreenH = 720.0f;

// Builds a crosshair of either form under a player object, so that it finds the controller whose
// state the tests set. The tests fill in the fields first and call SetActive(true) last, then run
// frames and read either the spread or what was drawn.
class CrosshairTest : public HudTest {
protected:
    // The gun preset has five elements, each drawn over an outline, so a crosshair from here adds
    // 10 quads to a frame. The quad counts in the tests build on that number.
    Immediate::Crosshair* MakeImmediate() {
        engine::GameObject* go = UnderPlayer("Crosshair");
        auto* c = go->AddComponent<Immediate::Crosshair>();
        c->crosshairPreset = std::make_unique<Immediate::GunCrosshairPreset>();
        return c;
    }
    // No preset is attached here. A test that looks at arms or markers has to supply its own, as
    // ElementsCrosshairTest does.
    Elements::Crosshair* MakeElements() {
        engine::GameObject* go = UnderPlayer("Crosshair");
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<Elements::Crosshair>();
    }
    /// The rect transform of a new UI element under `parent` at `position` with `size`.
    engine::RectTransform* Arm(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                               engine::Vector2 size = {4.0f, 16.0f}) {
        // The element is parented first and placed afterwards, so the position and size passed in
        // are what it ends up with, whatever the change of parent does to them.
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        go->GetTransform().SetParent(&parent.GetTransform(), false);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        // The fade test reads a marker's opacity from this image's colour.
        go->AddComponent<engine::Image>();
        return rt;
    }
};

// One 0.02 s frame at speed 7 covers 14 % of the way to the target.
float After(int frames, float from, float target) {
    // Each frame keeps 1 - 7 x 0.02 = 0.86 of the remaining distance, so the distance after n
    // frames is scaled by 0.86^n. From 40 toward 30, one frame gives 30 + 10 x 0.86 = 38.6 and ten
    // give about 32.2.
    return target + (from - target) * std::pow(0.86f, static_cast<float>(frames));
}

// The state is a set of flags, and a table entry applies only when the whole set is equal to its
// own. Idle with Crouched therefore matches neither the Idle nor the Crouched entry, and the
// spread holds still.
TEST_F(CrosshairTest, BothFormsFollowOnlyTheStateThatMatchesATableEntryExactly) {
    struct Case {
        ControllerState state;
        float target; // NaN: no entry matches, the spread stays at its start
    };
    // NaN compares unequal even to itself, so the loop has to recognise this marker with
    // std::isnan rather than ==.
    const float none = std::nanf("");
    const Case cases[] = {
        {ControllerState::Idle, 30.0f},
        {ControllerState::Walking, 50.0f},
        {ControllerState::Running, 80.0f},
        {ControllerState::Sprinting, 120.0f},
        {ControllerState::Crouched, 15.0f},
        {ControllerState::Idle | ControllerState::Crouched, none},
        {ControllerState::Walking | ControllerState::Zooming, none},
        {ControllerState::InAir, none},
    };
    for (const Case& c : cases)
        for (const bool immediate : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + (immediate ? " immediate" : " elements"));
            CrosshairBase* crosshair = immediate ? static_cast<CrosshairBase*>(MakeImmediate()) : MakeElements();
            // The start differs from each target in the table, so a spread that fails to move
            // can't pass for one that has arrived.
            crosshair->spread = 40.0f;
            controller->state = c.state;
            crosshair->GetGameObject().SetActive(true);
            // The element form keeps itself hidden for its first five seconds. Without this call
            // it would be inactive during the ten frames measured here.
            if (!immediate) static_cast<Elements::Crosshair*>(crosshair)->EnableCrossHair();
            engine.RunFrames(1);
            // With the target equal to the start, After returns 40 for any number of frames, so
            // one formula covers both the moving and the unmoving cases.
            const float target = std::isnan(c.target) ? 40.0f : c.target;
            EXPECT_NEAR(crosshair->spread, After(1, 40.0f, target), 1e-3f);
            // Nine more frames make ten in all, which shows that the step compounds: Sprinting
            // reaches 120 - 80 x 0.2213, about 102.3.
            engine.RunFrames(9);
            EXPECT_NEAR(crosshair->spread, After(10, 40.0f, target), 1e-3f);
            // The parent goes as well as the crosshair, and one frame is run for the destruction
            // to take effect, so nothing from this case is left to act in the next.
            engine::Object::Destroy(&crosshair->GetTransform().GetParent()->GetGameObject());
            engine.RunFrames(1);
        }
}

TEST_F(CrosshairTest, TheSpreadAdvancesOncePerFrameHoweverOftenTheCrosshairDraws) {
    Immediate::Crosshair* crosshair = MakeImmediate();
    crosshair->GetGameObject().SetActive(true);
    engine.RunFrames(3);
    const float afterThree = crosshair->spread;
    // Three frames from 0 toward the Idle value of 30: 30 x (1 - 0.636) is about 10.92.
    EXPECT_NEAR(afterThree, After(3, 0.0f, 30.0f), 1e-3f);
    // Extra draws (a second GUI pass) repeat the picture and leave the spread alone.
    crosshair->OnGUI();
    crosshair->OnGUI();
    EXPECT_FLOAT_EQ(crosshair->spread, afterThree);
}

TEST_F(CrosshairTest, WithoutAControllerOrTableTheSpreadStaysWhereItIs) {
    // Created outside the player's hierarchy, so there is no controller for it to find.
    Immediate::Crosshair* orphan = engine::GameObject::Create("Orphan")->AddComponent<Immediate::Crosshair>();
    orphan->spread = 12.0f;
    Immediate::Crosshair* noTable = MakeImmediate();
    // This one does sit under the player, so the empty table alone has to be enough to hold its
    // spread.
    noTable->crosshairStates.clear();
    noTable->spread = 12.0f;
    noTable->GetGameObject().SetActive(true);
    engine.RunFrames(5);
    EXPECT_EQ(orphan->GetController(), nullptr);
    EXPECT_FLOAT_EQ(orphan->spread, 12.0f);
    EXPECT_FLOAT_EQ(noTable->spread, 12.0f);
    EXPECT_EQ(noTable->GetCrosshairStatesLength(), 0);
    EXPECT_EQ(noTable->GetCrosshairState(3).spread.value, 30.0f); // outside the table: the default record
}

TEST_F(CrosshairTest, TheBoundFireEventWidensTheSpreadOneStepPerShot) {
    Immediate::Crosshair* crosshair = MakeImmediate();
    auto* gun = engine::GameObject::Create("Gun")->AddComponent<ShotSource>();
    // With no table entry to follow, frames leave the spread alone and only shots can move it.
    crosshair->crosshairStates.clear();
    // The event is bound by target and name, and this is done before activation so that the
    // crosshair finds the binding complete when it starts.
    crosshair->fireEvent.target = gun;
    crosshair->fireEvent.eventName = "OnFireCallback";
    crosshair->fireEvent.arg = CrosshairSpread{100.0f, 10.0f};
    crosshair->GetGameObject().SetActive(true);
    engine.RunFrames(1);
    // Raised between frames, so the step is taken inside this call and can be checked without
    // running another frame.
    gun->OnFireCallback.Raise();
    EXPECT_NEAR(crosshair->spread, 20.0f, 1e-4f); // 10 x 0.02 of the way to 100
    gun->OnFireCallback.Raise();
    // The second shot covers a fifth of what is left: 20 + 0.2 x (100 - 20) = 36.
    EXPECT_NEAR(crosshair->spread, 36.0f, 1e-4f);
}

TEST_F(CrosshairTest, ImmediateMarkersOpenShrinkByASmoothStepAndAKillHidesTheHit) {
    Immediate::Crosshair* crosshair = MakeImmediate();
    crosshair->hitPreset = std::make_unique<Immediate::GunCrosshairPreset>();
    crosshair->killPreset = std::make_unique<Immediate::GunCrosshairPreset>();
    crosshair->hitSpread = {40.0f, 10.0f};
    crosshair->hitHideValue = 5.0f;
    crosshair->killSpread = {60.0f, 10.0f};
    crosshair->killHideValue = 5.0f;
    // A marker is drawn while its stored value is not below its hide value, so a negative value
    // keeps it closed until an effect opens it.
    crosshair->storedHitSpread = -1.0f; // closed
    crosshair->storedKillSpread = -1.0f;
    crosshair->GetGameObject().SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(LastGui().quads.size(), 10u); // the base preset only: five elements, each over its outline
    EXPECT_FALSE(crosshair->IsHitMarkerDrawn());

    crosshair->ShowHitEffect();
    // The immediate form jumps straight to the full spread on a hit. The element form instead
    // moves one step toward it per event.
    EXPECT_FLOAT_EQ(crosshair->storedHitSpread, 40.0f);
    engine.RunFrames(1);
    // t = 0.2: smooth step 3t^2 - 2t^3 = 0.104 of the way to 0.
    EXPECT_NEAR(crosshair->storedHitSpread, 40.0f * (1.0f - 0.104f), 1e-3f);
    // Ten quads for the base preset and ten for the hit marker.
    EXPECT_EQ(LastGui().quads.size(), 20u);

    int frames = 0;
    // At a factor of 0.896 per frame, 40 first drops below 5 after 19 frames (about 4.97). The
    // limit of 200 turns a marker that never closes into a failed check instead of an endless
    // loop.
    while (crosshair->IsHitMarkerDrawn() && frames < 200) {
        engine.RunFrames(1);
        ++frames;
    }
    EXPECT_LT(crosshair->storedHitSpread, 5.0f);
    EXPECT_EQ(LastGui().quads.size(), 10u);

    crosshair->ShowHitEffect();
    engine.RunFrames(1);
    // The hit marker is open at this point, so the checks below show that a kill closes it at once
    // instead of letting it shrink.
    crosshair->ShowKillEffect();
    EXPECT_FLOAT_EQ(crosshair->storedHitSpread, -1.0f);
    EXPECT_FLOAT_EQ(crosshair->storedKillSpread, 60.0f);
    engine.RunFrames(1);
    EXPECT_FALSE(crosshair->IsHitMarkerDrawn());
    EXPECT_TRUE(crosshair->IsKillMarkerDrawn());
    // Still 20 and not 30: the kill marker has taken the place of the hit marker.
    EXPECT_EQ(LastGui().quads.size(), 20u);
}

TEST_F(CrosshairTest, AZeroHideValueKeepsAMarkerDrawnUntilAKill) {
    Immediate::Crosshair* crosshair = MakeImmediate();
    crosshair->hitPreset = std::make_unique<Immediate::GunCrosshairPreset>();
    crosshair->hitSpread = {40.0f, 10.0f};
    crosshair->GetGameObject().SetActive(true);
    // No hit is reported first. The shrinking value approaches zero but doesn't pass it, so it
    // never gets below a hide value of zero, however many frames run.
    engine.RunFrames(200);
    EXPECT_TRUE(crosshair->IsHitMarkerDrawn());
    EXPECT_GE(crosshair->storedHitSpread, 0.0f);
    // A kill sets the stored hit value to -1, which is below even a zero hide value. It does so
    // although no kill preset is set.
    crosshair->ShowKillEffect();
    engine.RunFrames(1);
    EXPECT_FALSE(crosshair->IsHitMarkerDrawn());
}

TEST_F(CrosshairTest, GunArmsSitAroundTheCentreWithLeftAndRightTurnedSideways) {
    Immediate::GunCrosshairPreset preset;
    // Sizes are given as for an upright arm. The left arm's 2 x 10 comes out as 10 x 2 because the
    // side arms are laid flat.
    preset.upElement = {nullptr, 3.0f, 15.0f};
    preset.leftElement = {nullptr, 2.0f, 10.0f};
    struct Case {
        float spread;
        engine::Rect up, down, left, right, centre;
    };
    // Each arm's inner end lies half the spread from the centre. At spread 30 the up arm starts at
    // 360 - 15 - 15 = 330, the down arm at 360 + 15 = 375, the left arm at 640 - 15 - 10 = 615 and
    // the right arm at 640 + 15 = 655. The centre dot ignores the spread.
    const Case cases[] = {
        {30.0f,
         {638.5f, 330.0f, 3, 15},
         {638.5f, 375.0f, 3, 15},
         {615.0f, 359.0f, 10, 2},
         {655.0f, 358.5f, 15, 3},
         {639.0f, 359.0f, 2, 2}},
        {0.0f,
         {638.5f, 345.0f, 3, 15},
         {638.5f, 360.0f, 3, 15},
         {630.0f, 359.0f, 10, 2},
         {640.0f, 358.5f, 15, 3},
         {639.0f, 359.0f, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spread);
        const auto rects = preset.Layout(c.spread, kScreenW, kScreenH);
        // The order has to match the array Layout returns: up, down, left, right, centre.
        const engine::Rect expected[] = {c.up, c.down, c.left, c.right, c.centre};
        for (int i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(rects[i].x, expected[i].x) << i;
            EXPECT_FLOAT_EQ(rects[i].y, expected[i].y) << i;
            EXPECT_FLOAT_EQ(rects[i].width, expected[i].width) << i;
            EXPECT_FLOAT_EQ(rects[i].height, expected[i].height) << i;
        }
    }
    Immediate::ShotgunCrosshairPreset shotgun;
    shotgun.element = {nullptr, 10.0f, 10.0f};
    // The spread is added to the side, and the square stays centred: 10 + 30 = 40 wide, from 640 -
    // 20 = 620 and 360 - 20 = 340.
    const engine::Rect square = shotgun.Layout(30.0f, kScreenW, kScreenH);
    EXPECT_FLOAT_EQ(square.x, 620.0f);
    EXPECT_FLOAT_EQ(square.y, 340.0f);
    EXPECT_FLOAT_EQ(square.width, 40.0f);
}

TEST_F(CrosshairTest, ElementsAreDrawnMovedByTheirOffsetsOverTheirOutline) {
    Immediate::Crosshair* crosshair = MakeImmediate();
    auto& gun = static_cast<Immediate::GunCrosshairPreset&>(*crosshair->crosshairPreset);
    gun.upElement = {nullptr, 3.0f, 15.0f, 5.0f, -2.0f, engine::Color::Red(), 1.0f, engine::Color::Black(), true};
    // An invisible element drops its outline too, so this removes two quads.
    gun.downElement.Visible(false);
    crosshair->crosshairStates.clear();
    crosshair->spread = 30.0f;
    crosshair->GetGameObject().SetActive(true);
    engine.RunFrames(1);
    const auto& quads = LastGui().quads;
    ASSERT_EQ(quads.size(), 8u); // four elements over their outlines: down is invisible
    // The outline comes first so that the element covers it. It reaches 1 pixel past the element
    // on each side: the left edge is at 642.5 and the width is 3 + 2 = 5.
    EXPECT_NEAR(quads[0].corners[0].x, 638.5f + 5.0f - 1.0f, 1e-3f);
    EXPECT_NEAR(quads[0].corners[0].y, 330.0f - 2.0f - 1.0f, 1e-3f);
    EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 5.0f, 1e-3f);
    EXPECT_EQ(quads[0].color, engine::Color::Black());
    EXPECT_NEAR(quads[1].corners[0].x, 643.5f, 1e-3f);
    // The bottom edge is the top at 330, moved by -2, plus the height of 15.
    EXPECT_NEAR(quads[1].corners[2].y, 343.0f, 1e-3f);
    EXPECT_EQ(quads[1].color, engine::Color::Red());
    ASSERT_NE(quads[1].texture, nullptr); // given at initialisation
}

TEST_F(CrosshairTest, RotationWrapsPastAFullTurnAndCarriesOverToTheMarkers) {
    Immediate::GunCrosshairPreset spinning;
    spinning.rotationSide = Immediate::RotationSide::Right;
    // Turning runs at 25 degrees a second, so 14.4 s gives exactly 360, which is still inside the
    // range.
    spinning.Advance(14.4f);
    EXPECT_FLOAT_EQ(spinning.GetUpdatedAngle(), 360.0f);
    // One more degree passes 360, and the angle restarts at -360 rather than at 1. Turning left
    // mirrors this: -360 - 25 is below the range and becomes 360.
    spinning.Advance(0.04f);
    EXPECT_FLOAT_EQ(spinning.GetUpdatedAngle(), -360.0f);
    spinning.rotationSide = Immediate::RotationSide::Left;
    spinning.Advance(1.0f);
    EXPECT_FLOAT_EQ(spinning.GetUpdatedAngle(), 360.0f);

    // A base preset turned a quarter clockwise turns the hit marker drawn after it in the same pass.
    Immediate::Crosshair* crosshair = MakeImmediate();
    crosshair->crosshairPreset->angle = 90.0f;
    crosshair->crosshairStates.clear();
    crosshair->hitPreset = std::make_unique<Immediate::GunCrosshairPreset>();
    // A speed of 0 keeps the marker at its full 60, so the positions below don't depend on the
    // shrink.
    crosshair->hitSpread = {60.0f, 0.0f};
    crosshair->hitHideValue = 1.0f;
    crosshair->GetGameObject().SetActive(true);
    crosshair->ShowHitEffect();
    engine.RunFrames(1);
    const auto& quads = LastGui().quads;
    // The base preset fills quads 0 to 9 and the hit marker 10 to 19, which makes 10 the outline
    // of its up arm and 11 the arm itself.
    ASSERT_EQ(quads.size(), 20u);
    // The hit marker's up arm (after its outline), (638.5, 315) to (641.5, 330), now lies right of (640, 360).
    EXPECT_NEAR(quads[11].corners[0].x, 685.0f, 1e-3f);
    // With y pointing down, a quarter turn clockwise takes an offset (x, y) from the centre to
    // (-y, x). The corner at (-1.5, -45) moves to (45, -1.5), which is (685, 358.5) on screen.
    EXPECT_NEAR(quads[11].corners[0].y, 358.5f, 1e-3f);
    EXPECT_NEAR(quads[11].corners[2].x, 670.0f, 1e-3f);
    EXPECT_NEAR(quads[11].corners[2].y, 361.5f, 1e-3f);
}

TEST_F(CrosshairTest, APresetHidesWhileTheControllerHasAHideState) {
    Immediate::Crosshair* crosshair = MakeImmediate();
    // Unlike the spread table, one shared flag is enough here: Walking with Zooming hides the
    // preset although Sprinting is not set.
    crosshair->crosshairPreset->hideState = ControllerState::Sprinting | ControllerState::Zooming;
    crosshair->GetGameObject().SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(LastGui().quads.size(), 10u);
    controller->state = ControllerState::Walking | ControllerState::Zooming;
    engine.RunFrames(1);
    EXPECT_EQ(LastGui().quads.size(), 0u);
}

// Adds four arms placed 20 units from the root's centre and a fading hit marker to an element
// crosshair. The marker starts closed.
class ElementsCrosshairTest : public CrosshairTest {
protected:
    void SetUp() override {
        crosshair = MakeElements();
        auto gun = std::make_unique<Elements::GunCrosshairPreset>();
        engine::GameObject& root = crosshair->GetGameObject();
        gun->upElement = Arm(root, "Up", {0.0f, 20.0f});
        gun->downElement = Arm(root, "Down", {0.0f, -20.0f});
        gun->leftElement = Arm(root, "Left", {-20.0f, 0.0f});
        gun->rightElement = Arm(root, "Right", {20.0f, 0.0f});
        // The crosshair takes ownership in the next statement, so this plain pointer is kept for
        // the tests. It is valid only as long as the crosshair holds this preset.
        preset = gun.get();
        crosshair->crosshairPreset = std::move(gun);
        auto hit = std::make_unique<Elements::ShotgunCrosshairPreset>();
        hit->element = Arm(root, "Hit", {}, {10.0f, 10.0f});
        hitPreset = hit.get();
        crosshair->hitPreset = std::move(hit);
        crosshair->hitHideSpeed = 10.0f;
        crosshair->hitHideValue = 2.0f;
        crosshair->hitIsFade = true;
        crosshair->storedHitSpread = -1.0f;
        // Activated last, when presets, arms and marker values are all in place for it to start
        // from.
        crosshair->GetGameObject().SetActive(true);
    }
    Elements::Crosshair* crosshair = nullptr;
    Elements::GunCrosshairPreset* preset = nullptr;
    Elements::ShotgunCrosshairPreset* hitPreset = nullptr;
};

TEST_F(ElementsCrosshairTest, ItShowsFiveSecondsAfterItIsCreated) {
    // SetUp switched the object on, so it is the crosshair that has switched itself off to wait.
    EXPECT_FALSE(crosshair->GetGameObject().GetActiveSelf());
    // The two runs stop at about 4.9 s and 5.1 s, either side of the five seconds. The cast can
    // drop a frame, which the 0.1 s margin absorbs.
    engine.RunFrames(static_cast<int>(4.9f / kFrame));
    EXPECT_FALSE(crosshair->GetGameObject().GetActiveSelf());
    engine.RunFrames(static_cast<int>(0.2f / kFrame));
    EXPECT_TRUE(crosshair->GetGameObject().GetActiveSelf());
}

TEST_F(ElementsCrosshairTest, GunArmsMoveOutFromWhereTheyWerePlaced) {
    crosshair->EnableCrossHair();
    crosshair->crosshairStates.clear();
    crosshair->spread = 12.0f;
    engine.RunFrames(1);
    // Each arm moves by the whole spread from its own place, 20 + 12 = 32, where the immediate
    // form moves it by half.
    EXPECT_EQ(preset->upElement->GetAnchoredPosition(), (engine::Vector2{0.0f, 32.0f}));
    EXPECT_EQ(preset->downElement->GetAnchoredPosition(), (engine::Vector2{0.0f, -32.0f}));
    EXPECT_EQ(preset->leftElement->GetAnchoredPosition(), (engine::Vector2{-32.0f, 0.0f}));
    EXPECT_EQ(preset->rightElement->GetAnchoredPosition(), (engine::Vector2{32.0f, 0.0f}));

    // Hiding switches off the arms and not the crosshair itself, which keeps running and can bring
    // them back when the state changes.
    preset->hideState = ControllerState::Sprinting;
    controller->state = ControllerState::Sprinting;
    engine.RunFrames(1);
    EXPECT_FALSE(preset->upElement->GetGameObject().GetActiveSelf());
    controller->state = ControllerState::Idle;
    engine.RunFrames(1);
    EXPECT_TRUE(preset->upElement->GetGameObject().GetActiveSelf());
}

TEST_F(ElementsCrosshairTest, MarkersStepTowardTheEventsSpreadFadeAndHideBelowTheirValue) {
    crosshair->EnableCrossHair();
    engine.RunFrames(1);
    EXPECT_FALSE(hitPreset->element->GetGameObject().GetActiveSelf());

    crosshair->storedHitSpread = 0.0f;
    crosshair->ShowHitEffect(CrosshairSpread{1.0f, 50.0f}); // all the way: 50 x 0.02 = 1
    EXPECT_FLOAT_EQ(crosshair->storedHitSpread, 1.0f);
    // Lowered from 2, because a value that fades from 1 would otherwise be below the hide value at
    // once and the marker would not show.
    crosshair->hitHideValue = 0.5f;
    engine.RunFrames(1);
    // A fading marker uses its value as the image's opacity: 1 less the smooth step of 0.2.
    EXPECT_TRUE(hitPreset->element->GetGameObject().GetActiveSelf());
    EXPECT_NEAR(hitPreset->element->GetGameObject().GetComponent<engine::Image>()->color.a, 0.896f, 1e-4f);
    EXPECT_TRUE(crosshair->tempFade);

    crosshair->ShowKillEffect(CrosshairSpread{30.0f, 5.0f});
    // Closing the hit marker on a kill works here as in the immediate form, and again with no kill
    // preset set.
    EXPECT_FLOAT_EQ(crosshair->storedHitSpread, -1.0f);
    EXPECT_NEAR(crosshair->storedKillSpread, 3.0f, 1e-4f); // a tenth of the way, one step per event
    engine.RunFrames(1);
    EXPECT_FALSE(hitPreset->element->GetGameObject().GetActiveSelf());
}

TEST_F(ElementsCrosshairTest, AShotgunElementGrowsByTheSpread) {
    Elements::ShotgunCrosshairPreset shotgun;
    engine::GameObject* holder = engine::GameObject::Create("Shotgun");
    holder->AddComponent<engine::RectTransform>();
    shotgun.element = Arm(*holder, "Square", {}, {10.0f, 12.0f});
    shotgun.Initialize(nullptr);
    shotgun.DrawElements(30.0f, false);
    // The spread is added to both sides, 10 + 30 and 12 + 30, so the element grows by an equal
    // amount each way instead of keeping its proportions.
    EXPECT_EQ(shotgun.element->GetSizeDelta(), (engine::Vector2{40.0f, 42.0f}));
}

} // namespace
} // namespace weapons_test
