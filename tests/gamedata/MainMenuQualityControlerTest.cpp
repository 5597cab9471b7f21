// Thinning of the menu scene per device tier.

#include "GameDataFixture.h"

#include "gamedata/quality/MainMenuQualityControler.h"

#include "platform/core/Behaviour.h"

#include <vector>

namespace Quorvane::test {
namespace {

/// Any switchable component: a legacy animation, an image fader or a button animation.
class Animated : public engine::Behaviour {};

// Builds a small menu with one target for each of the controller's four lists, and hands out
// pointers to the targets so that a test can see which ones were switched off.
class MainMenuQualityControlerTest : public GameDataTest {
protected:
    struct Menu {
        engine::GameObject* particles = nullptr;
        Animated* animation = nullptr;
        Animated* fader = nullptr;
        Animated* button = nullptr;
    };
    Menu MakeMenu() {
        Menu menu;
        menu.particles = engine::GameObject::Create("Sparks");
        menu.animation = engine::GameObject::Create("Logo")->AddComponent<Animated>();
        menu.fader = engine::GameObject::Create("Fader")->AddComponent<Animated>();
        menu.button = engine::GameObject::Create("Play")->AddComponent<Animated>();
        // Stays alive until the list is filled, so that the list really holds an entry whose
        // object is then destroyed.
        auto* gone = engine::GameObject::Create("Gone");
        auto* controler = engine::GameObject::Create("Quality")->AddComponent<MainMenuQualityControler>();
        // Empty and destroyed entries first: they must not stop the rest of a list.
        controler->lowEndParticleSystemsToBeDisabled = {nullptr, gone, menu.particles};
        controler->lowEndAnimationToBeDisabled = {nullptr, menu.animation};
        controler->lowEndUiAnimationsToBeDisabled = {nullptr, menu.fader};
        controler->lowEndButtonAnimationsToBeDisabled = {menu.button, nullptr};
        engine::Object::Destroy(gone);
        return menu;
    }
};

TEST_F(MainMenuQualityControlerTest, LowerTiersSwitchOffMoreWhenTheMenuStarts) {
    struct Case {
        std::int32_t tier;
        bool particles, animation, ui; // what stays on
    };
    // Tier 0 switches off the targets of the four lists, tier 1 spares the fader and the button,
    // and tier 2 leaves the menu whole. The menus of earlier passes are not removed and share the
    // same names, so the checks go through the pointers in Menu and not through a search by name.
    for (const Case& c : std::vector<Case>{{0, false, false, false}, {1, false, false, true}, {2, true, true, true}}) {
        // The tier is static and must be set before the frame in which the controller starts.
        PlayerDataManager::QualityLevel = c.tier;
        const Menu menu = MakeMenu();
        EXPECT_TRUE(menu.particles->GetActiveSelf()) << "nothing happens before the controller starts";
        engine.RunFrames(1);
        EXPECT_EQ(menu.particles->GetActiveSelf(), c.particles) << "tier " << c.tier;
        EXPECT_EQ(menu.animation->GetEnabled(), c.animation) << "tier " << c.tier;
        EXPECT_EQ(menu.fader->GetEnabled(), c.ui) << "tier " << c.tier;
        EXPECT_EQ(menu.button->GetEnabled(), c.ui) << "tier " << c.tier;
        EXPECT_TRUE(menu.animation->GetGameObject().GetActiveSelf()) << "components are disabled, not their objects";
    }
}

} // namespace
} // namespace Quorvane::test
