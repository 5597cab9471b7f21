/*
 * Runs a scene manager through whole engine frames and checks when a requested scene replaces the
 * active one. A fake source counts its preparation steps and, when built, creates one recorder
 * object named after the scene, so object lookups and journal lines show what was built or torn
 * down. The fixture registers three such scenes before each test, and their order gives the
 * indices the tests load by. A plain or async load takes effect only through RunFrames, while
 * LoadSceneNow has done its work on return.
 */
#include "EngineFixture.h"

#include "platform/core/Scene.h"

#include <memory>

namespace engine::test {

namespace {
/// A scene whose preparation takes a given number of frames.
class SlowSource : public SceneSource {
public:
    SlowSource(Journal& j, std::string name, int steps) : j_(j), name_(std::move(name)), steps_(steps) {}
    bool Prepare(float& progress) override {
        // With three steps the reported progress runs 1/3, 2/3, 1, and the third call is the first
        // to return true.
        ++done_;
        progress = static_cast<float>(done_) / static_cast<float>(steps_);
        return done_ >= steps_;
    }
    void Build(Scene&) override {
        GameObject::Create(name_ + "-root")->AddComponent<Recorder>(j_, name_, false);
        // Starts the count afresh for the next load of the same source. Otherwise a three-step
        // source loaded again would report 4/3 on its first step and be ready at once.
        done_ = 0;
    }

private:
    Journal& j_;
    std::string name_;
    int steps_;
    int done_ = 0;
};
} // namespace

class SceneTest : public EngineTest {
protected:
    SceneManager& scenes = engine.GetSceneManager();
    // The order matters: Boot gets index 0, Menu 1 and Level 2, which the tests below rely on.
    void SetUp() override {
        scenes.AddScene("Boot", std::make_shared<SlowSource>(journal, "boot", 1));
        scenes.AddScene("Menu", std::make_shared<SlowSource>(journal, "menu", 1));
        scenes.AddScene("Level", std::make_shared<SlowSource>(journal, "level", 3));
    }
};

TEST_F(SceneTest, LoadByNameAndIndexReplacesTheActiveSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(scenes.LoadSceneNow("Boot"));
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "Boot");
    EXPECT_NE(GameObject::Find("boot-root"), nullptr);

    ASSERT_TRUE(scenes.LoadScene("Menu"));
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "Boot"); // not before the frame ends
    engine.RunFrames(1);
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "Menu");
    EXPECT_EQ(scenes.GetActiveScene().GetBuildIndex(), 1);
    EXPECT_EQ(GameObject::Find("boot-root"), nullptr);
    EXPECT_EQ(journal.With("boot:OnDestroy").size(), 1u);

    // Level needs three preparation steps, yet one frame is enough: this load does not spread them
    // over frames as the async one does.
    ASSERT_TRUE(scenes.LoadScene(2));
    engine.RunFrames(1);
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "Level");
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    EXPECT_FALSE(scenes.LoadScene(7));
    EXPECT_TRUE(log.Contains(LogType::Error, "Nowhere"));
}

TEST_F(SceneTest, ReloadBuildsTheActiveSceneAgain) {
    scenes.LoadSceneNow("Menu");
    GameObject* first = GameObject::Find("menu-root");
    // The handle turns false once its object is destroyed, which the raw pointer could not show
    // after the reload.
    Handle<GameObject> h(first);
    scenes.ReloadActiveScene();
    engine.RunFrames(1);
    EXPECT_FALSE(h);
    EXPECT_NE(GameObject::Find("menu-root"), nullptr);
    EXPECT_EQ(journal.With("menu:Awake").size(), 2u);
}

TEST_F(SceneTest, ObjectsMarkedToSurviveAreKept) {
    scenes.LoadSceneNow("Boot");
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform().SetParent(&keeper->GetTransform());
    GameObject::DontDestroyOnLoad(*child); // applies to the root
    scenes.LoadScene("Menu");
    engine.RunFrames(1);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(keeper->GetScene(), &scenes.GetPersistentScene());
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndHoldsActivation) {
    scenes.LoadSceneNow("Boot");
    auto op = scenes.LoadSceneAsync("Level");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    int completions = 0;
    op->completed = [&](AsyncOperation&) { ++completions; };
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        engine.RunFrames(1);
        progress.push_back(op->GetProgress());
    }
    // Preparation fills the first 0.9 of the bar: 1/3, 2/3 and 3/3 of it give 0.3, 0.6 and 0.9.
    // The last tenth comes with activation.
    EXPECT_NEAR(progress[0], 0.3f, 1e-5);
    EXPECT_NEAR(progress[1], 0.6f, 1e-5);
    EXPECT_NEAR(progress[2], 0.9f, 1e-5);
    EXPECT_NEAR(progress[5], 0.9f, 1e-5); // held
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "Boot");

    op->allowSceneActivation = true;
    engine.RunFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->GetProgress(), 1.0f);
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "Level");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, SceneObjectsAwakeOnlyOnceTheWholeSceneIsBuilt) {
    struct Peer : Behaviour {
        bool sawOther = false;
        // "second" is created after this component is added, so an Awake run straight from
        // AddComponent would leave this false.
        void Awake() override { sawOther = GameObject::Find("second") != nullptr; }
    };
    Peer* first = nullptr;
    scenes.AddScene("Pair", std::make_shared<FunctionSceneSource>([&](Scene&) {
                        first = GameObject::Create("first")->AddComponent<Peer>();
                        GameObject::Create("second");
                    }));
    scenes.LoadSceneNow("Pair");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->sawOther);
    EXPECT_EQ(scenes.GetActiveScene().RootCount(), 2u);
}

} // namespace engine::test
