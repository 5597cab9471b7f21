// The player controller's combat assists: auto fire on what the camera points at, the enemy health bar one frame
// behind its batched ray, and the aim assist's small turn toward a nearly aligned enemy.

#include "tests/player/PlayerTestSupport.h"

#include "foundation/GameContract/RecordingGame.h"
#include "foundation/GameContract/ToolkitLinks.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/managers/PlayerDataManager.h"

#include "platform/core/Time.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/graphics/Image.h"

#include <cmath>
#include <optional>

namespace player_test {
namespace {

namespace Contract = VeloranFPSRuntime::GameContract;

// Places targets around a player controller, steps the engine one frame at a time and reads what
// the controller did to a gun's trigger flag, to a health bar's images and to its own yaw.
// AssistTest switches auto fire on and lays the floor before a controller exists, because the
// preference is read when the controller is made. The fixtures for auto fire, the bar and the aim
// assist derive from it. Input and fake state are set before a step and checked after it. Where a
// press or a ray takes effect a frame late, the tests step once to prepare and once more to
// observe.
class FakeGun : public engine::Behaviour, public Contract::IShootingTrigger {
public:
    // Tests assign this directly to set a starting state, which bypasses the setter and so leaves
    // `writes` untouched.
    bool flag = false;
    // Counts setter calls, including those that repeat the present value, so a test can tell
    // "written as false" from "not written at all".
    int writes = 0;
    bool IsAttackKeyPerformed() const override { return flag; }
    void SetAttackKeyPerformed(bool performed) override {
        flag = performed;
        ++writes;
    }
};

class FakeEnemy : public engine::Behaviour, public Contract::IEnemyHealth {
public:
    // Changed by assignment from the tests alone, since both TakeDamage overloads do nothing. 100
    // fills the bar and 0 stands for a dead enemy.
    float health = 100.0f;
    float GetHealth() const override { return health; }
    void TakeDamage(float) override {}
    void TakeDamage(float, const Vector3&) override {}
};

// Has no health to read, so the sentry case depends on the component being there and not on any
// value.
class FakeSentry : public engine::Behaviour, public Contract::ISentryGun {
public:
    void DeductHealth(float) override {}
};

class FakeBarrel : public engine::Behaviour, public Contract::IExplosiveBarrel {
public:
    void DeductHealth(float) override {}
};

// What stands on the camera's line. The last two put a live enemy just outside each end of the
// ray, so both must give the same result as Nothing.
enum class Target { LiveEnemy, DeadEnemy, Sentry, Barrel, Wall, Nothing, EnemyWithinOffset, EnemyBeyondRange };

/// The player stands at the origin facing +Z; the camera is 1.6 m up, so both rays start 0.8 m in front of it.
class AssistTest : public PlayerTest {
protected:
    AssistTest() {
        // Has to come before any controller is made. A test that wants auto fire off must
        // overwrite it before its own MakePlayer call.
        engine::Preferences::SetInt(Quorvane::PreferenceKeys::AutoFireEnabled, 1);
        Floor();
    }

    // Hangs the gun below the player without setting weaponShtootingSystem, so the controller has
    // to find it by itself while the frames run.
    FPRigidbodyController* MakeArmedPlayer() {
        controller = MakePlayer<FPRigidbodyController>();
        GameObject* gunObject = GameObject::Create("Gun");
        gunObject->GetTransform().SetParent(&controller->GetTransform(), false);
        gun = gunObject->AddComponent<FakeGun>();
        return controller;
    }

