// The HUD readouts: ammunition sliders and counts, the bullet count handed to the level HUD, the fire-mode text,
// health as points or percentage, the health slider and the damage screen's alpha.

#include "HudTestSupport.h"

#include "weapons/Ammo/WeaponStandardReloadSystem.h"
#include "weapons/Hud/AmmoReadouts.h"
#include "weapons/Hud/FireModeReceiver.h"
#include "weapons/Hud/HealthReadouts.h"
#include "weapons/Hud/WeaponReadouts.h"
#include "weapons/Inventory/EquippableObjectIdentifier.h"

#include "foundation/GameContract/RecordingGame.h"

#include "player/Health/CharacterHealth.h"

#include "platform/render/material/Texture2D.h"
#include "platform/ui/canvas/RectTransform.h"

namespace weapons_test {
namespace {

namespace UI = VeloranFPSRuntime::UIModules;
using VeloranFPSRuntime::GameContract::RecordingGame;
using VeloranFPSRuntime::SystemModules::HealthModules::CharacterHealth;
using VeloranFPSRuntime::SystemModules::HealthModules::ObjectHealth;
using VeloranFPSRuntime::WeaponModules::FireMode;
using VeloranFPSRuntime::WeaponModules::WeaponShootingSystem;
using VeloranFPSRuntime::WeaponModules::WeaponStandardReloadSystem;

/// A gun whose shots do nothing.
class SilentGun : public WeaponShootingSystem {
protected:
    void MakeShoot() override {}
};

// Each test puts its readouts on top of two shared sources built in the constructor, a reload
// system and a character health on separate objects. A test writes the sources' fields directly,
// steps the engine and then checks what the UI component holds.
class HudReadoutsTest : public HudTest {
protected:
    HudReadoutsTest() {
        engine::GameObject* gun = engine::GameObject::Create("Gun");
        ammo = gun->AddComponent<WeaponStandardReloadSystem>();
        engine::GameObject* body = engine::GameObject::Create("Body");
        health = body->AddComponent<CharacterHealth>();
    }
    /// A UI object with a U and the readout R on it.
    template <class R, class U> std::pair<R*, U*> Readout() {
        // The tests never hand the UI component to the readout, so the readout has to find it on
        // its own object. That is why U is added before R. The pair comes back readout first,
        // which is the order the structured bindings rely on.
        engine::GameObject* go = engine::GameObject::Create("Readout");
        go->AddComponent<engine::RectTransform>();
        U* ui = go->AddComponent<U>();
        return {go->AddComponent<R>(), ui};
    }
    // Writes both fields directly, so a test can also set pairs such as 3 of 0, where the health
    // lies above its maximum.
    void SetHealth(float value, float maximum) {
        health->maxHealth = maximum;
        health->health = value;
    }

