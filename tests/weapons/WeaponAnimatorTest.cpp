// The animator drivers of first-person objects under the player's real controller: fire and dry fire (and their
// zoom forms), draw and put-away, jump and land triggers cleared by leaving the zoom, state events, the per-frame
// parameters and the reload multipliers; the melee and grenade hands' push.

#include "tests/player/PlayerTestSupport.h"

#include "weapons/Animation/PushAnimatorSystem.h"
#include "weapons/Animation/WeaponAnimatorSystem.h"
#include "weapons/Shooting/WeaponShootingSystem.h"
#include "weapons/WeaponsTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/core/Reflection.h"

namespace {

using namespace player_test;
using VeloranFPSRuntime::CoreModules::ValueTypes::AnimatorState;
using VeloranFPSRuntime::WeaponModules::GrenadeAnimatorSystem;
using VeloranFPSRuntime::WeaponModules::MeleeAnimatorSystem;
using VeloranFPSRuntime::WeaponModules::WeaponAnimatorSystem;
using VeloranFPSRuntime::WeaponModules::WeaponShootingSystem;
using PT = engine::AnimatorControllerParameterType;

/// A gun that never shoots by itself: the test raises its events.
class SilentGun : public WeaponShootingSystem {
protected:
    void MakeShoot() override {}
};

/// A component with a public event a state event can name.
class Reloader : public engine::Behaviour {
public:
    engine::Event<> OnReloadCallback;
    static void RegisterType() {
        // The state event test refers to this event by text alone, so the registered name must
        // stay equal to the "OnReloadCallback" written into the driver's state event.
        auto t = engine::TypeRegistry::Register<Reloader, engine::Behaviour>("Reloader", "WeaponAnimatorTest.Reloader");
        TESS_EVENT(t, OnReloadCallback);
    }
};

/// Every state and parameter the drivers use; Idle leads to Jump, Land and Hidden by the triggers, "Hold" leads
/// nowhere (a trigger set there stays unconsumed).
std::shared_ptr<const engine::AnimatorController> GunController() {
    engine::AnimatorController c;
    c.name = "Gun";
    c.layers.emplace_back();
    c.layers[0].name = "Base";
    // Playing() repeats this list to turn a hash back into a name. A state added here but not
    // there would be reported as "?".
    for (const char* s : {"Idle", "Fire", "Dry Fire", "Zoom Fire", "Zoom Dry Fire", "Select", "Hidden", "Jump", "Land",
                          "Hold", "Reload", "Pushed"}) {
        engine::AnimatorState state;
        state.name = s;
        c.layers[0].states.push_back(state);
    }
    for (auto [name, type] : std::initializer_list<std::pair<const char*, PT>>{{"Speed", PT::Float},
                                                                               {"IsGrounded", PT::Bool},
                                                                               {"IsCrouching", PT::Bool},
                                                                               {"IsSprinting", PT::Bool},
                                                                               {"IsZooming", PT::Bool},
                                                                               {"Hide", PT::Trigger},
                                                                               {"IsJumped", PT::Trigger},
                                                                               {"IsLanded", PT::Trigger},
                                                                               {"Push", PT::Trigger},
                                                                               {"ReloadClipMultiplier", PT::Float},
                                                                               {"ReloadMultiplier", PT::Float}}) {
        engine::AnimatorControllerParameter p;
        p.name = name;
        p.type = type;
        c.parameters.push_back(p);
    }
    // All four transitions start in Idle, so a test that wants to see a trigger taken must first
    // bring the layer back to Idle. The fire, Select and Reload states have no way in by
    // transition: reaching them proves that the driver started them directly.
    for (auto [to, trigger] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Jump", "IsJumped"}, {"Land", "IsLanded"}, {"Hidden", "Hide"}, {"Pushed", "Push"}}) {
        engine::AnimatorStateTransition t;
        t.from = "Idle";
        t.to = to;
        engine::AnimatorCondition cond;
        cond.mode = engine::AnimatorConditionMode::If;
        cond.parameter = trigger;
        t.conditions = {cond};
        t.hasFixedDuration = true;
        c.layers[0].transitions.push_back(t);
    }
    // Build takes the description by move, so c is spent afterwards. The first build error, if
    // there is one, becomes the failure text.
    auto built = engine::AnimatorController::Build(std::move(c));
    EXPECT_TRUE(built.errors.empty()) << (built.errors.empty() ? "" : built.errors[0]);
    return built.controller;
}

class WeaponAnimatorTest : public PlayerTest {
protected:
    // Types are registered before the objects that use them are made. SilentGun comes after the
    // weapon types because it names WeaponShootingSystem as its base.
    WeaponAnimatorTest() {
        VeloranFPSRuntime::RegisterWeaponsTypes();
        engine::RegisterAnimationTypes();
        engine::TypeRegistry::Register<SilentGun, WeaponShootingSystem>("SilentGun", "WeaponAnimatorTest.SilentGun");
        Reloader::RegisterType();
        Floor();
        player = MakePlayer<FPRigidbodyController>();
    }

