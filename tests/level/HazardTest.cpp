// The level's shootable objects and pickups, reached the way the game reaches them: the physics gun's aiming ray
// on a sentry gun and a barrel, the player walking into an air drop, the "Adernaline" action on the HUD's button.

#include "level/FrontendLinks.h"
#include "level/Hazards/AdrenalineGameplayController.h"
#include "level/Hazards/AirDropCollector.h"
#include "level/Hazards/ExplosiveBarrels.h"
#include "level/Hazards/SentryGunBehaviour.h"
#include "level/LevelTypes.h"
#include "level/Objectives/ModeAllLevels.h"
#include "level/Spawning/LevelManager.h"

#include "ai/Core/AIController.h"
#include "ai/Health/AICharacterHealth.h"
#include "gamedata/managers/PlayerDataManager.h"
#include "player/Health/FPHealth.h"
#include "weapons/Bullets/PhysicsBullet.h"
#include "weapons/Bullets/WeaponPhysicsShootingSystem.h"

#include "platform/render/mesh/MeshRenderer.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "tests/support/TempFolder.h"
#include "tests/weapons/WeaponsTestSupport.h"

namespace level_test {
namespace {

using Quorvane::AdrenalineGameplayController;
using Quorvane::AirDropCollector;
using Quorvane::ExplosiveBarrels;
using Quorvane::LevelManager;
using Quorvane::SentryGunBehaviour;
using VeloranFPSRuntime::FPHealth;
using VeloranFPSRuntime::AIModules::AICharacterHealth;
using VeloranFPSRuntime::WeaponModules::BulletItem;
using VeloranFPSRuntime::WeaponModules::PhysicsBullet;
using VeloranFPSRuntime::WeaponModules::WeaponPhysicsShootingSystem;

/// The menus' reward pop-up, writing down what it was asked to show.
class RecordingPopup : public Quorvane::IRewardPopup {
public:
    std::vector<std::string> shown;
    // Registered for just as long as the object lives, so a test gets the pop-up by declaring one,
    // and the link is withdrawn before the object is gone.
    RecordingPopup() { Quorvane::GameLinks::Register<IRewardPopup>(*this); }
    ~RecordingPopup() override { Quorvane::GameLinks::Unregister<IRewardPopup>(*this); }
    void ShowAcknowledegementPanel(Quorvane::ItemType type, const std::string& text) override {
        shown.push_back(Quorvane::ItemTypeName(type) + ": " + text);
    }
};

// The receiver's usual actions plus the one the adrenaline button listens to. The spelling must
// match the name tapped in AdrenalineTest::Press.
std::vector<std::string> ActionNames() {
    std::vector<std::string> names = engine::test::ReceiverActionNames();
    names.push_back("Adernaline");
    return names;
}

// A physics gun fixture with a live level beside it. The helpers build the smallest turret, player
// and enemy that the hazards can work on, and the tests read the results from health values, the
// level's counters and stored preferences.
class HazardTest : public weapons_test::ReceiverTest {
protected:
    static constexpr int kBulletLayer = 8;
    HazardTest() : ReceiverTest(ActionNames()) {
        // The temp member is built before the constructor body runs, so its path can be used here,
        // ahead of the level and the objects that read or store data.
        engine::DataFolder::SetCurrent(engine::DataFolder(temp.Path() / "data"));
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        Quorvane::RegisterLevelTypes();
        // A running level with nothing to spawn, whose counters the objects raise.
        Quorvane::Levels row;
        row.totalTime = 300.0f;
        table.Levels.push_back(row);
        engine::GameObject* go = engine::GameObject::Create("Level");
        // Held inactive while its references are filled in, then switched on at the end. Activated
        // earlier, the level manager could start without its table, spawner or player point.
        go->SetActive(false);
        level = go->AddComponent<LevelManager>();
        // Both references point at members of the fixture instead of loaded assets, so the row
        // added above is the one the level reads.
        level->modeAllLevels = engine::AssetRef<Quorvane::ModeAllLevels>(&table);
        level->spawningObject = engine::AssetRef<Quorvane::AsyncSpawner::AsyncSpawningObjects>(&spawner);
        level->allPlayerCharacterPoints.push_back({&go->GetTransform()});
        go->SetActive(true);
    }

