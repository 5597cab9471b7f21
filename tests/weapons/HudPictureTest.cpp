// Pictures of the HUD drawn by the real window layer on SDL's offscreen driver: both crosshair forms over a lit
// scene, and the readouts over it. Each test writes its frame as a PNG (see PicturePath) for a person to look at.

#include "tests/platform/window/WindowFixture.h"

#include "weapons/Ammo/WeaponStandardReloadSystem.h"
#include "weapons/Crosshair/Elements/Crosshair.h"
#include "weapons/Crosshair/Immediate/Crosshair.h"
#include "weapons/Hud/AmmoReadouts.h"
#include "weapons/Hud/FireModeReceiver.h"
#include "weapons/Hud/HealthReadouts.h"
#include "weapons/Shooting/WeaponShootingSystem.h"
#include "weapons/WeaponsTypes.h"

#include "player/Health/CharacterHealth.h"

#include "platform/render/material/Texture2D.h"
#include "platform/ui/controls/Slider.h"
#include "platform/window/ImageFiles.h"

#include <filesystem>

namespace weapons_test {
namespace {

using namespace engine;
namespace Immediate = VeloranFPSRuntime::UIModules::IMGUI::Crosshair;
namespace Elements = VeloranFPSRuntime::UIModules::UIElements::Crosshair;
namespace HUD = VeloranFPSRuntime::UIModules;

// A shooting system whose shot does nothing. The readout test needs it only for its fire mode,
// which the fire mode receiver turns into text.
class SilentGun : public VeloranFPSRuntime::WeaponModules::WeaponShootingSystem {
protected:
    void MakeShoot() override {}
};

// All three channels must lie above 200, so a strongly coloured pixel fails however bright it is:
// pure red (255, 0, 0) is not whiteish. This is how the checks tell white crosshair parts from the
// scene behind them.
bool Whiteish(Color32 c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

class HudPictureTest : public test::WindowTest {
protected:
    // The pixel checks count from the centre of this window, (240, 160). A change of size moves
    // that centre and makes the written coordinates wrong.
    static constexpr int kW = 480, kH = 320;
    HudPictureTest() { VeloranFPSRuntime::RegisterWeaponsTypes(); }
    void AdjustOptions(WindowOptions& o) override {
        o.width = kW;
        o.height = kH;
    }

    /// Where a picture is written: the temporary folder, tessaryn-hud-pictures/<name>.png.
    static std::string PicturePath(const std::string& name) {
        const auto folder = std::filesystem::temp_directory_path() / "tessaryn-hud-pictures";
        std::filesystem::create_directories(folder);
        return (folder / (name + ".png")).string();
    }
    // Reads the frame back, writes it out and returns the same image, so the pixel checks judge
    // exactly what the picture shows. An empty string from the writer means success. A failed
    // write is an EXPECT, so the test still goes on to its pixel checks.
    FrameImage Snapshot(const std::string& name) {
        FrameImage frame = Backend().ReadFrame();
        EXPECT_EQ(ImageFiles::WritePng(PicturePath(name), frame), "");
        return frame;
    }
    /// Pixel at GUI coordinates (origin top-left).
    static Color32 Gui(const FrameImage& f, float x, float y) {
        // Frame rows count from the bottom while GUI rows count from the top, so the row is
        // flipped: with a height of 320, y 0 reads row 319 and y 160 reads row 159. Fractions are
        // cut off, not rounded.
        return f.At(static_cast<int>(x), kH - 1 - static_cast<int>(y));
    }

    // The colours are grey, red, green and blue, none of them white, so a whiteish pixel at a
    // sampled point comes from the HUD and not from the scene.
    void BuildScene() {
        MakeCamera({0.0f, 1.6f, -6.0f}, {0.0f, 0.8f, 0.0f});
        MakePrimitive(PrimitiveType::Plane, Vector3::Zero(), Color::Gray(), "Floor");
        MakePrimitive(PrimitiveType::Cube, {-1.2f, 0.5f, 0.0f}, Color::Red(), "Crate");
        MakePrimitive(PrimitiveType::Sphere, {0.3f, 0.8f, 1.0f}, Color::Green(), "Ball");
        MakePrimitive(PrimitiveType::Cylinder, {1.8f, 1.0f, 0.5f}, Color::Blue(), "Pillar");
        MakeSun({45.0f, 60.0f, 0.0f}, LightShadows::Hard);
    }
    Canvas* MakeCanvas() {
        GameObject* go = GameObject::Create("HUD");
        go->AddComponent<RectTransform>();
        return go->AddComponent<Canvas>();
    }
    /// A UI element centred on its parent, `offset` from the centre (y up).
    RectTransform* Centred(Component& parent, const std::string& name, Vector2 offset, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        RectTransform* rt = go->AddComponent<RectTransform>();
        go->GetTransform().SetParent(&parent.GetTransform(), false);
        // Both anchors sit on the parent's centre, so the position is the offset from that centre
        // and the size delta is the element's full size.
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetAnchoredPosition(offset);
        rt->SetSizeDelta(size);
        return rt;
    }
    Image* Sprite(RectTransform& rt, const std::string& file, Vector2 pixels, const Color& color) {
        Image* image = rt.GetGameObject().AddComponent<Image>();
        // The sprite's rectangle starts at the texture's origin and spans `pixels`, a size in
        // texture pixels. The size on screen comes from the RectTransform instead: the 8 x 32 arm
        // is drawn at 4 x 14.
        image->SetSprite({file, {0.0f, 0.0f, pixels.x, pixels.y}});
        image->color = color;
        return image;
    }
};

TEST_F(HudPictureTest, TheImmediateCrosshairDrawsTexturedArmsAndATurnedHitMarkerOverTheScene) {
    BuildScene();
    const auto arm = Texture2D::Load("textures/crosshair/Arm.png");
    const auto dot = Texture2D::Load("textures/crosshair/Dot.png");
    ASSERT_NE(arm, nullptr) << LastError();
    ASSERT_NE(dot, nullptr) << LastError();

    GameObject* go = GameObject::Create("Crosshair");
    // The object stays inactive while its component is set up, so the crosshair first comes alive
    // with its presets and spread in place.
    go->SetActive(false);
    auto* crosshair = go->AddComponent<Immediate::Crosshair>();
    auto gun = std::make_unique<Immediate::GunCrosshairPreset>();
    // All four arms share the same values, 4 wide and 14 long; the preset places each on its own
    // side of the centre.
    for (Immediate::CrosshairElement* e : {&gun->upElement, &gun->downElement, &gun->leftElement, &gun->rightElement})
        *e = {arm, 4.0f, 14.0f, 0.0f, 0.0f, Color::White(), 1.0f, Color(0.0f, 0.0f, 0.0f, 0.6f), true};
    gun->centerPoint = {dot, 4.0f, 4.0f, 0.0f, 0.0f, Color::White(), 0.0f, Color::Black(), true};
    crosshair->crosshairPreset = std::move(gun);
    auto hit = std::make_unique<Immediate::GunCrosshairPreset>();
    hit->angle = 45.0f;
    for (Immediate::CrosshairElement* e : {&hit->upElement, &hit->downElement, &hit->leftElement, &hit->rightElement})
        *e = {arm, 4.0f, 12.0f, 0.0f, 0.0f, Color::Red(), 0.0f, Color::Black(), true};
    // Without a dot of its own the marker leaves the white centre dot uncovered, which the check
    // at (240, 160) relies on.
    hit->centerPoint.Visible(false);
    crosshair->hitPreset = std::move(hit);
    crosshair->hitSpread = {40.0f, 0.0f}; // held open for the picture
    crosshair->hitHideValue = 1.0f;
    // With the list of states emptied, none of them can move the spread away from the value set
    // next, which the expected pixels are computed from.
    crosshair->crosshairStates.clear();
    // Half the spread lies on each side of the centre: 30 puts the up arm's inner end at 160 - 15
    // = 145 and, with its length of 14, its outer end at 131.
    crosshair->spread = 30.0f;
    go->SetActive(true);
    // Called after activation and before the frames run, so that the marker is showing when the
    // picture is taken.
    crosshair->ShowHitEffect();
    engine.RunFrames(2);
    const FrameImage f = Snapshot("ImmediateCrosshair");

    // Up arm: x 238..242, y 131..145; right arm: x 255..269 around y 160; the dot at the centre.
    EXPECT_TRUE(Whiteish(Gui(f, 240, 138))) << test::Describe(Gui(f, 240, 138));
    EXPECT_TRUE(Whiteish(Gui(f, 262, 160))) << test::Describe(Gui(f, 262, 160));
    EXPECT_TRUE(Whiteish(Gui(f, 240, 160))) << test::Describe(Gui(f, 240, 160));
    // The gap between the dot and the arms shows the scene.
    EXPECT_FALSE(Whiteish(Gui(f, 249, 160))) << test::Describe(Gui(f, 249, 160));
    // The hit marker's arms lie on the diagonals: its up arm turned 45 degrees clockwise.
    EXPECT_TRUE(test::Reddish(Gui(f, 259, 141))) << test::Describe(Gui(f, 259, 141));
    // The marker's spread of 40 and length of 12 put an arm's middle 20 + 6 = 26 from the centre.
    // Turned by 45 degrees that is about 18.4 on each axis, so the down arm's middle falls near
    // (221.6, 178.4).
    EXPECT_TRUE(test::Reddish(Gui(f, 221, 179))) << test::Describe(Gui(f, 221, 179));
}

TEST_F(HudPictureTest, TheShotgunCrosshairIsARingAsWideAsItsSizeAndSpread) {
    BuildScene();
    const auto ring = Texture2D::Load("textures/crosshair/Ring.png");
    ASSERT_NE(ring, nullptr) << LastError();
    GameObject* go = GameObject::Create("Crosshair");
    go->SetActive(false);
    auto* crosshair = go->AddComponent<Immediate::Crosshair>();
    auto shotgun = std::make_unique<Immediate::ShotgunCrosshairPreset>();
    shotgun->element = {ring, 24.0f, 24.0f, 0.0f, 0.0f, Color::White(), 0.0f, Color::Black(), true};
    crosshair->crosshairPreset = std::move(shotgun);
    crosshair->crosshairStates.clear();
    // The spread is added to the element's size: 24 + 40 = 64, a radius of 32 around the centre.
    crosshair->spread = 40.0f;
    go->SetActive(true);
    engine.RunFrames(2);
    const FrameImage f = Snapshot("ShotgunCrosshair");
    // A 64-pixel ring around (240, 160), its band 4 pixels wide: its left edge at x 208..212.
    EXPECT_TRUE(Whiteish(Gui(f, 210, 160))) << test::Describe(Gui(f, 210, 160));
    // The top of the ring is at 160 - 32 = 128, so y 130 is the middle of its 4-pixel band.
    EXPECT_TRUE(Whiteish(Gui(f, 240, 130))) << test::Describe(Gui(f, 240, 130));
    EXPECT_FALSE(Whiteish(Gui(f, 240, 160))) << test::Describe(Gui(f, 240, 160));
    // Four pixels outside the left edge at 208, so a ring drawn too wide fails here.
    EXPECT_FALSE(Whiteish(Gui(f, 204, 160))) << test::Describe(Gui(f, 204, 160));
}

TEST_F(HudPictureTest, TheUiCrosshairAndTheReadoutsShowLegiblyOverTheScene) {
    BuildScene();
    Canvas* canvas = MakeCanvas();

    // The damage screen behind everything, the player at 15 of 100 health: 40 % opaque.
    GameObject* body = GameObject::Create("Player body");
    auto* health = body->AddComponent<VeloranFPSRuntime::SystemModules::HealthModules::CharacterHealth>();
    health->health = 15.0f;
    // Made first, so that the panels and the crosshair added to the canvas later are drawn over
    // it.
    RectTransform* damage = MakeRect(*canvas, "Damage", {}, {});
    damage->GetGameObject().AddComponent<Image>()->color = Color(0.8f, 0.0f, 0.0f, 1.0f);
    // The image starts fully opaque; the drawer has to bring its alpha down to 0.4 from the health
    // it reads.
    damage->GetGameObject().AddComponent<HUD::DamageScreenDrawer>()->characterHealth = health;

    // The crosshair: four arms placed 6 units out, pushed out by the spread.
    GameObject* crosshairObject = GameObject::Create("Crosshair");
    crosshairObject->GetTransform().SetParent(&canvas->GetTransform(), false);
    crosshairObject->AddComponent<RectTransform>();
    crosshairObject->SetActive(false);
    auto* crosshair = crosshairObject->AddComponent<Elements::Crosshair>();
    auto gun = std::make_unique<Elements::GunCrosshairPreset>();
    const Color armColour = Color::White();
    // `at` is the middle of the arm, not its inner end: half the length of 14 plus the gap of 6
    // gives the 13 used below.
    const auto makeArm = [&](const char* name, Vector2 at, float turn) {
        RectTransform* rt = Centred(*crosshairObject->GetComponent<RectTransform>(), name, at, {4.0f, 14.0f});
        rt->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, turn});
        Sprite(*rt, "textures/crosshair/Arm.png", {8.0f, 32.0f}, armColour);
        return rt;
    };
    gun->upElement = makeArm("Up", {0.0f, 13.0f}, 0.0f);
    gun->downElement = makeArm("Down", {0.0f, -13.0f}, 0.0f);
    // The side arms are the same upright sprite turned by 90 degrees, so they lie 14 wide and 4
    // high.
    gun->leftElement = makeArm("Left", {-13.0f, 0.0f}, 90.0f);
    gun->rightElement = makeArm("Right", {13.0f, 0.0f}, 90.0f);
    crosshair->crosshairPreset = std::move(gun);
    crosshair->crosshairStates.clear();
    // Here the spread moves each arm by its full value, unlike the immediate crosshair, where an
    // arm moves by half of it.
    crosshair->spread = 8.0f;
    crosshairObject->SetActive(true);
    crosshair->EnableCrossHair();

