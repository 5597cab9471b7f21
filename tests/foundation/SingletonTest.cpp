// Scene-wide services: adoption of the scene's component, creation on demand, the two log texts, quitting, and
// which services survive a scene load.

#include "ServiceTestSupport.h"

#include "foundation/Pattern/Singleton.h"

#include "platform/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace service_test {
namespace {

using engine::GameObject;
using engine::LogType;
using VeloranFPSRuntime::CoreModules::Pattern::Singleton;

// A small service type that counts its creation steps lets the tests follow a scene-wide service
// through its life. They place probes or leave them out, request the instance, and compare the
// returned pointer, the object count and the logged texts. Later tests put the service through
// quitting, destruction and scene loads, where the cached instance must be refused, replaced or
// kept.
class ProbeService : public Singleton<ProbeService> {
public:
    int awakeCount = 0;
    void Awake() override {
        // This override replaces the base step, so it has to call it itself for the singleton's
        // own Awake to run.
        Singleton::Awake();
        ++awakeCount;
    }
    // The second name is the qualified one that the warning after quitting prints.
    static void RegisterType() {
        engine::TypeRegistry::Register<ProbeService, engine::Behaviour>("ProbeService",
                                                                        "VeloranFPSRuntime.Tests.ProbeService");
    }
};

// Compared character for character, including the two spaces before the dash.
const char* const kSeveralError = "[Singleton] Something went really wrong  - there should never be more than 1 "
                                  "singleton! Reopening the scene might fix it.";

class SingletonTest : public ServiceTest {
protected:
    SingletonTest() { ProbeService::RegisterType(); }