    WeaponStandardReloadSystem* ammo = nullptr;
    CharacterHealth* health = nullptr;
};

// One count and capacity pair feeds the magazine, the reserve and the health, so a single expected
// fraction must appear on all three sliders. 15 of 30 gives 0.5 and 30 of 30 gives 1.
TEST_F(HudReadoutsTest, SlidersShowFractionsOfTheirCapacitiesAndZeroForAnEmptyOne) {
    auto [magazine, magazineSlider] = Readout<UI::AmmoSliderDrawer, engine::Slider>();
    auto [reserve, reserveSlider] = Readout<UI::ClipSliderDrawer, engine::Slider>();
    auto [life, lifeSlider] = Readout<UI::HealthSlider, engine::Slider>();
    magazine->ammoSystem = ammo;
    reserve->reloadSystem = ammo;
    life->reference = health;
    struct Case {
        int count, capacity;
        float shown;
    };
    // The last two cases have no capacity to divide by. Both must give 0, for an empty count and
    // for 3 of 0 alike, and not infinity or a full slider.
    for (const Case c :
         {Case{15, 30, 0.5f}, Case{30, 30, 1.0f}, Case{0, 30, 0.0f}, Case{0, 0, 0.0f}, Case{3, 0, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.count) + " of " + std::to_string(c.capacity));
        ammo->maxAmmoCount = c.capacity;
        ammo->ammoCount = c.count;
        ammo->maxClipCount = c.capacity;
        ammo->clipCount = c.count;
        SetHealth(static_cast<float>(c.count), static_cast<float>(c.capacity));
        // One frame is all the readouts get to pick up the new values, so a readout that lagged by
        // a frame would still show the fraction of the case before.
        engine.RunFrames(1);
        EXPECT_FLOAT_EQ(magazineSlider->GetValue(), c.shown);
        EXPECT_FLOAT_EQ(reserveSlider->GetValue(), c.shown);
        EXPECT_FLOAT_EQ(lifeSlider->GetValue(), c.shown);
    }
}

// The three numbers differ on purpose for the checks: a receiver that read a neighbouring field,
// say the reserve's capacity in place of its count, would show 512 where 256 is expected.
TEST_F(HudReadoutsTest, CountTextsShowTheReserveAndBothCapacities) {
    auto [reserve, reserveText] = Readout<UI::ClipCountReceiver, engine::Text>();
    auto [maxBullets, maxBulletsText] = Readout<UI::MaxBulletCountReceiver, engine::Text>();
    auto [maxReserve, maxReserveText] = Readout<UI::MaxClipCountReceiver, engine::Text>();
    reserve->reloadSystem = ammo;
    maxBullets->ammoSystem = ammo;
    maxReserve->reloadSystem = ammo;
    ammo->maxAmmoCount = 30;
    ammo->clipCount = 256;
    ammo->maxClipCount = 512;
    engine.RunFrames(1);
    EXPECT_EQ(reserveText->GetText(), "256");
    EXPECT_EQ(maxBulletsText->GetText(), "30");
    EXPECT_EQ(maxReserveText->GetText(), "512");
}

TEST_F(HudReadoutsTest, TheBulletCountReachesTheLevelHudInTheFirstFrameAndThenOnlyOnChanges) {
    // This receiver gets no text component. Its output is the call to the level HUD, which
    // RecordingGame counts.
    auto* receiver = engine::GameObject::Create("Bullets")->AddComponent<UI::BulletCountReceiver>();
    receiver->ammoSystem = ammo;
    ammo->maxAmmoCount = 30;
    ammo->ammoCount = 0;
    {
        // The recorder stands for the level HUD while it is in scope. The closing brace removes
        // it, so the change to 11 further down happens with no HUD present.
        RecordingGame game;
        engine.RunFrames(3);
        EXPECT_EQ(game.Count("ShowRemainingBullets"), 1); // 0 differs from the -1 remembered at the start
        EXPECT_EQ(game.remainingBullets, 0);
        ammo->ammoCount = 12;
        // Three frames with the count at 12 add a single call, which shows that the receiver
        // compares with the remembered count and does not report every frame.
        engine.RunFrames(3);
        EXPECT_EQ(game.Count("ShowRemainingBullets"), 2);
        EXPECT_EQ(game.remainingBullets, 12);
    }
    ammo->ammoCount = 11; // no level HUD: nothing is handed over, the count is still remembered
    engine.RunFrames(1);
    EXPECT_EQ(receiver->tempAmmo, 11);
    // A HUD that appears later is not told the count at once: the receiver already remembers 11,
    // the count is still 11, and so no call is made until it changes.
    RecordingGame later;
    engine.RunFrames(1);
    EXPECT_EQ(later.Count("ShowRemainingBullets"), 0);
}

TEST_F(HudReadoutsTest, TheFireModeTextNamesTheActiveModeAndKeepsItsTextOtherwise) {
    engine::GameObject* gunObject = engine::GameObject::Create("Rifle");
    // The gun object stays inactive throughout; the readout reads its fire-mode field all the
    // same.
    gunObject->SetActive(false);
    auto* gun = gunObject->AddComponent<SilentGun>();
    auto [receiver, text] = Readout<UI::FireModeReceiver, engine::Text>();
    receiver->shootingSystem = gun;
    // Replaces the label for Free alone. The expected "Single", "Queue" and "Mute" are the labels
    // the receiver starts with.
    receiver->free = "Auto";
    text->SetText("designer's text");
    struct Case {
        FireMode active;
        const char* shown;
    };
    // The cases share one text and depend on their order. The first expects the text set above to
    // survive a combination of two modes, and the last expects the same "Mute" that the case
    // before it left.
    const Case cases[] = {
        {FireMode::Single | FireMode::Free, "designer's text"},
        {FireMode::Free, "Auto"},
        {FireMode::Single, "Single"},
        {FireMode::Queue, "Queue"},
        {FireMode::Mute, "Mute"},
        {FireMode::All, "Mute"},
    };
    for (const Case& c : cases) {
        gun->activeFireMode = c.active;
        engine.RunFrames(1);
        EXPECT_EQ(text->GetText(), c.shown) << static_cast<int>(c.active);
    }
    // The gun allows two modes and fires in one: the readout names the one it fires in.
    gun->fireMode = FireMode::Single | FireMode::Free;
    gun->activeFireMode = FireMode::Single;
    engine.RunFrames(1);
    EXPECT_EQ(text->GetText(), "Single");
}

TEST_F(HudReadoutsTest, HealthShowsAsPointsOrPercentageAndIsWrittenOnlyWhenItChanges) {
    struct Case {
        UI::HealthPointsReceiver::DisplayType display;
        float health, maximum;
        const char* shown;
    };
    using enum UI::HealthPointsReceiver::DisplayType;
    // Points prints the health itself, while Present prints health / maximum * 100: 37.5 of 150
    // gives 25. A maximum of 0 gives "0", and 1 of 3 shows that the float is printed with its
    // digits and not rounded to a whole number.
    const Case cases[] = {
        {Points, 37.5f, 150.0f, "37.5"}, {Points, 75.0f, 150.0f, "75"}, {Present, 37.5f, 150.0f, "25"},
        {Present, 75.0f, 150.0f, "50"},  {Present, 50.0f, 0.0f, "0"},   {Present, 1.0f, 3.0f, "33.333332"},
    };
    auto [receiver, text] = Readout<UI::HealthPointsReceiver, engine::Text>();
    receiver->reference = health;
    for (const Case& c : cases) {
        receiver->display = c.display;
        SetHealth(c.health, c.maximum);
        // The receiver writes when the health differs from the one it remembers. Putting back -1,
        // which no case uses, forces a write even if two neighbouring cases were to share a health
        // and differ in display or maximum alone.
        receiver->lastHealth = -1.0f;
        engine.RunFrames(1);
        EXPECT_EQ(text->GetText(), c.shown) << c.health << " of " << c.maximum;
    }
    // A text the receiver would not produce itself makes any needless write visible during the
    // next two frames.
    text->SetText("untouched");
    engine.RunFrames(2);
    EXPECT_EQ(text->GetText(), "untouched");
    // The display and the maximum of 3 are left over from the last case, so the new text is a long
    // fraction. The check asks just that a write took place.
    health->health = 0.5f;
    engine.RunFrames(1);
    EXPECT_NE(text->GetText(), "untouched");
}

TEST_F(HudReadoutsTest, TheDamageScreenGrowsOpaqueBelowItsStartPoint) {
    auto [screen, image] = Readout<UI::DamageScreenDrawer, engine::Image>();
    screen->characterHealth = health;
    // The minimum is the health at which the screen is fully opaque, so it is fixed here for the
    // alphas below to hold.
    health->minHealth = 0.0f;
    // The alpha rises linearly from the start point, 25, down to the minimum, 0: at 10 it is (25 -
    // 10) / (25 - 0) = 0.6. Above the start point it stays at 0 and does not go negative, as 100
    // shows.
    for (const auto& [value, alpha] : {std::pair{100.0f, 0.0f}, {25.0f, 0.0f}, {10.0f, 0.6f}, {0.0f, 1.0f}}) {
        health->health = value;
        engine.RunFrames(1);
        EXPECT_NEAR(image->color.a, alpha, 1e-6f) << value;
    }
    EXPECT_FLOAT_EQ(image->color.r, 1.0f); // the colour stays
    // With the start point equal to the minimum the range is zero wide, and the formula would
    // divide 0 by 0. The expected result is a transparent screen.
    EXPECT_EQ(UI::DamageScreenDrawer::Alpha(25.0f, 25.0f, 25.0f), 0.0f);
}

TEST_F(HudReadoutsTest, FindingAHealthLooksAboveFirstThenBelow) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    auto* above = parent->AddComponent<ObjectHealth>();
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->GetTransform().SetParent(&parent->GetTransform());
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->GetTransform().SetParent(&panel->GetTransform());
    auto* below = child->AddComponent<ObjectHealth>();
    // The panel has a health on its parent and another on its child, so the result shows which
    // direction is searched first.
    auto* slider = panel->AddComponent<UI::HealthSlider>();
    slider->FindHealthComponent();
    EXPECT_EQ(slider->reference.Get(), above);
    auto* points = child->AddComponent<UI::HealthPointsReceiver>();
    points->FindHealthComponent();
    EXPECT_EQ(points->reference.Get(), below); // its own object counts as above
    engine::Object::Destroy(above);
    // The frame lets the destruction take effect before the second search, which then has nothing
    // above to find and must turn to the child.
    engine.RunFrames(1);
    // Clearing the reference makes sure that the next result comes from the new search and not
    // from the earlier one.
    slider->reference = nullptr;
    slider->FindHealthComponent();
    EXPECT_EQ(slider->reference.Get(), below);
}

TEST_F(HudReadoutsTest, WeaponReadoutsShowTheIdentifiedItemsPictureNameAndType) {
    auto item = std::make_unique<VeloranFPSRuntime::InventoryModules::EquippableItem>();
    item->itemName = "Carbine";
    item->itemType = "Rifle";
    item->itemImage = std::make_shared<engine::Texture2D>(64, 32);
    item->itemImage->name = "textures/ui/Carbine.png";
    auto* identifier = engine::GameObject::Create("Carbine FP")
                           ->AddComponent<VeloranFPSRuntime::InventoryModules::EquippableObjectIdentifier>();
    // The identifier gets a plain pointer while the test keeps ownership, so the item has to live
    // as long as frames are run.
    identifier->SetItem(item.get());
    auto [picture, image] = Readout<UI::WeaponImageReceiver, engine::Image>();
    auto [name, nameText] = Readout<UI::WeaponNameReceiver, engine::Text>();
    auto [type, typeText] = Readout<UI::WeaponTypeReceiver, engine::Text>();
    picture->weaponIdentifier = identifier;
    name->weaponIdentifier = identifier;
    type->weaponIdentifier = identifier;
    engine.RunFrames(1);
    // The sprite names its texture by the texture's name, here a file path, and its rectangle
    // takes the texture's width of 64.
    EXPECT_EQ(image->GetSprite().texture, "textures/ui/Carbine.png");
    EXPECT_FLOAT_EQ(image->GetSprite().rect.width, 64.0f);
    EXPECT_EQ(nameText->GetText(), "Carbine");
    EXPECT_EQ(typeText->GetText(), "Rifle");
    // A picture made at run time has no file for a sprite to name.
    item->itemImage = std::make_shared<engine::Texture2D>(8, 8);
    // The item is read again in this frame: the replaced picture takes effect without setting the
    // identifier anew, and having no name it leaves the sprite empty.
    engine.RunFrames(1);
    EXPECT_TRUE(image->GetSprite().IsNone());
}

} // namespace
} // namespace weapons_test
