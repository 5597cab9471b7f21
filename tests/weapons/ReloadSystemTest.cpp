// The magazine and reserve arithmetic, both reload calculations, the standard and the shell-by-shell reloads with
// the moments of their events, the "Reload" action's refusals, the automatic reload, and what a reload does to the
// camera's zoom.

#include "WeaponsTestSupport.h"

#include "weapons/Ammo/WeaponSequentialReloadSystem.h"
#include "weapons/Ammo/WeaponStandardReloadSystem.h"
#include "weapons/Shooting/WeaponUtilities.h"

#include "platform/core/Time.h"

namespace weapons_test {
namespace {

using VeloranFPSRuntime::WeaponModules::AmmoSystem;
using VeloranFPSRuntime::WeaponModules::WeaponReloadSystem;
using VeloranFPSRuntime::WeaponModules::WeaponSequentialReloadSystem;
using VeloranFPSRuntime::WeaponModules::WeaponStandardReloadSystem;
using ReloadType = WeaponStandardReloadSystem::ReloadType;

// Checks reload systems at two levels: the counting methods called directly on a bare gun, and
// whole reloads run through engine frames in scaled time. MakeGun() builds a player with a
// FakeHolder and a gun below it, and Watch() records the reload's events with their times. A timed
// test starts a reload by Tap("Reload"), MakeReload() or the automatic reload, lets RunSeconds()
// pass slightly more than the expected wait, then compares events and counts. Watch() has to be
// called before the reload it is meant to record.
class ReloadSystemTest : public WeaponsTest {
protected:
    /// A player object with a gun below it carrying a reload system T of `ammo`/`max` and reserve `clips`.
    template <class T> T* MakeGun(int ammo, int max, int clips) {
        engine::GameObject* player = engine::GameObject::Create("Player");
        holder = player->AddComponent<FakeHolder>();
        engine::GameObject* gun = engine::GameObject::Create("Gun");
        gun->GetTransform().SetParent(&player->GetTransform());
        // The gun stays off until its counts are set, so the reload system first wakes with its
        // final numbers and with the holder above it.
        gun->SetActive(false);
        T* reload = gun->AddComponent<T>();
        reload->maxAmmoCount = max;
        reload->ammoCount = ammo;
        reload->clipCount = clips;
        gun->SetActive(true);
        return reload;
    }
    /// Writes "<event>@<seconds since the first event written>" for the reload's events.
    void Watch(WeaponReloadSystem& r) {
        // `add` takes an event's name and returns the callback that writes it, so one body serves
        // the different events.
        auto add = [this](std::string name) {
            return [this, name] {
                // The first event written sets time zero. Clearing `events` therefore restarts the
                // clock for the next reload.
                if (events.empty()) start = engine::Time::ScaledTime();
                char at[32];
                std::snprintf(at, sizeof at, "@%.2f", engine::Time::ScaledTime() - start);
                events.push_back(name + at);
            };
        };
        r.OnStartReloadCallback.Add(add("Start"));
        r.OnReloadCallback.Add(add("Reload"));
        r.OnReloadClipCallback.Add(add("ReloadClip"));
        r.OnEndReloadCallback.Add(add("End"));
        // The loop event exists on the sequential type alone; for a standard reload the cast gives
        // null and nothing is added.
        if (auto* s = dynamic_cast<WeaponSequentialReloadSystem*>(&r)) s->OnLoopReloadCallback.Add(add("Loop"));
    }
    FakeHolder* holder = nullptr;
    std::vector<std::string> events;
    double start = 0.0;
};

TEST_F(ReloadSystemTest, CountsNeverLeaveTheirRangeAndRequestsThatDoNotFitAreRefusedWhole) {
    auto* gun = engine::GameObject::Create("Gun")->AddComponent<WeaponStandardReloadSystem>();
    gun->maxAmmoCount = 30;
    gun->ammoCount = 28;
    // 28 + 3 would be 31 of 30, so the request fails and not even the two rounds that fit are
    // loaded.
    EXPECT_FALSE(gun->AddAmmo(3));
    EXPECT_EQ(gun->ammoCount, 28);
    EXPECT_TRUE(gun->AddAmmo(2));
    EXPECT_FALSE(gun->RemoveAmmo(31));
    EXPECT_TRUE(gun->RemoveAmmo(30));
    EXPECT_EQ(gun->ammoCount, 0);
    // Setting a count clamps where adding and removing refuse: -1 becomes 0 and 99 becomes 30.
    gun->SetAmmoCount(-1);
    EXPECT_EQ(gun->ammoCount, 0);
    gun->SetAmmoCount(99);
    EXPECT_EQ(gun->ammoCount, 30);
    gun->unlimitedAmmo = true;
    // With unlimited ammo a removal succeeds but takes nothing.
    EXPECT_TRUE(gun->RemoveAmmo(5));
    EXPECT_EQ(gun->ammoCount, 30);
    // The magazine's capacity limits the magazine; the reserve's does not limit the reserve.
    gun->ammoCount = 25;
    gun->SetMaxAmmoCount(10);
    EXPECT_EQ(gun->ammoCount, 10);
    gun->clipCount = 25;
    gun->SetMaxClipCount(10);
    EXPECT_EQ(gun->clipCount, 25);
    // The reserve of 25 is kept above its new maximum of 10, yet nothing can be added to it, and
    // taking 26 from 25 is refused.
    EXPECT_FALSE(gun->AddClip(1));
    EXPECT_FALSE(gun->RemoveClip(26));
    gun->SetMaxClipCount(-4);
    EXPECT_EQ(gun->maxClipCount, 0);
}

TEST_F(ReloadSystemTest, TheProcessWideSwitchesMakeEveryStoreUnlimited) {
    auto* gun = engine::GameObject::Create("Gun")->AddComponent<WeaponStandardReloadSystem>();
    gun->maxAmmoCount = 30;
    gun->ammoCount = 1;
    gun->clipCount = 0;
    // These switches are static and outlive the fixture, so they must be put back or later tests
    // would run with unlimited stores.
    VeloranFPSRuntime::WeaponModules::WeaponUtilities::UnlimitedAmmo = true;
    VeloranFPSRuntime::WeaponModules::WeaponUtilities::UnlimitedClip = true;
    // Both requests ask for more than is there, 5 from 1 and 5 from 0, so they can succeed only
    // through the switches.
    EXPECT_TRUE(gun->RemoveAmmo(5));
    EXPECT_TRUE(gun->RemoveClip(5));
    // Fills the magazine to 30 although the reserve is 0, and leaves the reserve at 0.
    gun->DefaultCalculate();
    VeloranFPSRuntime::WeaponModules::WeaponUtilities::UnlimitedAmmo = false;
    VeloranFPSRuntime::WeaponModules::WeaponUtilities::UnlimitedClip = false;
    EXPECT_EQ(gun->ammoCount, 30);
    EXPECT_EQ(gun->clipCount, 0);
}

TEST_F(ReloadSystemTest, BothCalculationsRefillFromTheReserve) {
    struct Case {
        ReloadType type;
        int ammo, clips, ammoAfter, clipsAfter;
    };
    // Default takes just the missing rounds: 10 of 30 needs 20, so a reserve of 100 drops to 80,
    // and a reserve of 15 gives 25. Realistic charges a full 30 whatever is left in the magazine,
    // so 100 drops to 70. With a reserve of 25 the 10 loaded rounds still count: the magazine
    // reaches 30 and the reserve ends at 0.
    const std::vector<Case> cases = {
        {ReloadType::Default, 10, 15, 25, 0},     {ReloadType::Default, 10, 100, 30, 80},
        {ReloadType::Default, 30, 100, 30, 100},  {ReloadType::Default, 10, 0, 10, 0},
        {ReloadType::Realistic, 10, 100, 30, 70}, {ReloadType::Realistic, 10, 25, 30, 0},
        {ReloadType::Realistic, 0, 12, 12, 0},
    };
    auto* gun = engine::GameObject::Create("Gun")->AddComponent<WeaponStandardReloadSystem>();
    gun->maxAmmoCount = 30;
    for (const Case& c : cases) {
        gun->ammoCount = c.ammo;
        gun->clipCount = c.clips;
        if (c.type == ReloadType::Default)
            gun->DefaultCalculate();
        else
            gun->RealisticCalculate();
        EXPECT_EQ(gun->ammoCount, c.ammoAfter) << static_cast<int>(c.type) << " " << c.ammo << "/" << c.clips;
        EXPECT_EQ(gun->clipCount, c.clipsAfter) << static_cast<int>(c.type) << " " << c.ammo << "/" << c.clips;
    }
}

TEST_F(ReloadSystemTest, TheStandardReloadWaitsThreeSecondsWithBulletsLeftAndFourWhenEmpty) {
    // Ten rounds left select the ReloadClip event and the three-second wait; the empty magazine
    // further down selects Reload and four seconds.
    auto* gun = MakeGun<WeaponStandardReloadSystem>(10, 30, 100);
    Watch(*gun);
    Tap("Reload");
    EXPECT_TRUE(gun->IsReloading());
    RunSeconds(3.1);
    EXPECT_FALSE(gun->IsReloading());
    EXPECT_EQ(events, (std::vector<std::string>{"Start@0.00", "ReloadClip@0.00", "End@3.00"}));
    EXPECT_EQ(gun->ammoCount, 30);
    EXPECT_EQ(gun->clipCount, 80);

    events.clear();
    gun->ammoCount = 0;
    Tap("Reload");
    RunSeconds(4.1);
    EXPECT_EQ(events, (std::vector<std::string>{"Start@0.00", "Reload@0.00", "End@4.00"}));
    EXPECT_EQ(gun->ammoCount, 30);
    // The first reload took 20 from 100 and this one takes 30 from the remaining 80.
    EXPECT_EQ(gun->clipCount, 50);
}

TEST_F(ReloadSystemTest, TheReloadActionIsRefusedForAFullMagazineAnEmptyReserveAndDuringAReload) {
    auto* gun = MakeGun<WeaponStandardReloadSystem>(30, 30, 100);
    Tap("Reload");
    EXPECT_FALSE(gun->IsReloading()); // smart reloading: the magazine is full
    // Without smart reloading a full magazine may be reloaded, but it needs no rounds, so the
    // reserve stays at 100.
    gun->smartReloading = false;
    Tap("Reload");
    EXPECT_TRUE(gun->IsReloading());
    RunSeconds(3.1);
    EXPECT_EQ(gun->ammoCount, 30);
    EXPECT_EQ(gun->clipCount, 100);

    // Smart reloading is still off here, so the refusal comes from the empty reserve alone.
    gun->ammoCount = 5;
    gun->clipCount = 0;
    Tap("Reload");
    EXPECT_FALSE(gun->IsReloading());

    gun->clipCount = 100;
    Watch(*gun);
    Tap("Reload");
    RunSeconds(1.0);
    // Pressed about one second into the wait. Were it accepted, a second Start would be listed or
    // End would come later than 3.00.
    Tap("Reload");
    RunSeconds(2.5);
    EXPECT_EQ(events, (std::vector<std::string>{"Start@0.00", "ReloadClip@0.00", "End@3.00"}));
}

TEST_F(ReloadSystemTest, AReloadLeavesAimingAndVetoesZoomUntilItEnds) {
    auto* gun = MakeGun<WeaponStandardReloadSystem>(10, 30, 100);
    engine.RunFrames(1);
    EXPECT_TRUE(holder->CanZoom());
    // The veto and the ZoomOut call are checked before another frame runs, so both must happen
    // inside this call.
    gun->MakeReload();
    EXPECT_FALSE(holder->CanZoom());
    EXPECT_EQ(holder->cameraCalls, (std::vector<std::string>{"ZoomOut"}));
    RunSeconds(3.1);
    EXPECT_TRUE(holder->CanZoom());
    EXPECT_EQ(holder->cameraCalls, (std::vector<std::string>{"ZoomOut", "SetPreviousCameraState"}));
}

TEST_F(ReloadSystemTest, SwitchingTheGunAwayDuringAReloadEndsItQuietlyAndItCanReloadAgain) {
    auto* gun = MakeGun<WeaponStandardReloadSystem>(10, 30, 100);
    Watch(*gun);
    gun->MakeReload();
    RunSeconds(1.0);
    gun->GetGameObject().SetActive(false);
    EXPECT_FALSE(gun->IsReloading());
    // Runs past the moment the abandoned reload would have finished, to show that it moves no
    // rounds later on.
    RunSeconds(3.0);
    EXPECT_EQ(gun->ammoCount, 10);
    gun->GetGameObject().SetActive(true);
    gun->MakeReload();
    RunSeconds(3.1);
    EXPECT_EQ(gun->ammoCount, 30);
    // The first reload has no End. The second starts after 1 + 3 seconds, at 4.00, and ends three
    // seconds later at 7.00.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Start@0.00", "ReloadClip@0.00", "Start@4.00", "ReloadClip@4.00", "End@7.00"}));
}

TEST_F(ReloadSystemTest, TheAutomaticReloadStartsHalfASecondAfterTheMagazineEmpties) {
    auto* gun = MakeGun<WeaponStandardReloadSystem>(1, 30, 100);
    gun->autoReloading = true;
    // One round is still loaded during these frames, so the half second can only start counting at
    // the removal below.
    engine.RunFrames(2);
    ASSERT_TRUE(gun->RemoveAmmo(1));
    const double emptied = engine::Time::ScaledTime();
    // Stays negative if no reload starts, which the assertion below catches before the delay is
    // worked out.
    double started = -1.0;
    gun->OnStartReloadCallback.Add([&] { started = engine::Time::ScaledTime(); });
    RunSeconds(1.0);
    ASSERT_GT(started, 0.0);
    EXPECT_GE(started - emptied, 0.5);
    // The upper bound allows two and a half sixtieths of a second, since the start can only fall
    // on a frame.
    EXPECT_LT(started - emptied, 0.5 + 2.5 / 60.0);
}

TEST_F(ReloadSystemTest, AnEmptyReserveStopsTheAutomaticReloadUntilTheReserveIsFilled) {
    auto* gun = MakeGun<WeaponStandardReloadSystem>(0, 30, 0);
    gun->autoReloading = true;
    int starts = 0;
    gun->OnStartReloadCallback.Add([&] { ++starts; });
    RunSeconds(10.0);
    EXPECT_EQ(starts, 0);
    // The magazine has long been empty, so filling the reserve starts the reload within 0.1 s,
    // without a new half-second delay.
    gun->SetClipCount(20);
    RunSeconds(0.1);
    EXPECT_EQ(starts, 1);
    RunSeconds(4.1);
    // The reserve held only 20, so the magazine of 30 is filled in part.
    EXPECT_EQ(gun->ammoCount, 20);
}

TEST_F(ReloadSystemTest, ASequentialReloadLoadsOneShellPerLoopBetweenItsStartAndEndPhases) {
    auto* gun = MakeGun<WeaponSequentialReloadSystem>(2, 6, 10);
    Watch(*gun);
    gun->MakeReload();
    RunSeconds(7.1);
    // The magazine has room for four shells, hence four loops, 1.25 s apart from 2.25 to 6.00. The
    // end phase takes one more second.
    EXPECT_EQ(events, (std::vector<std::string>{"Start@0.00", "ReloadClip@0.00", "Loop@2.25", "Loop@3.50", "Loop@4.75",
                                                "Loop@6.00", "End@7.00"}));
    EXPECT_EQ(gun->ammoCount, 6);
    EXPECT_EQ(gun->clipCount, 6);
}

TEST_F(ReloadSystemTest, ABreakInputDuringTheThirdLoopLoadsThatShellAndEndsAndAStaleOneIsForgotten) {
    auto* gun = MakeGun<WeaponSequentialReloadSystem>(2, 6, 10);
    // MakeGun() has already switched the gun on, so this name is set too late for that first
    // enabling; switching the gun off and on below picks it up.
    gun->breakLoopReloadInputs = {"Fire Break"};
    engine.RunFrames(1);
    gun->GetGameObject().SetActive(false); // the break inputs are resolved before the first frame
    gun->GetGameObject().SetActive(true);
    // A break pressed while no reload runs does not cut the next reload short.
    Tap("Fire Break");
    Watch(*gun);
    gun->MakeReload();
    RunSeconds(3.75); // inside the third loop wait (3.50 to 4.75)
    Tap("Fire Break");
    RunSeconds(3.0);
    // The shell being loaded at the press still goes in at 4.75, and the end phase follows at once
    // instead of a fourth loop. Three shells moved: 2 + 3 = 5 and 10 - 3 = 7.
    EXPECT_EQ(events, (std::vector<std::string>{"Start@0.00", "ReloadClip@0.00", "Loop@2.25", "Loop@3.50", "Loop@4.75",
                                                "End@5.75"}));
    EXPECT_EQ(gun->ammoCount, 5);
    EXPECT_EQ(gun->clipCount, 7);
}

TEST_F(ReloadSystemTest, ASequentialReloadStopsWhenTheReserveRunsDry) {
    // Six shells would fit but the reserve has two, so the loop ends after the second, at 3.50,
    // and the end phase closes at 4.50. Starting from an empty magazine gives Reload in place of
    // ReloadClip.
    auto* gun = MakeGun<WeaponSequentialReloadSystem>(0, 6, 2);
    Watch(*gun);
    gun->MakeReload();
    RunSeconds(6.0);
    EXPECT_EQ(events, (std::vector<std::string>{"Start@0.00", "Reload@0.00", "Loop@2.25", "Loop@3.50", "End@4.50"}));
    EXPECT_EQ(gun->ammoCount, 2);
    EXPECT_EQ(gun->clipCount, 0);
}

} // namespace
} // namespace weapons_test
