// The timeline trigger (played through its director, once or every time) and the HUD prompt switcher that shows
// the elements of the looked-at object's message code.

#include "WeaponsTestSupport.h"

#include "weapons/Pickups/AidKit.h"
#include "weapons/Pickups/InteractiveObjectUISwitcher.h"
#include "weapons/Pickups/InteractiveObjectViewer.h"
#include "weapons/Pickups/InteractiveTimeline.h"

#include "player/Health/ObjectHealth.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/timeline/PlayableDirector.h"
#include "platform/render/timeline/TimelineAsset.h"
#include "platform/ui/canvas/RectTransform.h"

#include <memory>
#include <string>
#include <vector>

namespace weapons_test {
namespace {

using VeloranFPSRuntime::SystemModules::HealthModules::ObjectHealth;
using VeloranFPSRuntime::WeaponModules::AidKit;
using VeloranFPSRuntime::WeaponModules::InteractiveObject;
using VeloranFPSRuntime::WeaponModules::InteractiveObjectUISwitcher;
using VeloranFPSRuntime::WeaponModules::InteractiveObjectViewer;
using VeloranFPSRuntime::WeaponModules::InteractiveTimeline;

class InteractivePromptTest : public WeaponsTest {
protected:
    /// The player at the origin looking along +Z, with a viewer reaching 2 m.
    InteractivePromptTest() {
        player = engine::GameObject::Create("Player");
        health = player->AddComponent<ObjectHealth>();
        engine::GameObject* eye = engine::GameObject::Create("Eye");
        eye->GetTransform().SetParent(&player->GetTransform(), false);
        viewer = player->AddComponent<InteractiveObjectViewer>();
        viewer->viewPoint = &eye->GetTransform();
        viewer->range = 2.0f;
    }
    template <class T> T* Object(const engine::Vector3& position, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        go->AddComponent<engine::BoxCollider>();
        auto* object = go->AddComponent<T>();
        object->invokeType = InteractiveObject::InvokeType::Viewer;
        return object;
    }
    /// A prompt element (a UI rectangle on an object of its own), shown at first.
    engine::Handle<engine::RectTransform> Element(const std::string& name) {
        return engine::Handle<engine::RectTransform>(
            engine::GameObject::Create(name)->AddComponent<engine::RectTransform>());
    }
    void Look(float yawDegrees) {
        viewer->viewPoint.Get()->SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
        engine.RunFrames(1);
    }

    engine::GameObject* player = nullptr;
    ObjectHealth* health = nullptr;
    InteractiveObjectViewer* viewer = nullptr;
};

TEST_F(InteractivePromptTest, ATimelinePlaysItsDirectorOnceOrEveryTimeAndStaysInTheWorld) {
    struct Case {
        bool executeOnce;
        std::vector<int> playsAfterEachUse; // three uses, ResetExecution before the third
    };
    for (const Case& c : {Case{true, {1, 1, 2}}, Case{false, {1, 2, 3}}}) {
        SCOPED_TRACE(c.executeOnce);
        InteractiveTimeline* timeline = Object<InteractiveTimeline>({0.0f, 0.0f, 1.5f}, "Door Sequence");
        auto* director = timeline->GetGameObject().AddComponent<engine::PlayableDirector>();
        director->playOnAwake = false;
        auto asset = std::make_shared<engine::TimelineAsset>();
        int plays = 0;
        asset->AddCallbackTrack().AddClip(0.0, 0.5, [&plays] { ++plays; });
        director->playableAsset = asset;
        timeline->SetPlayableDirector(director);
        timeline->ExecuteOnce(c.executeOnce);
        int executed = 0;
        timeline->OnExecutedCallback.Add([&executed](engine::Transform*) { ++executed; });

        Look(0.0f);
        EXPECT_EQ(timeline->GetMessageCode(), 0);
        std::vector<int> seen;
        for (int use = 0; use < 3; ++use) {
            if (use == 2) timeline->ResetExecution();
            Tap("Interact");
            engine.RunFrames(40); // past the clip's end: the director stops, ready to play again
            seen.push_back(plays);
        }
        EXPECT_EQ(seen, c.playsAfterEachUse);
        EXPECT_EQ(executed, c.executeOnce ? 2 : 3) << "a refused use is not reported";
        EXPECT_TRUE(timeline->IsExecuted());
        // Looked at again, the prompt says it has played.
        Look(90.0f);
        Look(0.0f);
        EXPECT_EQ(timeline->GetMessageCode(), 1);
        EXPECT_TRUE(timeline->GetGameObject().GetActiveSelf());
        engine::Object::Destroy(&timeline->GetGameObject());
        engine.RunFrames(1);
    }
}

TEST_F(InteractivePromptTest, ThePromptShowsTheLastStateOfTheCodeAndHidesTheRestAndAllWhenLookedAway) {
    health->health = 50.0f;
    AidKit* kit = Object<AidKit>({0.0f, 0.0f, 1.5f}, "Kit");
    auto* switcher = engine::GameObject::Create("Prompt")->AddComponent<InteractiveObjectUISwitcher>();
    const auto fullHealth = Element("Full Health");
    const auto heal = Element("Press To Heal");
    const auto healIcon = Element("Heal Icon");
    const auto healAlternative = Element("Heal Alternative");
    switcher->states = {{0, {fullHealth}}, {1, {healAlternative}}, {1, {heal, healIcon}}};
    switcher->SetInteractiveObject(kit);
    const auto shown = [&] {
        std::string names;
        for (const auto& e : {fullHealth, heal, healIcon, healAlternative})
            if (e->GetGameObject().GetActiveSelf()) names += e->GetGameObject().GetName() + ";";
        return names;
    };

    Look(0.0f); // hurt: code 1; of its two states the last listed shows, the state of code 0 is hidden
    EXPECT_EQ(kit->GetMessageCode(), 1);
    EXPECT_EQ(shown(), "Press To Heal;Heal Icon;Heal Alternative;");
    Look(90.0f);
    EXPECT_EQ(shown(), "");
    health->health = 100.0f;
    Look(0.0f);
    EXPECT_EQ(shown(), "Full Health;");

    // Switched off, it no longer follows the object; switched on again it does.
    Look(90.0f);
    switcher->SetEnabled(false);
    Look(0.0f);
    EXPECT_EQ(shown(), "");
    switcher->SetEnabled(true);
    Look(90.0f);
    Look(0.0f);
    EXPECT_EQ(shown(), "Full Health;");
    // Following another object drops the first one's events.
    switcher->SetInteractiveObject(nullptr);
    Look(90.0f);
    EXPECT_EQ(shown(), "Full Health;");
}

} // namespace
} // namespace weapons_test