    /// A target of `kind` in front of the camera: a root object carrying the kind, its collider on a child.
    template <class Kind> Kind* Place(float z, Vector3 size = {2.0f, 2.0f, 0.2f}) {
        GameObject* root = GameObject::Create("Target");
        // Centred at camera height so the level ray crosses the middle: the default 2 m box spans
        // 0.6 m to 2.6 m above the ground.
        root->GetTransform().SetPosition({0.0f, kCameraHeight, z});
        Kind* kind = root->AddComponent<Kind>();
        GameObject* part = GameObject::Create("Part");
        part->GetTransform().SetParent(&root->GetTransform(), false);
        // The ray hits this child, which carries no interface, so a controller that looked at the
        // hit object alone and not at its parents would miss the target.
        part->AddComponent<engine::BoxCollider>()->size = size;
        return kind;
    }

    void Build(Target target) {
        switch (target) {
        case Target::LiveEnemy:
            Place<FakeEnemy>(5.0f);
            break;
        case Target::DeadEnemy:
            // Keeps its collider, so the ray still hits it. What differs from LiveEnemy is the
            // health that is read.
            Place<FakeEnemy>(5.0f)->health = 0.0f;
            break;
        case Target::Sentry:
            Place<FakeSentry>(5.0f);
            break;
        case Target::Barrel:
            Place<FakeBarrel>(5.0f);
            break;
        case Target::Wall:
            // Solid but without any target interface, which separates "hit something else" from
            // "hit nothing".
            Box("Wall", {0.0f, kCameraHeight, 5.0f}, {2.0f, 2.0f, 0.2f});
            break;
        case Target::Nothing:
            break;
        case Target::EnemyWithinOffset:
            // The thin box reaches from 0.55 m to 0.65 m, wholly short of the ray's start at 0.8
            // m.
            Place<FakeEnemy>(0.6f, {2.0f, 2.0f, 0.1f});
            break;
        case Target::EnemyBeyondRange:
            // The near face is at 51.4 m, so a ray starting at 0.8 m would have to be longer than
            // 50.6 m to touch it.
            Place<FakeEnemy>(51.5f);
            break;
        }
    }

    /// Turns the body about the vertical axis by `degrees` (the camera goes with it).
    void Turn(float degrees) { controller->GetTransform().Rotate(Vector3(0.0f, degrees, 0.0f)); }

