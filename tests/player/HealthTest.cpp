/*
 * Tests how health is lost, gained and ended for plain objects, characters, hit boxes and the
 * player, and what goes with it: callbacks, sounds, camera effects and game counters. Several
 * fixtures and tests write notifications into `events` as they arrive, so comparing that list
 * checks their order as well as their content. A hit box passes damage on to its character, while
 * the recording game counts calls such as the start of the kill camera. Many checks directly
 * follow a call because the health code acts at once; frames are run where start-up or object
 * destruction has to take effect.
 */
#include "HealthTestSupport.h"

#include "player/Health/CharacterHealth.h"
#include "player/Health/FPHealth.h"
#include "player/Health/Hitbox.h"
#include "player/Health/ObjectHealth.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace VeloranFPSRuntime::SystemModules::HealthModules;
using health_test::HealthTest;
using VeloranFPSRuntime::DamageShake;
using VeloranFPSRuntime::FPHealth;
using VeloranFPSRuntime::VelocityDamage;
using VeloranFPSRuntime::SystemModules::ControllerModules::CameraShaker;

class ObjectHealthTest : public HealthTest {
protected:
    /// Writes the holder's notifications into `events`.
    void Watch(ObjectHealth& h) {
        // The amount is cut to a whole number, so 89.9 would read as "damage 89"; tests that
        // compare these texts use whole hits.
        h.OnTakeDamageCallback.Add([this](float amount) { events.push_back("damage " + std::to_string(int(amount))); });
        h.OnDeadCallback.Add([this] { events.push_back("dead"); });
        h.OnReviveCallback.Add([this] { events.push_back("revive"); });
    }
};

TEST_F(ObjectHealthTest, SetHealthClampsAndThePlainDeathHidesTheMarkersAndDestroysTheObject) {
    auto* h = Make<ObjectHealth>();
    Watch(*h);
    auto* marker = engine::GameObject::Create("Marker");
    auto* bar = engine::GameObject::Create("Bar");
    h->EnemyMarker = &marker->GetTransform();
    h->EnemyHealth = bar;
    h->SetHealth(150);
    EXPECT_EQ(h->GetHealth(), 100.0f);
    // The cap leaves health at its old 100, so nothing is announced.
    EXPECT_TRUE(events.empty());
    h->SetHealth(-5);
    EXPECT_EQ(h->GetHealth(), 0.0f);
    EXPECT_FALSE(h->IsAlive());
    EXPECT_EQ(events, (std::vector<std::string>{"dead"}));
    EXPECT_FALSE(marker->IsActiveInHierarchy());
    EXPECT_FALSE(bar->IsActiveInHierarchy());
    // A handle turns empty once its object is destroyed, while `h` is left dangling, so `h` must
    // not be used after the next frame.
    engine::Handle<engine::GameObject> object = &h->GetGameObject();
    engine.RunFrames(1);
    EXPECT_FALSE(object);
}

TEST_F(ObjectHealthTest, TheDeathPathRunsOnceWhenTheHolderDies) {
    auto* h = Make<CharacterHealth>();
    Watch(*h);
    h->TakeDamage(100);
    h->TakeDamage(10);
    // Hits on a dead holder still announce their damage, but going from 0 to 0 is no new death.
    h->SetHealth(0);
    // The death handlers run inside the hit, before the hit's own notification.
    EXPECT_EQ(events, (std::vector<std::string>{"dead", "damage 100", "damage 10"}));
}

TEST_F(ObjectHealthTest, ApplyHealthHealsByTheAbsoluteAmountAndRevivesFromZeroOnce) {
    auto* h = Make<CharacterHealth>();
    Watch(*h);
    h->SetHealth(0);
    events.clear();
    // The sign is dropped: -20 on 0 health gives 20 and one revive. The later step from 30 to 50
    // starts above zero, so it adds no second one.
    h->ApplyHealth(-20);
    EXPECT_EQ(h->GetHealth(), 20.0f);
    h->SetHealth(30);
    h->ApplyHealth(20);
    EXPECT_EQ(h->GetHealth(), 50.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"revive"}));
}