    /// The player's body: tagged "Player", a box on a kinematic body, the player's health of `health`.
    static FPHealth* Player(const engine::Vector3& at, float health = 100.0f) {
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetTag("Player");
        go->GetTransform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = engine::Vector3(1.0f, 2.0f, 1.0f);
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* h = go->AddComponent<FPHealth>();
        // Both values are set so that the player starts full whatever the amount: 1000 outlasts a
        // long burst of 20-point shots, and 250 survives a barrel's 100.
        h->maxHealth = health;
        h->health = health;
        return h;
    }
    // Keeps the default health of 100, which one barrel blast empties. The box gives the blast and
    // the rays something to meet.
    static AICharacterHealth* Enemy(const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("Enemy");
        go->GetTransform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>();
        return go->AddComponent<AICharacterHealth>();
    }
    static engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                                     const engine::Vector3& local = {}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // The parent is set without keeping the world position, then the offset is applied in the
        // parent's space. A fire point at z 0.6 under a gun at y 1 thus ends up 1 m up and 0.6 m
        // ahead of the turret's root.
        go->GetTransform().SetParent(&parent.GetTransform(), false);
        go->GetTransform().SetLocalPosition(local);
        return go;
    }
    /// A turret at `at`: its gun and fire point 1 m up, a box to be shot, a health bar and an explosion template.
    SentryGunBehaviour* Sentry(const engine::Vector3& at) {
        engine::GameObject* root = engine::GameObject::Create("Sentry");
        root->GetTransform().SetPosition(at);
        root->SetActive(false);
        engine::GameObject* gunObject = Child(*root, "Gun", {0, 1, 0});
        // A child of the gun, so it turns with it and the sight ray starts from where the gun
        // points.
        engine::GameObject* eye = Child(*gunObject, "Fire point", {0, 0, 0.6f});
        // Centred on the root, the box spans y -0.5 to 0.5. It lies in the path of a shot along
        // the Z axis but below the turret's own sight ray at y 1.
        Child(*root, "Body")->AddComponent<engine::BoxCollider>()->size = engine::Vector3(1.0f, 1.0f, 1.0f);
        engine::GameObject* bar = Child(*root, "Health", {0, 2, 0});
        engine::GameObject* fill = Child(*bar, "Fill");
        auto* s = root->AddComponent<SentryGunBehaviour>();
        s->gun = &gunObject->GetTransform();
        s->FirPoint = &eye->GetTransform();
        // The bar as a whole is shown and hidden, while the fill inside it is scaled along x to
        // the health left.
        s->SentaryHealth = bar;
        s->SentaryHealthBar = &fill->GetTransform();
        s->Explosion = engine::GameObject::CreateTemplate("Sentry explosion");
        root->SetActive(true);
        return s;
    }
    /// A physics gun at the origin aiming along +Z through the main camera.
    WeaponPhysicsShootingSystem* PhysicsGun() {
        weapons_test::MakeMainCamera();
        engine::GameObject* b = engine::GameObject::CreateTemplate("Bullet");
        b->AddComponent<engine::SphereCollider>()->radius = 0.02f;
        // Without gravity the bullet keeps to the line of the aiming ray even at a target 20 m
        // away.
        b->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* bullet = b->AddComponent<PhysicsBullet>();
        bullet->SetPoolObjectID("bullet0");
        bullet->SetBulletItem(&item);
        auto* s = gun.Arm<WeaponPhysicsShootingSystem>(30, 30);
        s->startFireMode = "Single";
        s->SetSingleFireRate(600.0f); // 0.1 s between shots
        s->SetBullet(bullet);
        gun.object->SetActive(true);
        // Bullets in flight stay out of the aiming ray, as the game's bullet layer does.
        return s;
    }
    /// One trigger pull and its release.
    void Shoot(WeaponPhysicsShootingSystem& s) {
        // Three frames held and three released take 0.1 s at 60 frames a second, as long as the
        // gap between shots, so the next pull is not held back by the fire rate.
        s.SetAttackKeyPerformed(true);
        engine.RunFrames(3);
        s.SetAttackKeyPerformed(false);
        engine.RunFrames(3);
    }
    static std::size_t LiveCopies(const std::string& name) {
        std::size_t n = 0;
        // Inactive objects are searched as well, so a copy that was merely switched off still
        // counts. The template itself lacks the " (Clone)" ending and is left out.
        for (engine::Transform* t : engine::GameObject::FindObjectsOfType<engine::Transform>(true))
            n += t->GetGameObject().GetName() == name + " (Clone)";
        return n;
    }