    // Null until a test or a derived fixture makes the player. Turn and Yaw dereference it without
    // a check.
    FPRigidbodyController* controller = nullptr;
    // Set by MakeArmedPlayer or by the test itself. The health bar and aim assist fixtures leave
    // it null, so their players carry no gun.
    FakeGun* gun = nullptr;
};

struct AutoFireCase {
    const char* name;
    Target target;
    Vector2 stick; ///< x sideways, y forward
    bool press;    ///< the player holds "Attack"
    // Needed because some targets leave the flag alone. The two DeadEnemy rows differ in this
    // value, and each expects it back unchanged.
    bool before;   ///< the trigger flag before the frame
    bool after;
};

class AutoFireTest : public AssistTest, public ::testing::WithParamInterface<AutoFireCase> {};

// Takes two frames: the first brings the held button into manualFire, the second decides the
// trigger with that press already known.
TEST_P(AutoFireTest, HoldsTheTriggerByWhatTheCameraPointsAt) {
    const AutoFireCase& c = GetParam();
    Build(c.target);
    MakeArmedPlayer();
    Stick(c.stick.x, c.stick.y);
    Hold("Attack", c.press);
    engine.StepWithoutFixedStep();
    ASSERT_EQ(controller->manualFire, c.press);
    // Discards whatever the first frame wrote, so the value checked below comes from the second
    // frame alone.
    gun->flag = c.before;
    engine.StepWithoutFixedStep();
    EXPECT_EQ(gun->flag, c.after);
}

constexpr Vector2 kStill{0.0f, 0.0f};
// Forward is the one stick direction in the table that stops a live enemy from firing the gun;
// sideways and backward still fire.
constexpr Vector2 kForward{0.0f, 1.0f};
// Read by target, the rows give these rules. A live enemy, a sentry or a barrel sets the flag,
// except that walking forward at an enemy makes it follow the press. A dead enemy keeps the flag.
// A wall keeps it while the button is held and clears it otherwise. No hit copies the press. The
// name of each row becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoFireTest,
    ::testing::Values(
        AutoFireCase{"LiveEnemyStandingFires", Target::LiveEnemy, kStill, false, false, true},
        AutoFireCase{"LiveEnemyStrafingFires", Target::LiveEnemy, {1.0f, 0.0f}, false, false, true},
        AutoFireCase{"LiveEnemyBackingUpFires", Target::LiveEnemy, {0.0f, -1.0f}, false, false, true},
        AutoFireCase{"WalkingForwardStandsBack", Target::LiveEnemy, kForward, false, true, false},
        AutoFireCase{"WalkingForwardFiresOnThePress", Target::LiveEnemy, kForward, true, false, true},
        AutoFireCase{"DeadEnemyKeepsFiring", Target::DeadEnemy, kStill, false, true, true},
        AutoFireCase{"DeadEnemyKeepsNotFiring", Target::DeadEnemy, kStill, false, false, false},
        AutoFireCase{"SentryFires", Target::Sentry, kStill, false, false, true},
        AutoFireCase{"BarrelFires", Target::Barrel, kStill, false, false, true},
        AutoFireCase{"WallWithThePressKeepsTheFlag", Target::Wall, kStill, true, false, false},
        AutoFireCase{"WallWithThePressKeepsFiring", Target::Wall, kStill, true, true, true},
        AutoFireCase{"WallWithoutThePressStops", Target::Wall, kStill, false, true, false},
        AutoFireCase{"NothingFollowsThePress", Target::Nothing, kStill, true, false, true},
        AutoFireCase{"NothingWithoutThePressStops", Target::Nothing, kStill, false, true, false},
        AutoFireCase{"EnemyBeforeTheRayStartIsUnseen", Target::EnemyWithinOffset, kStill, false, true, false},
        AutoFireCase{"EnemyBeyondTheRangeIsUnseen", Target::EnemyBeyondRange, kStill, false, true, false}),
    [](const ::testing::TestParamInfo<AutoFireCase>& info) { return std::string(info.param.name); });

TEST_F(AssistTest, WithThePreferenceOffTheTriggerIsLeftToTheGun) {
    // Replaces the fixture's 1 before the player is made, so the creation-time read sees 0.
    engine::Preferences::SetInt(Quorvane::PreferenceKeys::AutoFireEnabled, 0);
    Build(Target::LiveEnemy);
    MakeArmedPlayer();
    EXPECT_FALSE(controller->autoFire) << "read when the controller is made";
    engine.RunFrames(3);
    // Zero calls, not just a false flag: with the assist off the controller must not even write
    // false, or it would override the gun's own input.
    EXPECT_EQ(gun->writes, 0);
    EXPECT_FALSE(controller->autoFire);

    // Switched on during play: the next frame follows it.
    engine::Preferences::SetInt(Quorvane::PreferenceKeys::AutoFireEnabled, 1);
    engine.StepWithoutFixedStep();
    EXPECT_TRUE(controller->autoFire);
    EXPECT_TRUE(gun->flag);
    // A value that is neither 0 nor 1, to catch a test for "not zero".
    engine::Preferences::SetInt(Quorvane::PreferenceKeys::AutoFireEnabled, 2);
    // The frame with the assist on has already written, so the count starts again here.
    gun->writes = 0;
    engine.StepWithoutFixedStep();
    EXPECT_FALSE(controller->autoFire) << "only 1 means on";
    EXPECT_EQ(gun->writes, 0);
}

TEST_F(AssistTest, AutoFireFollowsTheGunInHand) {
    Build(Target::LiveEnemy);
    MakeArmedPlayer();
    GameObject* pistolObject = GameObject::Create("Pistol");
    pistolObject->GetTransform().SetParent(&controller->GetTransform(), false);
    auto* pistol = pistolObject->AddComponent<FakeGun>();
    // Inactive from the start, so the first search has one active gun to find.
    pistolObject->SetActive(false);
    engine.StepWithoutFixedStep();
    EXPECT_TRUE(gun->flag);
    EXPECT_EQ(controller->weaponShtootingSystem.Get(), gun);

    // Switching weapons puts the rifle away (switched off, not destroyed) and draws the pistol.
    gun->GetGameObject().SetActive(false);
    pistolObject->SetActive(true);
    // The first frame left this true. Cleared here, it would turn true again if the controller
    // kept writing to its old gun.
    gun->flag = false;
    engine.StepWithoutFixedStep();
    EXPECT_TRUE(pistol->flag);
    EXPECT_FALSE(gun->flag) << "the gun put away is not written";

    // With no gun in hand nothing is written, and the step does not fail.
    pistolObject->SetActive(false);
    // Clears the writes made while the pistol was drawn, so a stale reference to the inactive
    // pistol would show as a count above zero.
    pistol->writes = 0;
    engine.StepWithoutFixedStep();
    EXPECT_EQ(pistol->writes, 0);
    engine::GameObject::Destroy(pistolObject);
    engine::GameObject::Destroy(&gun->GetGameObject());
    // Gives the destruction time to finish. The field must then read as null and not as a pointer
    // to a destroyed gun.
    engine.RunFrames(2);
    EXPECT_EQ(controller->weaponShtootingSystem.Get(), nullptr);
}

// The wrong component and the real gun share one object, so the replacement has to be chosen by
// interface and not by object.
TEST_F(AssistTest, ADesignerSetShootingSystemThatIsNoGunIsReportedAndReplaced) {
    Build(Target::LiveEnemy);
    GameObject* gunObject = GameObject::Create("Gun");
    auto* notAGun = gunObject->AddComponent<FakeSentry>();
    gun = gunObject->AddComponent<FakeGun>();
    // The setup callback fills the field as a designer would. The error is expected as soon as
    // MakePlayer returns, before any frame has run.
    controller = MakePlayer<FPRigidbodyController>(
        {0.0f, 0.0f, 0.0f}, [&](FPRigidbodyController& c) { c.weaponShtootingSystem = notAGun; });
    // The gun joins the player after creation, so the search that finds it is the one in the next
    // frame.
    gunObject->GetTransform().SetParent(&controller->GetTransform(), false);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "field 'weaponShtootingSystem'"));
    engine.StepWithoutFixedStep();
    EXPECT_EQ(controller->weaponShtootingSystem.Get(), gun);
    EXPECT_TRUE(gun->flag);
}