TEST_F(ObjectHealthTest, NegativeDamageNeverHeals) {
    auto* h = Make<CharacterHealth>();
    Watch(*h);
    h->SetHealth(50);
    h->TakeDamage(-30);
    h->TakeDamage(-30, engine::Vector3(1, 2, 3));
    EXPECT_EQ(h->GetHealth(), 50.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(ObjectHealthTest, MinimumAboveZeroNeverDiesAndANegativeMinimumIsStoredAsZero) {
    auto* h = Make<CharacterHealth>();
    h->SetMinHealth(-3);
    EXPECT_EQ(h->GetMinHealth(), 0.0f);
    h->SetMinHealth(1);
    h->TakeDamage(500);
    EXPECT_EQ(h->GetHealth(), 1.0f);
    EXPECT_TRUE(h->IsAlive());
}

TEST_F(ObjectHealthTest, TheLevelsLastEnemyHandsAFinishingHitToTheKillCamera) {
    game.enemyToSpawn = 5;
    // With 5 enemies to spawn and 4 killed, one is left. Each row starts at 40 health: a hit of 20
    // would leave 20, within the camera's limit of 25, so the damage is withheld and health stays
    // 40. A hit of 15 would leave exactly 25 and still counts; 10 leaves 30 and is dealt normally.
    const struct {
        const char* name;
        int killed;
        bool enemy;
        float hit;
        float healthAfter;
        bool killCamera;
        bool damageRaised;
        bool levelHasKillCamera = true;
    } cases[] = {
        {"last enemy, finishing hit", 4, true, 20, 40, true, false},
        {"last enemy, hit the camera does not take", 4, true, 10, 30, false, true},
        {"last enemy, hit to exactly 25", 4, true, 15, 40, true, false},
        {"two enemies left", 3, true, 20, 20, false, true},
        {"last enemy left, but a crate", 4, false, 20, 20, false, true},
        // Else the last enemy could never be killed.
        {"last enemy, finishing hit in a level without a kill camera", 4, true, 20, 20, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.levelHasKillCamera)
            VeloranFPSRuntime::GameContract::GameContracts::Unregister<VeloranFPSRuntime::GameContract::IKillCamera>(
                game);
        game.enemiesKilled = c.killed;
        auto* h = Make<CharacterHealth>();
        // A component with the enemy interface on the same object is what marks the holder as an
        // enemy; the crate row leaves it out.
        if (c.enemy) h->GetGameObject().AddComponent<health_test::EnemyTag>();
        h->SetHealth(40);
        int raised = 0;
        h->OnTakeDamageCallback.Add([&](float) { ++raised; });
        // The recorder's count runs on across the rows, so only the difference is compared.
        const int before = game.Count("StartBulletCam");
        h->TakeDamage(c.hit);
        EXPECT_EQ(h->GetHealth(), c.healthAfter);
        EXPECT_EQ(game.Count("StartBulletCam") - before, c.killCamera ? 1 : 0);
        EXPECT_EQ(raised, c.damageRaised ? 1 : 0);
        if (!c.levelHasKillCamera)
            VeloranFPSRuntime::GameContract::GameContracts::Register<VeloranFPSRuntime::GameContract::IKillCamera>(
                game);
    }
}

TEST_F(ObjectHealthTest, HitsOfNinetyOrMoreSoundAsHeadShots) {
    auto* h = Make<CharacterHealth>();
    auto* source = h->GetGameObject().AddComponent<engine::AudioSource>();
    h->playerAudioSource = source;
    h->hurtSound = engine::AudioClip::Create("hurt", 4410, 1, 44100);
    h->HeadShot = engine::AudioClip::Create("head", 4410, 1, 44100);
    // The maximum goes up first, since SetHealth caps at it. 1000 keeps the holder alive through
    // 89.9 + 90 + 95 = 274.9 damage.
    h->maxHealth = 1000;
    h->SetHealth(1000);
    h->TakeDamage(89.9f);
    EXPECT_EQ(source->clip, h->hurtSound);
    h->TakeDamage(90);
    EXPECT_EQ(source->clip, h->HeadShot);
    h->TakeDamage(95, engine::Vector3()); // the positional form always sounds as a hurt
    EXPECT_EQ(source->clip, h->hurtSound);
}

TEST_F(ObjectHealthTest, TheDeathSoundOutlivesItsObject) {
    auto* h = Make<ObjectHealth>();
    h->playerAudioSource = h->GetGameObject().AddComponent<engine::AudioSource>();
    // 44100 samples at 44100 Hz last one second, so the sound is still playing after the two
    // frames in which the holder and its own audio source are destroyed. It therefore has to play
    // on a separate object.
    h->DeathSound = engine::AudioClip::Create("death", 44100, 1, 44100);
    h->TakeDamage(100);
    engine.RunFrames(2);
    EXPECT_EQ(engine::GameObject::Find("Holder"), nullptr);
    EXPECT_NE(engine::GameObject::Find("One shot audio"), nullptr);
}

// A character with one hit box on a child object. The damage listener also records the head shot
// flag and counter as they stand at that moment, which shows whether they change before or after a
// hit is dealt.
class HitboxTest : public HealthTest {
protected:
    HitboxTest() {
        character = Make<CharacterHealth>("Character");
        auto* head = engine::GameObject::Create("Head");
        head->GetTransform().SetParent(&character->GetTransform());
        hitbox = head->AddComponent<Hitbox>();
        engine.RunFrames(1); // Start points the hit boxes at the character
        character->OnTakeDamageCallback.Add([this](float amount) {
            events.push_back("damage " + std::to_string(int(amount)) + " flag " +
                             std::to_string(engine::Preferences::GetInt("HeadShot")) + " counted " +
                             std::to_string(game.headShots));
        });
        character->OnDeadCallback.Add([this] { events.push_back("dead"); });
    }
    CharacterHealth* character = nullptr;
    Hitbox* hitbox = nullptr;
};

TEST_F(HitboxTest, TheCharacterPointsItsHitBoxesAtItself) {
    EXPECT_EQ(hitbox->GetTargetHealth(), character);
    EXPECT_EQ(hitbox->GetHealth(), 100.0f);
    EXPECT_TRUE(hitbox->IsAlive());
    auto* loose = Make<Hitbox>("Loose");
    EXPECT_FALSE(loose->GetEnabled()); // no target: it switches itself off
    loose->TakeDamage(10);             // and takes hits without one
    EXPECT_FALSE(loose->IsAlive());
}

TEST_F(HitboxTest, AHeadHitDealsAFixedHundredAndCountsTheHeadShotBeforeTheRegularHit) {
    // 300 health survives both hits: 300 - 100 - 30 = 170. With protection at 0 the regular 30
    // arrives whole.
    character->maxHealth = 300;
    character->SetHealth(300);
    hitbox->IsHead = true;
    hitbox->SetProtection(0);
    hitbox->TakeDamage(30);
    // The flag is already set when the fixed 100 lands, but the game's counter moves only between
    // the two hits.
    EXPECT_EQ(events, (std::vector<std::string>{"damage 100 flag 1 counted 0", "damage 30 flag 1 counted 1"}));
    EXPECT_EQ(game.Count("CountHeadShot"), 1);
    EXPECT_EQ(Quorvane::GamePlayDataManager::totalHeadShots, 1);
    EXPECT_EQ(character->GetHealth(), 170.0f);
}

TEST_F(HitboxTest, AHeadHitAtFullHealthKillsOnce) {
    hitbox->IsHead = true;
    hitbox->TakeDamage(30);
    // The fixed 100 kills; the regular hit still reaches the dead character and is announced
    // without a second death.
    EXPECT_EQ(events, (std::vector<std::string>{"dead", "damage 100 flag 1 counted 0",
                                                "damage 5 flag 1 counted 1"})); // 30 past protection 25
}

TEST_F(HitboxTest, AHeadHitWithoutATargetCountsNothing) {
    auto* loose = Make<Hitbox>("Loose");
    loose->IsHead = true;
    loose->TakeDamage(30);
    EXPECT_EQ(game.Count("CountHeadShot"), 0);
    EXPECT_EQ(engine::Preferences::GetInt("HeadShot"), 0);
}

TEST_F(HitboxTest, ProtectionWearsDownAndThenPassesHitsPlusTheMultiplier) {
    character->maxHealth = 1000;
    character->SetHealth(1000);
    // The multiplier shows only once protection is gone. From the starting 25, two hits of 10 pass
    // whole and leave 15 and then 5; the third passes only the 5 beyond the remaining protection;
    // the fourth passes 10 + 5 = 15. Here -10 counts as a hit of 10, whereas negative damage given
    // to the character directly does nothing.
    hitbox->SetMultiplier(5);
    const struct {
        float hit;
        float passed;
        float protectionAfter;
    } steps[] = {{10, 10, 15}, {-10, 10, 5}, {10, 5, 0}, {10, 15, 0}};
    float health = 1000;
    for (const auto& s : steps) {
        hitbox->TakeDamage(s.hit);
        health -= s.passed;
        EXPECT_EQ(character->GetHealth(), health) << s.hit;
        EXPECT_EQ(hitbox->GetProtection(), s.protectionAfter);
    }
    hitbox->SetProtection(-1);
    events.clear();
    hitbox->TakeDamage(50);
    EXPECT_TRUE(events.empty()); // negative protection passes nothing
}

class FPHealthTest : public HealthTest {
protected:
    FPHealthTest() {
        auto* camera = engine::GameObject::Create("Camera");
        shaker = camera->AddComponent<CameraShaker>();
        view = camera->AddComponent<health_test::GrayscaleView>();
        player = Make<FPHealth>("Player");
        warning = player->GetGameObject().AddComponent<engine::AudioSource>();
        player->lowHealthAudioSource = warning;
        player->lowHealthAudioClip = engine::AudioClip::Create("beep", 4410, 1, 44100);
    }
    CameraShaker* shaker = nullptr;
    health_test::GrayscaleView* view = nullptr;
    FPHealth* player = nullptr;
    engine::AudioSource* warning = nullptr;
};

TEST_F(FPHealthTest, GrayscaleFollowsTheTenPercentLineAtHitsAndAdrenaline) {
    player->TakeDamage(90); // exactly 10 %: not low
    EXPECT_TRUE(view->calls.empty());
    player->TakeDamage(0.5f);
    EXPECT_EQ(view->calls, (std::vector<bool>{true}));
    EXPECT_TRUE(warning->IsPlaying());
    EXPECT_TRUE(warning->loop);
    player->ApplyHealth(0.5f); // healing alone is not looked at
    EXPECT_EQ(view->calls.size(), 1u);
    // Health is back at exactly 10, which is not low. This call looks at it again, so the
    // grayscale and the looping warning go off.
    player->ShowAdrelineEffect();
    EXPECT_EQ(view->calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(warning->IsPlaying());
}

TEST_F(FPHealthTest, EachMatchingDamageBandKicksTheCamera) {
    player->maxHealth = 1000;
    player->SetHealth(1000);
    player->damageShakes.resize(1); // default range (0, 100)
    player->TakeDamage(100);
    EXPECT_EQ(shaker->GetActiveShakes().size(), 1u);
    player->damageShakes.push_back(DamageShake{{50, 150}, {}, {}});
    // 100 lies in both ranges, as the upper end counts, so two shakes join the first. No frames
    // run in between, so none can expire.
    player->TakeDamage(100);
    EXPECT_EQ(shaker->GetActiveShakes().size(), 3u);
    player->TakeDamage(150.5f);
    EXPECT_EQ(shaker->GetActiveShakes().size(), 3u);
}

TEST_F(FPHealthTest, AHitFromAPositionPointsTheDamageArrowsThere) {
    player->TakeDamage(5, engine::Vector3(4, 0, 2));
    EXPECT_EQ(game.Count("ShowIndicator"), 1);
    EXPECT_EQ(game.lastIndicator, engine::Vector3(4, 0, 2));
    EXPECT_EQ(player->GetHealth(), 95.0f);
}

TEST_F(FPHealthTest, ImpactDamageAppliesEveryBandHoldingTheSpeedWhileEnabled) {
    player->velocityDamages = {VelocityDamage(10, {5, 10}), VelocityDamage(20, {10, 20})};
    player->CalculateVelocityDamage(0);
    EXPECT_EQ(player->GetHealth(), 100.0f);
    // Speed 10 ends the first band and starts the second, so both apply: 100 - 10 - 20 = 70.
    player->CalculateVelocityDamage(10); // both ends count
    EXPECT_EQ(player->GetHealth(), 70.0f);
    player->SetEnabled(false);
    // 7 lies in the first band and would cost 10, so unchanged health shows that the disabled
    // component ignores impacts.
    player->CalculateVelocityDamage(7);
    EXPECT_EQ(player->GetHealth(), 70.0f);
}

TEST_F(FPHealthTest, ThePlayerKeepsItsObjectWhenItDies) {
    player->TakeDamage(200);
    // Destruction needs a frame to take effect; without one the object would be found either way.
    engine.RunFrames(1);
    EXPECT_NE(engine::GameObject::Find("Player"), nullptr);
    EXPECT_FALSE(player->IsAlive());
}

} // namespace