    /// A first-person object under the camera hinge with an animator playing the test controller and the driver T
    /// (with a silent gun first when `withGun`).
    template <class T> T* Object(bool withGun, const std::function<void(T&)>& setup = {}) {
        GameObject* go = GameObject::Create("Gun");
        // The object is put together while inactive, so its components start with the controller,
        // the gun and the values from setup already in place. The reload multiplier test relies on
        // this: its 1.5 must be there when the driver first writes to the animator.
        go->SetActive(false);
        go->GetTransform().SetParent(hingeTransform, false);
        animator = go->AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = GunController();
        // Without a gun the member keeps its earlier value, null in a fresh test, so only tests
        // that pass true may raise events through it.
        if (withGun) gun = go->AddComponent<SilentGun>();
        T* driver = go->AddComponent<T>();
        if (setup) setup(*driver);
        go->SetActive(true);
        // Gives the driver and the animator time to start before a test raises events or asks what
        // is playing.
        engine.RunFrames(2);
        return driver;
    }

    /// The state the layer plays or fades to.
    std::string Playing() const {
        // A next-state hash of 0 means that no transition is running. During a fade the
        // destination counts, so "Select" is reported one frame after a draw even while Idle is
        // still blending out.
        const int next = animator->GetNextAnimatorStateInfo(0).shortNameHash;
        const int hash = next != 0 ? next : animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
        for (const char* s : {"Idle", "Fire", "Dry Fire", "Zoom Fire", "Zoom Dry Fire", "Select", "Hidden", "Jump",
                              "Land", "Hold", "Reload", "Pushed"})
            if (engine::Animator::StringToHash(s) == hash) return s;
        return "?";
    }
    // Presses or releases the zoom button and gives the change two frames to arrive, without a
    // physics step. It checks nothing itself; a caller that depends on the zoom asserts IsZooming.
    void Zoom(bool on) {
        Hold("Zoom", on);
        engine.StepWithoutFixedStep();
        engine.StepWithoutFixedStep();
    }
    // Play jumps straight to the state on layer 0 from its beginning, whatever was playing before.
    // It does not clear triggers, so one that is still set can be taken as soon as the layer is
    // back in Idle.
    void Back(const char* state = "Idle") {
        animator->Play(state, 0, 0.0f);
        engine.RunFrames(1);
    }