TEST_F(AssistTest, AnAttackPressHeldWhenTheControllerIsSwitchedOffIsLetGo) {
    MakeArmedPlayer();
    Hold("Attack", true);
    engine.StepWithoutFixedStep();
    ASSERT_TRUE(controller->manualFire);
    controller->SetEnabled(false);
    // Let go while the controller is off, so it cannot rely on seeing the release.
    Hold("Attack", false);
    engine.StepWithoutFixedStep();
    controller->SetEnabled(true);
    // Checked with no frame after switching on, so the press must already have been dropped by the
    // switching itself.
    EXPECT_FALSE(controller->manualFire);
}

TEST_F(AssistTest, TheAssistSettingsAreTheControllersOwnFieldsInData) {
    MakeArmedPlayer();
    GameObject* barObject = GameObject::Create("Enemy Bar");
    // Placed inside the player's hierarchy so that a copy of the player brings its own bar, to
    // which the copied reference must point.
    barObject->GetTransform().SetParent(&controller->GetTransform(), false);
    // This and the 70 below differ from each other, so two fields registered to the wrong members
    // would show up in the copy.
    controller->AutoShootLayer = 1 << 23;
    controller->raycastRange = 70;
    controller->healthBar = barObject;
    const engine::TypeInfo* type = engine::TypeRegistry::Find("FPRigidbodyController");
    ASSERT_NE(type, nullptr);
    // Looked up as strings, so renaming a member, odd spelling included, also needs a matching
    // registered name.
    for (const char* field : {"autoFire", "AutoShootLayer", "raycastRange", "healthBar", "foregroundHealthBar",
                              "backgroundHealthBar", "weaponShtootingSystem"})
        EXPECT_NE(type->FindField(field), nullptr) << field;

    // A copy goes through the registered fields: each lands in its own member, the bar is the copy's own.
    GameObject* copy = GameObject::Instantiate(controller->GetGameObject());
    auto* copied = copy->GetComponent<FPRigidbodyController>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->AutoShootLayer, 1 << 23);
    EXPECT_EQ(copied->raycastRange, 70);
    ASSERT_NE(copied->healthBar.Get(), nullptr);
    EXPECT_NE(copied->healthBar.Get(), barObject);
    EXPECT_EQ(copied->healthBar->GetTransform().GetParent(), &copy->GetTransform());
    // A setting outside the assist list, which must survive the copy alongside them.
    EXPECT_FLOAT_EQ(copied->groundStickForce, controller->groundStickForce);
}