    engine::test::TempFolder temp{"tess_hazards"};
    Quorvane::ModeAllLevels table;
    Quorvane::AsyncSpawner::AsyncSpawningObjects spawner;
    LevelManager* level = nullptr;
    // The bullet template holds this item's address, so the item lives in the fixture and not
    // inside PhysicsGun.
    BulletItem item;
    weapons_test::Gun gun;
};

TEST_F(HazardTest, ASentrySweepsWhenThePlayerNearsThenTurnsAndFiresEveryHalfSecondWhileItSeesThePlayer) {
    SentryGunBehaviour* s = Sentry({0, 0, 0});
    FPHealth* player = Player({15, 1, 0}, 1000.0f);
    std::vector<double> hits;
    // Notes the scaled time of each hit, from which the gaps between shots are worked out later,
    // and checks that each hit carries the turret's full shot damage.
    player->OnTakeDamageCallback.Add([&](float amount) {
        EXPECT_EQ(amount, SentryGunBehaviour::kShotDamage);
        hits.push_back(engine::Time::ScaledTime());
    });
    RunSeconds(3.9);
    EXPECT_FALSE(s->StartDetection) << "dormant for 4 s";
    // The fallback of -1 tells a flag that was written as 0 from one that was not written at all:
    // the turret must have stored 0 by now.
    EXPECT_EQ(engine::Preferences::GetInt("SentryDestroyed", -1), 0);
    RunSeconds(0.2);
    EXPECT_TRUE(s->StartDetection);

    // 15 m from a radius of 12: the sweep runs, nothing fires.
    const engine::Quaternion before = s->gun->GetRotation();
    RunSeconds(1.0);
    EXPECT_TRUE(s->IdleMovement.IsActive());
    EXPECT_NE(s->gun->GetRotation(), before);
    EXPECT_TRUE(hits.empty());

    // 10 m: the sweep ends for good, the gun turns to the player and fires every 0.5 s once the ray meets it.
    player->GetTransform().SetPosition({10, 1, 0});
    // One frame is enough to end the sweep, because the turret notices the player in reach before
    // it has turned to face it.
    engine.RunFrames(1);
    EXPECT_FALSE(s->IdleMovement.IsActive());
    RunSeconds(4.0);
    // The gun began facing +Z and the player stands along +X at the gun's height, so a forward x
    // of 1 means a full quarter turn with no tilt.
    EXPECT_NEAR(s->gun->GetForward().x, 1.0f, 1e-3f);
    ASSERT_GE(hits.size(), 5u);
    // Shots fall on whole frames, so a gap may miss the rate by a frame. The tolerance of 1.5
    // frames is 0.025 s.
    for (std::size_t i = 1; i < hits.size(); ++i)
        EXPECT_NEAR(hits[i] - hits[i - 1], s->fireRate, 1.5 / 60.0) << "shot " << i;
    // Every loss of health must come from a recorded hit: six hits, for example, leave 1000 - 120
    // = 880.
    EXPECT_FLOAT_EQ(player->GetHealth(), 1000.0f - 20.0f * static_cast<float>(hits.size()));

    // Back beyond the radius: no more shots and no second sweep.
    player->GetTransform().SetPosition({15, 1, 0});
    const std::size_t shots = hits.size();
    RunSeconds(2.0);
    EXPECT_EQ(hits.size(), shots);
    EXPECT_FALSE(s->IdleMovement.IsActive());

    // Within the radius but out of sight (something in between): no shot.
    player->GetTransform().SetPosition({8, 1, 0});
    // The wall stands halfway between turret and player and spans y -0.5 to 2.5, so it cuts the
    // ray at y 1. No frame runs between moving the player and placing the wall, which gives the
    // turret no clear moment to fire.
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->GetTransform().SetPosition({4, 1, 0});
    wall->AddComponent<engine::BoxCollider>()->size = engine::Vector3(0.2f, 3.0f, 3.0f);
    RunSeconds(2.0);
    EXPECT_EQ(hits.size(), shots);
}

TEST_F(HazardTest, ThePhysicsGunsAimingRayTakesTenOffASentryWhichBlowsUpOnTheTenthShotAndCounts) {
    SentryGunBehaviour* s = Sentry({0, 0, 20});
    engine::GameObject* bar = s->SentaryHealth.Get();
    engine::Transform* fill = s->SentaryHealthBar.Get();
    WeaponPhysicsShootingSystem* shooter = PhysicsGun();
    engine.RunFrames(2);
    EXPECT_FALSE(bar->GetActiveSelf()) << "the bar is hidden until the first hit";
    for (int shot = 1; shot <= 9; ++shot) {
        Shoot(*shooter);
        RunSeconds(0.6); // the bullet lands before the next aiming ray
        EXPECT_TRUE(bar->GetActiveSelf());
        // Each shot takes 10 of 100, so the fill reads 0.7 after the third. As this is checked
        // once the bullet has landed, it also shows that the landing takes nothing more.
        EXPECT_NEAR(fill->GetLocalScale().x, 1.0f - 0.1f * static_cast<float>(shot), 1e-4f) << "shot " << shot;
    }
    EXPECT_EQ(level->maxBulletsFired, 9);
    EXPECT_EQ(engine::Preferences::GetInt("SentryDestroyed"), 0);
    // The tenth shot brings the health to zero. The badge flag, the hidden bar and the explosion
    // are checked straight after it, while the level's count comes later with the removal.
    Shoot(*shooter);
    EXPECT_EQ(engine::Preferences::GetInt("SentryDestroyed"), 1) << "the badge flag";
    EXPECT_FALSE(bar->GetActiveSelf());
    ASSERT_EQ(LiveCopies("Sentry explosion"), 1u);
    RunSeconds(0.3);
    EXPECT_FALSE(s->GetGameObject().GetActiveSelf()) << "vanished 0.3 s after the blast";
    EXPECT_EQ(level->sentryGunsDestroyed, 0);
    // Shoot itself ran for 0.1 s, so these waits end about 0.4, 0.9 and 1.3 s after the pull: past
    // the vanishing at 0.3, the explosion's end at 0.7 and the removal at 1.1.
    RunSeconds(0.5);
    EXPECT_EQ(LiveCopies("Sentry explosion"), 0u) << "the explosion lasts 0.7 s";
    RunSeconds(0.4);
    EXPECT_EQ(level->sentryGunsDestroyed, 1) << "counted when removed, 0.8 s after vanishing";
    EXPECT_EQ(level->maxBulletsFired, 10);
}

TEST_F(HazardTest, ABarrelShotOnceHitsEveryEnemyAndThePlayerInReachForAHundredAndVanishes) {
    engine::GameObject* barrelObject = engine::GameObject::Create("Barrel");
    barrelObject->GetTransform().SetPosition({0, 0, 20});
    barrelObject->AddComponent<engine::BoxCollider>();
    auto* barrel = barrelObject->AddComponent<ExplosiveBarrels>();
    barrel->coverageRadius = 5.0f;
    barrel->explosion = engine::GameObject::CreateTemplate("Barrel explosion");
    // Distances from the barrel are 2, 4 and 8 m for the enemies and about 3.6 m for the player,
    // against a reach of 5. All of them stand clear of the shot's path or behind the barrel, so
    // the ray meets the barrel first.
    AICharacterHealth* near1 = Enemy({-2, 0, 20});
    AICharacterHealth* near2 = Enemy({0, 0, 24});
    AICharacterHealth* far = Enemy({8, 0, 20});
    FPHealth* player = Player({3, 0, 18}, 250.0f);
    WeaponPhysicsShootingSystem* shooter = PhysicsGun();
    engine.RunFrames(2);
    Shoot(*shooter);
    // Counts the two enemies killed. The player was hit too but does not add to it.
    EXPECT_EQ(level->killWithBarrel, 2);
    EXPECT_EQ(near1->GetHealth(), 0.0f);
    EXPECT_EQ(near2->GetHealth(), 0.0f);
    EXPECT_EQ(far->GetHealth(), 100.0f) << "beyond the reach";
    EXPECT_EQ(player->GetHealth(), 150.0f);
    EXPECT_EQ(LiveCopies("Barrel explosion"), 1u);
    RunSeconds(0.3);
    EXPECT_FALSE(barrelObject->GetActiveSelf());
    RunSeconds(0.85);
    EXPECT_EQ(LiveCopies("Barrel explosion"), 0u);
    // The search includes inactive objects, so an empty result means the barrel was destroyed and
    // not just hidden.
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<ExplosiveBarrels>(true).empty()) << "removed";
}