    // The readouts: health at the top left, the gun's magazine, reserve and fire mode at the bottom right.
    GameObject* gunObject = GameObject::Create("Rifle");
    // This object is never activated in the test, so the receivers read the plain values written
    // below.
    gunObject->SetActive(false);
    auto* ammo = gunObject->AddComponent<VeloranFPSRuntime::WeaponModules::WeaponStandardReloadSystem>();
    ammo->maxAmmoCount = 30;
    // The three counts differ, so a readout that shows the wrong one fails its text check.
    ammo->ammoCount = 24;
    ammo->clipCount = 256;
    auto* rifle = gunObject->AddComponent<SilentGun>();
    rifle->activeFireMode = VeloranFPSRuntime::WeaponModules::FireMode::Free;

    const Color panelColour(0.0f, 0.0f, 0.0f, 0.55f);
    RectTransform* top = MakeRect(*canvas, "Health panel", {8.0f, 8.0f}, {120.0f, 44.0f});
    top->GetGameObject().AddComponent<Image>()->color = panelColour;
    RectTransform* healthText = MakeRect(*top, "Health", {8.0f, 4.0f}, {104.0f, 24.0f});
    // The text starts empty; the receiver added next has to fill it in while the frames run.
    AddText(*healthText, "", Color::White(), 20);
    healthText->GetGameObject().AddComponent<HUD::HealthPointsReceiver>()->reference = health;
    RectTransform* bar = MakeRect(*top, "Health bar", {8.0f, 32.0f}, {104.0f, 6.0f});
    bar->GetGameObject().AddComponent<Image>()->color = Color(0.3f, 0.3f, 0.3f, 1.0f);
    RectTransform* barFill = MakeRect(*bar, "Fill", {}, {});
    barFill->GetGameObject().AddComponent<Image>()->color = Color(0.9f, 0.2f, 0.2f, 1.0f);
    // The bar is there for the person looking at the picture; no check reads it. It spans y 40 to
    // 46, below the area where the "15" is counted.
    auto* barSlider = bar->GetGameObject().AddComponent<Slider>();
    barSlider->SetFillRect(barFill);
    bar->GetGameObject().AddComponent<HUD::HealthSlider>()->reference = health;