/// The enemy 5 m ahead, a wall 5 m behind, nothing to either side.
class HealthBarTest : public AssistTest {
protected:
    HealthBarTest() {
        enemy = Place<FakeEnemy>(5.0f);
        // Half of 100, which gives an expected foreground fill of 0.5.
        enemy->health = 50.0f;
        Box("Wall", {0.0f, kCameraHeight, -5.0f}, {2.0f, 2.0f, 0.2f});
        GameObject* canvas = GameObject::Create("Canvas");
        bar = GameObject::Create("Enemy Bar");
        bar->GetTransform().SetParent(&canvas->GetTransform(), false);
        // Both images are root objects and not children of the bar, so hiding the bar leaves them
        // active.
        foreground = GameObject::Create("Foreground")->AddComponent<engine::Image>();
        background = GameObject::Create("Background")->AddComponent<engine::Image>();
        // Starts hidden, so a visible bar later on was switched on by the controller.
        bar->SetActive(false);
        controller = MakePlayer<FPRigidbodyController>({0.0f, 0.0f, 0.0f}, [&](FPRigidbodyController& c) {
            c.healthBar = bar;
            c.foregroundHealthBar = foreground;
            c.backgroundHealthBar = background;
        });
    }

    FakeEnemy* enemy = nullptr;
    GameObject* bar = nullptr;
    engine::Image* foreground = nullptr;
    engine::Image* background = nullptr;
};

// Each frame uses the ray cast in the frame before, so every change of direction needs two frames
// to reach the bar.
TEST_F(HealthBarTest, TheBarShowsWhatTheCameraPointedAtOneFrameEarlier) {
    engine.StepWithoutFixedStep();
    // The ray is already under way after one frame, though its result is not used until the next.
    EXPECT_TRUE(controller->HasEnemyRay());
    EXPECT_FALSE(bar->GetActiveSelf()) << "the first frame has no result yet";
    engine.StepWithoutFixedStep();
    ASSERT_TRUE(bar->GetActiveSelf());
    EXPECT_FLOAT_EQ(foreground->GetFillAmount(), 0.5f);
    // The foreground jumps to the new value while the background eases from 1 toward it. With a
    // frame of 1/60 s it moves 0.05 of the gap, from 1 to 0.975.
    EXPECT_NEAR(background->GetFillAmount(), 1.0f + (0.5f - 1.0f) * 3.0f * engine::Time::DeltaTime(), 1e-5f)
        << "trails at 3 per s";

    // Turned to the wall: the frame of the turn still reads the enemy, the next one hides the bar.
    Turn(180.0f);
    // Changed in the same frame as the turn. The fill of 1 below shows that the hit is a frame old
    // but the health is read fresh.
    enemy->health = 100.0f;
    engine.StepWithoutFixedStep();
    EXPECT_TRUE(bar->GetActiveSelf());
    EXPECT_FLOAT_EQ(foreground->GetFillAmount(), 1.0f);
    engine.StepWithoutFixedStep();
    EXPECT_FALSE(bar->GetActiveSelf());

    // Turned to the empty side: no hit leaves the bar as it is, hidden or shown.
    Turn(90.0f);
    // Now at 270 degrees, where the ray meets nothing. Three frames outlast the one-frame delay,
    // so the last wall result has been used up.
    engine.RunFrames(3);
    EXPECT_FALSE(bar->GetActiveSelf());
    Turn(90.0f); // back to the enemy
    // 150 / 100 would be 1.5, so this checks the upper limit of the fill.
    enemy->health = 150.0f;
    engine.RunFrames(2);
    ASSERT_TRUE(bar->GetActiveSelf());
    EXPECT_FLOAT_EQ(foreground->GetFillAmount(), 1.0f) << "100 or more is a full bar";
    Turn(-90.0f);
    engine.RunFrames(3);
    // The shown half of the rule: a miss does not hide the bar; hitting something without health
    // does.
    EXPECT_TRUE(bar->GetActiveSelf());
}