    // The object is made without a parent, so the probe sits on a root object.
    ProbeService* AddProbe(const std::string& objectName) {
        return GameObject::Create(objectName)->AddComponent<ProbeService>();
    }
    std::vector<std::string> Logged(LogType type) const { return log.Messages(type); }
};

TEST_F(SingletonTest, FirstRequestAdoptsOrMakesTheServiceAndLogsOnlyWhatTheSceneCalledFor) {
    struct Case {
        const char* name;
        int activeInScene;    // active probes placed before the first request
        bool inactiveInScene; // one more probe on an inactive object
        int expectedIndex;    // which placed probe is returned; -1: a new one is made
        std::vector<std::string> errors;
    };
    // Two and three probes both expect a single error: it is logged once per adoption, not once
    // per extra probe. A probe on an inactive object counts as missing, so a new one is made
    // beside it.
    const std::vector<Case> cases = {
        {"none", 0, false, -1, {}},
        {"one", 1, false, 0, {}},
        {"two", 2, false, 0, {kSeveralError}},
        {"three", 3, false, 0, {kSeveralError}},
        {"only an inactive one", 0, true, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an engine of its own, so probes placed for one case, or a service cached
        // in it, must not turn up in the next.
        engine::Engine local{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
        log.Clear();
        std::vector<ProbeService*> placed;
        for (int i = 0; i < c.activeInScene; ++i)
            placed.push_back(AddProbe("Placed " + std::to_string(i)));
        if (c.inactiveInScene) {
            GameObject* off = GameObject::Create("Off");
            // Switched off before the probe is added, so the probe is never on an active object.
            off->SetActive(false);
            off->AddComponent<ProbeService>();
        }
        // Counted after the probes are placed, so any difference later comes from the request
        // alone: 0 when one is adopted, 1 when one is made.
        const std::size_t objectsBefore = local.GameObjectCount();

        ProbeService* first = ProbeService::GetRuntimeInstance();
        ASSERT_NE(first, nullptr);
        if (c.expectedIndex >= 0) {
            EXPECT_EQ(first, placed[static_cast<std::size_t>(c.expectedIndex)]);
            EXPECT_EQ(local.GameObjectCount(), objectsBefore);
        } else {
            EXPECT_EQ(first->GetGameObject().GetName(), "[Singleton] - ProbeService");
            EXPECT_EQ(first->GetTransform().GetParent(), nullptr);
            EXPECT_EQ(first->awakeCount, 1); // made with AddComponent, so its creation step ran
            EXPECT_EQ(local.GameObjectCount(), objectsBefore + 1);
        }
        // The whole list is compared, so cases with an empty list also prove that no error was
        // logged.
        EXPECT_EQ(Logged(LogType::Error), c.errors);

        // Later requests return the cached one and log nothing more.
        log.Clear();
        EXPECT_EQ(ProbeService::GetRuntimeInstance(), first);
        EXPECT_EQ(ProbeService::GetRuntimeInstance(), first);
        EXPECT_EQ(log.Count(), 0u);
        // The count is still that of the first request, so repeated requests make no further
        // objects.
        EXPECT_EQ(local.GameObjectCount(), objectsBefore + (c.expectedIndex >= 0 ? 0u : 1u));
    }
}

TEST_F(SingletonTest, AfterQuitEveryRequestWarnsWithTheQualifiedNameAndReturnsNothing) {
    ProbeService* probe = AddProbe("Probe");
    // Both services are obtained before the quit, so the refusals below can only come from
    // quitting and not from a service that was never there.
    PoolManager* pool = PoolManager::GetRuntimeInstance();
    ASSERT_EQ(ProbeService::GetRuntimeInstance(), probe);
    engine.NotifyQuit(); // every component gets its quit step
    log.Clear();

    struct Case {
        // Returning const void* lets requests for unrelated service types share one table.
        std::function<const void*()> request;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {[] { return ProbeService::GetRuntimeInstance(); },
         "[Singleton] Instance 'VeloranFPSRuntime.Tests.ProbeService' already destroyed on application quit. "
         "Won't create again - returning null."},
        {[] { return PoolManager::GetRuntimeInstance(); },
         "[Singleton] Instance 'VeloranFPSRuntime.SystemModules.PoolManager' already destroyed on application quit. "
         "Won't create again - returning null."},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(c.request(), nullptr);
        // Asked twice because the warning must come with every refused request; a warning given
        // only once would leave one entry instead of two.
        EXPECT_EQ(c.request(), nullptr);
        EXPECT_EQ(Logged(LogType::Warning), (std::vector<std::string>{c.warning, c.warning}));
    }
    // The components still exist; only the requests are refused.
    EXPECT_FALSE(probe->HasBeenDestroyed());
    EXPECT_FALSE(pool->HasBeenDestroyed());
}

TEST_F(SingletonTest, QuitOfOneServiceTypeLeavesTheOthersServing) {
    ProbeService* probe = AddProbe("Probe");
    // The quit step is called on this one component instead of through the engine, so the pool
    // manager gets none. Its request must still succeed, which requires the quit state to be kept
    // per service type.
    probe->OnApplicationQuit();
    EXPECT_EQ(ProbeService::GetRuntimeInstance(), nullptr);
    EXPECT_NE(PoolManager::GetRuntimeInstance(), nullptr);
}

TEST_F(SingletonTest, ADestroyedServiceCountsAsMissingOnceItIsGone) {
    ProbeService* old = AddProbe("Old");
    // This request caches the old service, so the later one has to notice that the cached
    // component is gone.
    ASSERT_EQ(ProbeService::GetRuntimeInstance(), old);
    engine::Object::Destroy(&old->GetGameObject());
    // Destroy is deferred: until the frame ends the old service still serves.
    EXPECT_EQ(ProbeService::GetRuntimeInstance(), old);
    engine.RunFrames(1);
    // Added only after the frame has removed the old probe; with both present at a fresh search,
    // the error about several singletons would be logged and the last check would fail.
    ProbeService* next = AddProbe("Next");
    EXPECT_EQ(ProbeService::GetRuntimeInstance(), next);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(SingletonTest, AServiceOnARootObjectSurvivesASceneLoadAndOneOnAChildDoesNot) {
    engine::SceneManager& scenes = engine.GetSceneManager();
    // Handles turn false once their object is destroyed, so they can be tested after the scene
    // change, when a raw pointer to the child's probe would dangle.
    engine::Handle<ProbeService> onRoot;
    engine::Handle<ProbeService> onChild;
    scenes.AddScene("First", std::make_shared<engine::FunctionSceneSource>([&](engine::Scene&) {
                        onRoot = AddProbe("Root service");
                        GameObject* parent = GameObject::Create("Parent");
                        GameObject* child = GameObject::Create("Child");
                        // Parented before the probe is added, so that the object is already a
                        // child when the probe's creation step runs; the other order would make it
                        // a root at that moment.
                        child->GetTransform().SetParent(&parent->GetTransform());
                        onChild = child->AddComponent<ProbeService>();
                    }));
    scenes.AddScene("Second", std::make_shared<engine::FunctionSceneSource>([](engine::Scene&) {}));
    ASSERT_TRUE(scenes.LoadSceneNow("First"));
    ASSERT_TRUE(onRoot && onChild);
    // The root service has already been moved out of the scene that made it, so unloading that
    // scene does not take it along.
    EXPECT_EQ(onRoot->GetGameObject().GetScene(), &scenes.GetPersistentScene());

    ASSERT_TRUE(scenes.LoadScene("Second"));
    // LoadScene only asks for the change, unlike LoadSceneNow above; the frames carry it out.
    engine.RunFrames(2);
    EXPECT_TRUE(onRoot);
    EXPECT_FALSE(onChild);
}

TEST_F(SingletonTest, AServiceMadeOnDemandSurvivesSceneLoadsAndStaysCached) {
    engine::SceneManager& scenes = engine.GetSceneManager();
    scenes.AddScene("A", std::make_shared<engine::FunctionSceneSource>([](engine::Scene&) {}));
    scenes.AddScene("B", std::make_shared<engine::FunctionSceneSource>([](engine::Scene&) {}));
    ASSERT_TRUE(scenes.LoadSceneNow("A"));
    // Made while scene A is active, with no probe placed in either scene, so the same pointer
    // after the change to B means the service itself was carried over.
    ProbeService* made = ProbeService::GetRuntimeInstance();
    ASSERT_TRUE(scenes.LoadScene("B"));
    engine.RunFrames(2);
    EXPECT_EQ(ProbeService::GetRuntimeInstance(), made);
    EXPECT_FALSE(made->HasBeenDestroyed());
}

} // namespace
} // namespace service_test