    // The panel covers x 312..472 and y 260..312, which leaves a margin of 8 to the window's right
    // and bottom edges.
    RectTransform* bottom = MakeRect(*canvas, "Ammo panel", {kW - 168.0f, kH - 60.0f}, {160.0f, 52.0f});
    bottom->GetGameObject().AddComponent<Image>()->color = panelColour;
    RectTransform* reserveText = MakeRect(*bottom, "Reserve", {8.0f, 4.0f}, {70.0f, 26.0f});
    AddText(*reserveText, "", Color::White(), 22);
    reserveText->GetGameObject().AddComponent<HUD::ClipCountReceiver>()->reloadSystem = ammo;
    RectTransform* capacityText = MakeRect(*bottom, "Capacity", {84.0f, 8.0f}, {68.0f, 20.0f});
    AddText(*capacityText, "", Color(0.8f, 0.8f, 0.8f, 1.0f), 16);
    capacityText->GetGameObject().AddComponent<HUD::MaxBulletCountReceiver>()->ammoSystem = ammo;
    RectTransform* modeText = MakeRect(*bottom, "Fire mode", {8.0f, 30.0f}, {144.0f, 18.0f});
    AddText(*modeText, "", Color(1.0f, 0.85f, 0.3f, 1.0f), 14);
    modeText->GetGameObject().AddComponent<HUD::FireModeReceiver>()->shootingSystem = rifle;