TEST_F(HazardTest, ABarrelWithHealthLeftHoldsAndOneWithParentRemovesTheParent) {
    engine::GameObject* stack = engine::GameObject::Create("Barrel stack");
    engine::GameObject* go = Child(*stack, "Barrel");
    auto* barrel = go->AddComponent<ExplosiveBarrels>();
    // 150 takes two hits: the first leaves 50 and nothing bursts, the second goes below zero and
    // sets the blast off.
    barrel->explosiveBarrelHealth = 150.0f;
    barrel->coverageRadius = 3.0f;
    barrel->ParentObject = stack;
    AICharacterHealth* enemy = Enemy({1, 0, 0});
    engine.RunFrames(2);
    barrel->DeductHealth(100.0f);
    EXPECT_EQ(enemy->GetHealth(), 100.0f);
    barrel->DeductHealth(100.0f);
    EXPECT_EQ(enemy->GetHealth(), 0.0f);
    EXPECT_EQ(level->killWithBarrel, 1);
    RunSeconds(0.35);
    EXPECT_FALSE(stack->GetActiveSelf()) << "the parent object goes";
}

TEST_F(HazardTest, TheAirDropRewardsThePlayerOnlyThroughTheLinkAndGoesAfterAFraction) {
    RecordingPopup popup;
    engine::GameObject* hud = engine::GameObject::Create("HUD");
    // Left without button, images or text: the reward must reach the shot count even when there is
    // nothing to draw it on.
    auto* adrenaline = hud->AddComponent<AdrenalineGameplayController>();
    engine::GameObject* crate = engine::GameObject::Create("Air drop");
    crate->GetTransform().SetPosition({0, 0, 6});
    auto* trigger = crate->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    auto* mesh = crate->AddComponent<engine::MeshRenderer>();
    auto* drop = crate->AddComponent<AirDropCollector>();
    drop->adrenalineShotRewardAmount = 2;
    drop->airDropCollider = trigger;
    drop->airDropMeshRenderer = mesh;

    // Something that is not the player passes through first.
    engine::GameObject* other = engine::GameObject::Create("Crate");
    other->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    auto* otherBody = other->AddComponent<engine::Rigidbody>();
    otherBody->isKinematic = true;
    FPHealth* player = Player({0, 0, 0});
    auto* body = player->GetGameObject().GetComponent<engine::Rigidbody>();
    engine.RunFrames(2);
    // A kinematic body moved this way travels with the physics step, so frames must run before the
    // trigger can notice it.
    otherBody->MovePosition({0, 0, 6});
    engine.RunFrames(3);
    EXPECT_EQ(adrenaline->adrenalineShotsAvailable, 0);
    EXPECT_TRUE(trigger->GetEnabled());

    body->MovePosition({0, 0, 6});
    engine.RunFrames(2);
    EXPECT_EQ(adrenaline->adrenalineShotsAvailable, 2);
    EXPECT_EQ(level->airDropsCollected, 1);
    EXPECT_EQ(popup.shown, (std::vector<std::string>{"Adernaline: 2 ADERNALINE"}));
    // The collider and the mesh go off at once, so the drop can't be collected twice or seen
    // during the 0.15 s that its object still exists.
    EXPECT_FALSE(trigger->GetEnabled());
    EXPECT_FALSE(mesh->GetEnabled());
    // With the two frames above, about 0.13 s have passed since the move, just short of the
    // removal. The next wait brings it to about 0.23 s.
    RunSeconds(0.1);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<AirDropCollector>().size(), 1u);
    RunSeconds(0.1);
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<AirDropCollector>().empty()) << "removed after 0.15 s";
    EXPECT_EQ(level->airDropsCollected, 1);
}