TEST_F(HealthBarTest, MissingBarPartsAMissingCameraAndTheControllersDestructionAreSafe) {
    // Clears the controller's references and not the objects. The bar still exists, so it can be
    // checked for staying hidden.
    controller->healthBar = {};
    controller->backgroundHealthBar = {};
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(foreground->GetFillAmount(), 0.5f) << "the parts that exist still show";
    EXPECT_FALSE(bar->GetActiveSelf());
    // Without a camera the bar and auto fire have nothing to aim with and stand still.
    controller->cameraControl.camera = {};
    // Would give a fill of 0.2 if the enemy were still read; the old 0.5 shows that nothing was
    // updated.
    enemy->health = 20.0f;
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(foreground->GetFillAmount(), 0.5f);
    engine::GameObject::Destroy(&controller->GetGameObject());
    engine.RunFrames(3); // the world no longer runs the destroyed controller's ray
    EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{});
}

struct AimCase {
    const char* name;
    // Copied into PlayerDataManager::QualityLevel. In the table 0 gives no turn, while 1 and 2
    // allow one.
    int tier;
    float yawDegrees;   ///< the enemy's bearing from the body's forward
    float pitchDegrees; ///< its elevation
    float distance;     ///< metres
    bool turns;
};

class AimAssistTest : public AssistTest, public ::testing::WithParamInterface<AimCase> {
protected:
    // QualityLevel is static and outlives the test, so it is put back to 0 for the tests that
    // follow.
    ~AimAssistTest() override { Quorvane::PlayerDataManager::QualityLevel = 0; }

    /// An enemy at a bearing and elevation from the body's origin.
    GameObject* Enemy(float yawDegrees, float pitchDegrees, float distance) {
        GameObject* e = GameObject::Create("Enemy");
        // The pitch is negated because a positive turn about X tips +Z downward. A yaw of 3
        // degrees at 8 m gives x = 0.42 and z = 7.99.
        e->GetTransform().SetPosition(engine::Quaternion::Euler(-pitchDegrees, yawDegrees, 0.0f) *
                                      Vector3(0.0f, 0.0f, distance));
        // The aim assist finds enemies through this list and not by a ray, so they need no
        // collider. The order of the calls is the order that decides ties.
        game.enemies.push_back(e);
        return e;
    }
    /// The body's yaw in degrees, in (-180, 180].
    float Yaw() const {
        const float y = controller->GetTransform().GetRotation().EulerAngles().y;
        // Folds the upper half of the circle to negative values, so a small left turn read as
        // 359.9 becomes -0.1 and can be compared with a negative bearing.
        return y > 180.0f ? y - 360.0f : y;
    }

    Contract::RecordingGame game;
};