    FPRigidbodyController* player = nullptr;
    // Object() points this at the animator it made last, and Playing() and Back() act on that one.
    engine::Animator* animator = nullptr;
    SilentGun* gun = nullptr;
};

TEST_F(WeaponAnimatorTest, FireAndDryFirePlayTheirStatesAndTheZoomFormsWhileZooming) {
    Object<WeaponAnimatorSystem>(true);
    struct Case {
        bool zoom;
        bool dry;
        const char* state;
    };
    for (const Case c : {Case{false, false, "Fire"}, Case{false, true, "Dry Fire"}, Case{true, false, "Zoom Fire"},
                         Case{true, true, "Zoom Dry Fire"}}) {
        Zoom(c.zoom);
        ASSERT_EQ(player->cameraControl.IsZooming(), c.zoom);
        // Each case starts from Idle again; otherwise the state left by the case before could be
        // mistaken for the result of this event.
        Back();
        (c.dry ? gun->OnDryFireCallback : gun->OnFireCallback).Raise();
        engine.RunFrames(1);
        EXPECT_EQ(Playing(), c.state) << (c.zoom ? "zoomed " : "") << (c.dry ? "dry fire" : "fire");
        EXPECT_EQ(animator->GetBool("IsZooming"), c.zoom);
    }
}

TEST_F(WeaponAnimatorTest, DrawCrossFadesToSelectAndPutAwaySetsHide) {
    auto* driver = Object<WeaponAnimatorSystem>(true);
    driver->PlayPullAnimation();
    engine.RunFrames(1);
    EXPECT_EQ(Playing(), "Select");
    // The Hide trigger has a way out of Idle but none out of Select, so without this step the
    // put-away below could not reach Hidden.
    Back();
    driver->PlayPushAnimation();
    engine.RunFrames(1);
    EXPECT_EQ(Playing(), "Hidden");
}

TEST_F(WeaponAnimatorTest, JumpAndLandSetTheirTriggersAndLeavingTheZoomClearsThem) {
    Object<WeaponAnimatorSystem>(true);
    player->OnBecomeAirCallback.Raise();
    engine.RunFrames(1);
    EXPECT_EQ(Playing(), "Jump");
    // Land is entered from Idle, not from Jump, so the layer has to return before the landing is
    // raised.
    Back();
    player->OnGroundedCallback.Raise();
    engine.RunFrames(1);
    EXPECT_EQ(Playing(), "Land");

    // A trigger set where nothing takes it stays set: back in Idle it fires.
    Back("Hold");
    player->OnBecomeAirCallback.Raise();
    // The trigger was set in Hold, which has no transitions. Returning to Idle raises nothing new,
    // so the Jump seen below can come only from the trigger kept since then.
    Back();
    engine.RunFrames(1);
    EXPECT_EQ(Playing(), "Jump");

    // Set while zoomed, cleared when the zoom stops.
    Zoom(true);
    // Parks the layer where neither trigger can be consumed, so both are still set at the moment
    // the zoom ends.
    Back("Hold");
    player->OnBecomeAirCallback.Raise();
    player->OnGroundedCallback.Raise();
    Zoom(false);
    Back();
    // Had either trigger survived, Idle would have left for Jump or Land by now, as it did in the
    // step before. Staying in Idle is what shows that both were cleared.
    engine.RunFrames(2);
    EXPECT_EQ(Playing(), "Idle");
}

TEST_F(WeaponAnimatorTest, StateEventsParametersAndReloadMultipliers) {
    GameObject* side = GameObject::Create("Magazine");
    auto* reloader = side->AddComponent<Reloader>();
    // No gun is added here: the driver gets its cue from the magazine object's event, which sits
    // on a separate object outside the weapon.
    auto* driver = Object<WeaponAnimatorSystem>(false, [&](WeaponAnimatorSystem& d) {
        d.stateEvents.resize(1);
        d.stateEvents[0].target = reloader;
        d.stateEvents[0].eventName = "OnReloadCallback";
        // The state to play travels as the event's argument, so one kind of state event can serve
        // any state of the controller.
        d.stateEvents[0].arg = AnimatorState("Reload");
        d.reloadMultiplier = 1.5f;
    });
    EXPECT_FLOAT_EQ(animator->GetFloat("ReloadMultiplier"), 1.5f) << "written at creation";
    reloader->OnReloadCallback.Raise();
    engine.RunFrames(1);
    EXPECT_EQ(Playing(), "Reload");

    // Both reads follow without a frame in between, so the setter has to write the animator at
    // once and keep the value for its getter. This parameter is separate from ReloadMultiplier,
    // which was set to 1.5 above.
    driver->SetReloadClipMultiplier(0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("ReloadClipMultiplier"), 0.5f);
    EXPECT_FLOAT_EQ(driver->GetReloadClipMultiplier(), 0.5f);

    // Walking forward while crouched for half a second gives the parameters values that differ
    // from their defaults: a speed above zero and a true crouch flag.
    Stick(0.0f, 1.0f);
    Hold("Crouch", true);
    Run(0.5f);
    // Compared with the controller's own value instead of a fixed number, so tuning the player's
    // speeds does not break the test. The check below rules out that both are simply zero.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), player->GetSpeed());
    EXPECT_GT(animator->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator->GetBool("IsGrounded"), player->IsGrounded());
    EXPECT_TRUE(animator->GetBool("IsCrouching"));
    EXPECT_FALSE(animator->GetBool("IsSprinting"));
    // An empty log shows that binding the event by name and writing the parameters raised no
    // complaint.
    EXPECT_EQ(log.Count(), 0u) << (log.Count() ? log.Entries()[0].message : "");
}

TEST_F(WeaponAnimatorTest, AGunWithoutAShootingSystemOrAnimatorStillWorks) {
    GameObject* go = GameObject::Create("Bare");
    go->GetTransform().SetParent(hingeTransform, false);
    // The object is active from the start and has neither an Animator nor a gun, so each call
    // below runs with nothing to drive.
    auto* driver = go->AddComponent<WeaponAnimatorSystem>();
    driver->SetReloadMultiplier(2.0f);
    driver->PlayPullAnimation();
    driver->PlayPushAnimation();
    engine.RunFrames(2);
    // The driver holds the multiplier itself and does not read it back from an animator, so the
    // value survives without one.
    EXPECT_FLOAT_EQ(driver->GetReloadMultiplier(), 2.0f);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(WeaponAnimatorTest, HandsPushOnPutAwayAndDrawNothing) {
    auto* melee = Object<MeleeAnimatorSystem>(false);
    melee->PlayPullAnimation();
    engine.RunFrames(1);
    // The hands have no draw animation: the call is accepted and the layer stays where it was.
    EXPECT_EQ(Playing(), "Idle");
    melee->PlayPushAnimation();
    engine.RunFrames(1);
    EXPECT_EQ(Playing(), "Pushed");
    // This makes a second object and moves the animator member to it, so the last check reads the
    // grenade's layer. The melee hands stay in the scene, still in Pushed, but are no longer
    // looked at.
    auto* grenade = Object<GrenadeAnimatorSystem>(false);
    grenade->PlayPushAnimation();
    engine.RunFrames(1);
    EXPECT_EQ(Playing(), "Pushed");
}

} // namespace