// Adds the HUD's adrenaline button to the running level. Each test presses it through the input
// action, so the path from the tap to the player's health is covered.
class AdrenalineTest : public HazardTest {
protected:
    /// The HUD's button with its images, count and hint, `shots` in the item stock before it is made.
    AdrenalineGameplayController* Button(int shots, int boost = 30) {
        // The controller reads its shots from the stock as it starts, so the stock has to be
        // written before the object is activated.
        Quorvane::PlayerDataManager::SetGamePlayItem(Quorvane::ItemType::Adernaline, shots);
        engine::GameObject* go = engine::GameObject::Create("Adrenaline");
        go->SetActive(false);
        auto* a = go->AddComponent<AdrenalineGameplayController>();
        a->adrenalineHealthBoostAmount = boost;
        a->adrenalineButton = Child(*go, "Button")->AddComponent<engine::Image>();
        a->adrenalineFillImage = Child(*go, "Fill")->AddComponent<engine::Image>();
        a->adrenlineShotsRemaingText = Child(*go, "Count")->AddComponent<engine::Text>();
        a->adrenalineOnBoarding = Child(*go, "Hint");
        go->SetActive(true);
        return a;
    }
    void Press() { Tap("Adernaline"); }
};

TEST_F(AdrenalineTest, AShotFillsTheButtonThenHealsAndTheStockIsWrittenBack) {
    AdrenalineGameplayController* a = Button(2);
    EXPECT_EQ(a->adrenalineShotsAvailable, 2) << "read from the item stock";
    EXPECT_EQ(a->adrenlineShotsRemaingText->GetText(), "2");
    FPHealth* player = Player({0, 0, 0});
    player->health = 50.0f;
    Press();
    EXPECT_FALSE(a->isButtonInteractable);
    RunSeconds(0.2);
    EXPECT_GT(a->adrenalineFillImage->GetFillAmount(), 0.3f);
    EXPECT_EQ(player->GetHealth(), 50.0f) << "nothing before the fill completes";
    Press(); // pressed again while filling: no second shot
    RunSeconds(0.4);
    EXPECT_EQ(player->GetHealth(), 80.0f);
    // Holds the health read before the boost: 50 here, while the player now has 50 + 30 = 80.
    EXPECT_EQ(a->playerCurrentHealth, 50.0f);
    EXPECT_EQ(a->adrenalineShotsAvailable, 1);
    EXPECT_EQ(a->adrenlineShotsRemaingText->GetText(), "1");
    EXPECT_EQ(a->adrenalineFillImage->GetFillAmount(), 0.0f);
    EXPECT_TRUE(a->isButtonInteractable);

    // The amount is added to what is left, not put in its place: 1 + 2 = 3.
    a->SetAdrenalineAmount(2);
    EXPECT_EQ(a->adrenlineShotsRemaingText->GetText(), "3");
    // Switching the button off is what writes the count back to the stock.
    a->GetGameObject().SetActive(false);
    EXPECT_EQ(Quorvane::PlayerDataManager::GetItemAmount(Quorvane::ItemType::Adernaline), 3);
}