TEST_P(AimAssistTest, TurnsOnlyTowardANearlyAlignedNearbyEnemy) {
    const AimCase& c = GetParam();
    Quorvane::PlayerDataManager::QualityLevel = c.tier;
    controller = MakePlayer<FPRigidbodyController>();
    Enemy(c.yawDegrees, c.pitchDegrees, c.distance);
    engine.StepWithoutFixedStep();
    const engine::Quaternion rotation = controller->GetTransform().GetRotation();
    // Zero x and z mean a turn purely about the vertical, which matters most for the raised enemy.
    EXPECT_FLOAT_EQ(rotation.x, 0.0f);
    EXPECT_FLOAT_EQ(rotation.z, 0.0f);
    // With a frame of 1/60 s, an enemy at 3 degrees turns the body by 3 x 1.5 / 60 = 0.075
    // degrees. The tolerance of 0.002 is well below that, so a missing turn fails.
    if (c.turns) {
        // One frame's normalised lerp by dt x 1.5 of the way.
        EXPECT_NEAR(Yaw(), c.yawDegrees * 1.5f * engine::Time::DeltaTime(), 0.002f);
    } else {
        EXPECT_FLOAT_EQ(Yaw(), 0.0f);
    }
}

// The rows close in on the limits from both sides: 4 degrees turns and 6 does not, 11.5 m turns
// and 12.5 m does not.
INSTANTIATE_TEST_SUITE_P(Cases, AimAssistTest,
                         ::testing::Values(AimCase{"MediumTierTurns", 1, 3.0f, 0.0f, 8.0f, true},
                                           AimCase{"HighTierTurnsTheOtherWay", 2, -4.0f, 0.0f, 11.5f, true},
                                           AimCase{"RaisedEnemyTurnsOnlyAboutTheVertical", 1, 3.0f, 2.0f, 8.0f, true},
                                           AimCase{"LowTierNever", 0, 3.0f, 0.0f, 8.0f, false},
                                           AimCase{"OutsideTheConeNever", 2, 6.0f, 0.0f, 8.0f, false},
                                           AimCase{"TooFarNever", 2, 3.0f, 0.0f, 12.5f, false},
                                           AimCase{"ExactlyAlignedNever", 2, 0.0f, 0.0f, 8.0f, false}),
                         [](const ::testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

TEST_F(AimAssistTest, TheBestAlignedEnemyWinsAndTiesKeepTheEarlierOne) {
    Quorvane::PlayerDataManager::QualityLevel = 2;
    controller = MakePlayer<FPRigidbodyController>();
    // At 1 degree this would be the best aligned of all. It is destroyed below without being taken
    // off the list, so the search has to pass over it.
    GameObject* gone = Enemy(1.0f, 0.0f, 6.0f);
    Enemy(-4.0f, 0.0f, 3.0f); // nearer, but less aligned
    Enemy(2.0f, 0.0f, 10.0f);
    Enemy(-2.0f, 0.0f, 10.0f); // as aligned as the one before it
    engine::GameObject::Destroy(gone);
    engine.StepWithoutFixedStep(); // the destruction ends this frame
    // Undoes any turn made in the frame of the destruction, so the next one is measured from zero.
    controller->GetTransform().SetRotation(engine::Quaternion::Identity());
    engine.StepWithoutFixedStep();
    // The sign tells who won. The earlier enemy at +2 gives about +0.05 degrees at 1/60 s, its
    // twin -0.05 and the nearer one -0.1.
    EXPECT_NEAR(Yaw(), 2.0f * 1.5f * engine::Time::DeltaTime(), 0.002f);

    // An empty registry, or none at all, turns nothing.
    game.enemies.clear();
    controller->GetTransform().SetRotation(engine::Quaternion::Identity());
    engine.StepWithoutFixedStep();
    EXPECT_FLOAT_EQ(Yaw(), 0.0f);
}

} // namespace
} // namespace player_test