    // The receivers and the damage drawer do their work during these frames, so the picture and
    // the checks must come after them.
    engine.RunFrames(3);
    const FrameImage f = Snapshot("UiCrosshairAndReadouts");

    EXPECT_EQ(healthText->GetGameObject().GetComponent<Text>()->GetText(), "15");
    EXPECT_EQ(reserveText->GetGameObject().GetComponent<Text>()->GetText(), "256");
    EXPECT_EQ(capacityText->GetGameObject().GetComponent<Text>()->GetText(), "30");
    EXPECT_EQ(modeText->GetGameObject().GetComponent<Text>()->GetText(), "Free");
    EXPECT_NEAR(damage->GetGameObject().GetComponent<Image>()->color.a, 0.4f, 1e-5f);

    // Text shows as bright strokes on the dark panels.
    const auto bright = [&](int x0, int y0, int x1, int y1) {
        // The corners are given in GUI coordinates and flipped for the frame: y 12..34 becomes
        // rows 286..308. Blue is left out of the test because the fire mode's yellow text has
        // little of it.
        return Count(f, x0, kH - y1, x1, kH - y0, [](Color32 c) { return c.r > 180 && c.g > 150; });
    };
    EXPECT_GT(bright(16, 12, 70, 34), 25);                       // "15"
    // The area ends at x 380, before the capacity text starts at 396, so the strokes of "30"
    // cannot help this count.
    EXPECT_GT(bright(kW - 160, kH - 56, kW - 100, kH - 30), 30); // "256"
    EXPECT_GT(bright(kW - 160, kH - 30, kW - 100, kH - 12), 15); // "Free"
    // The arms sit 21 units out from the centre (13 placed + 8 spread), the centre itself shows the scene.
    EXPECT_TRUE(Whiteish(Gui(f, 240, 160 - 21))) << test::Describe(Gui(f, 240, 139));
    EXPECT_TRUE(Whiteish(Gui(f, 240 + 21, 160))) << test::Describe(Gui(f, 261, 160));
    EXPECT_FALSE(Whiteish(Gui(f, 240, 160))) << test::Describe(Gui(f, 240, 160));
    // The damage screen tints the scene: the grey floor at the bottom left is redder than it is green.
    const Color32 floor = Gui(f, 40, kH - 20);
    // The point lies clear of the panels. The red cover adds red and no green to a floor whose
    // channels start out about equal.
    EXPECT_GT(floor.r, floor.g + 30) << test::Describe(floor);
}

} // namespace
} // namespace weapons_test