TEST_F(AdrenalineTest, AtFullHealthNothingHappensAndWithoutShotsTheButtonFades) {
    struct Case {
        const char* name;
        int shots;
        float health;
        float alpha; ///< the button's alpha 0.5 s after the press
    };
    // A press is refused for either reason, but only the lack of shots fades the button, to 0.2.
    // In both cases health and shots stay as they were.
    const Case cases[] = {{"full health", 2, 100.0f, 1.0f}, {"no shots", 0, 40.0f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdrenalineGameplayController* a = Button(c.shots);
        FPHealth* player = Player({0, 0, 0});
        player->health = c.health;
        Press();
        RunSeconds(0.6);
        EXPECT_NEAR(a->adrenalineButton->color.a, c.alpha, 1e-4f);
        EXPECT_EQ(player->GetHealth(), c.health);
        EXPECT_EQ(a->adrenalineShotsAvailable, c.shots);
        EXPECT_TRUE(a->isButtonInteractable);
        // Both go before the next case, which makes another button and another object tagged
        // "Player". The frame after lets the requested destruction take place.
        engine::Object::Destroy(&a->GetGameObject());
        engine::Object::Destroy(&player->GetGameObject());
        engine.RunFrames(1);
    }
}

TEST_F(AdrenalineTest, TheLowHealthHintShowsOnceFifteenSecondsInWhileItsCountAllowsIt) {
    FPHealth* player = Player({0, 0, 0});
    VeloranFPSRuntime::GameContract::GameContracts::Level().SetPlayerHealth(player);
    player->health = 25.0f;
    AdrenalineGameplayController* a = Button(1);
    engine::GameObject* hint = a->adrenalineOnBoarding.Get();
    // 14.9 s and then 0.2 s more bracket the 15 s mark, so the hint may come neither early nor
    // late.
    RunSeconds(14.9);
    EXPECT_FALSE(hint->GetActiveSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(hint->GetActiveSelf());
    EXPECT_TRUE(a->isOnBoardingShown);
    // Each showing raises the stored count, which is what limits how often the hint comes back.
    EXPECT_EQ(engine::Preferences::GetInt("AdrenalineOnboarding"), 1);
    // A shot hides it.
    Press();
    RunSeconds(0.6);
    EXPECT_FALSE(hint->GetActiveSelf());
    EXPECT_FALSE(a->isOnBoardingShown);

    // Above 30 the check hides it; past the stored limit it never shows.
    struct Case {
        const char* name;
        float health;
        int stored;
        bool shown;
    };
    // The last case sits on both edges: health of exactly 30 still counts as low, and a stored
    // count of 2 still allows a showing while 3 does not. The two cases that expect no hint come
    // first, while it is still hidden from the shot.
    const Case cases[] = {{"healthy", 60.0f, 0, false}, {"count used up", 20.0f, 3, false}, {"again", 30.0f, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences::SetInt("AdrenalineOnboarding", c.stored);
        player->health = c.health;
        // Off and on again restarts the 15 s wait, so each case is judged on its own stored count
        // and health.
        a->GetGameObject().SetActive(false);
        a->GetGameObject().SetActive(true);
        RunSeconds(15.1);
        EXPECT_EQ(hint->GetActiveSelf(), c.shown);
    }
}

} // namespace
} // namespace level_test
