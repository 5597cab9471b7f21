// Trail clearing of pooled shells: the trail is emptied just before the shell goes back, so a reused shell starts
// a fresh streak.

#include "ServiceTestSupport.h"

#include "foundation/Pool/ShellTrailDisposer.h"

#include "platform/core/GameObject.h"
#include "platform/render/lines/TrailRenderer.h"

namespace service_test {
namespace {

using engine::GameObject;
using engine::TrailRenderer;
using engine::Vector3;
using VeloranFPSRuntime::SystemModules::ShellTrailDisposer;

/// Moves its object one metre along +Z every frame.
class Mover : public engine::Behaviour {
public:
    void Update() override { GetTransform().Translate(Vector3(0.0f, 0.0f, 1.0f), engine::Space::World); }
};

class ShellTrailDisposerTest : public ServiceTest {
protected:
    ShellTrailDisposerTest() {
        engine::TypeRegistry::Register<Mover, engine::Behaviour>("ShellTestMover",
                                                                 "VeloranFPSRuntime.Tests.ShellTestMover");
    }
    PoolManager& pool = *PoolManager::GetRuntimeInstance();
};

TEST_F(ShellTrailDisposerTest, APushedShellHasNoTrailPointsLeft) {
    PoolObject* shell = MakeTemplate("Shell", "shell01");
    GameObject& t = shell->GetGameObject();
    t.AddComponent<TrailRenderer>();
    t.AddComponent<ShellTrailDisposer>();
    t.AddComponent<Mover>();

    PoolObject* copy = pool.CreateOrPop(shell);
    TrailRenderer* trail = copy->GetComponent<TrailRenderer>();
    int pointsAtPush = -1;
    copy->OnBeforePushCallback.Add([&] { pointsAtPush = trail->GetPositionCount(); });
    engine.RunFrames(5);
    ASSERT_GT(trail->GetPositionCount(), 2);
    copy->Push();
    EXPECT_EQ(pointsAtPush, 0); // cleared by the handler subscribed first, before the copy was stored
    EXPECT_EQ(trail->GetPositionCount(), 0);
}

TEST_F(ShellTrailDisposerTest, WithoutATrailOrAPooledComponentNothingIsSubscribed) {
    PoolObject* bare = MakeTemplate("Bare", "bare01");
    bare->GetGameObject().AddComponent<ShellTrailDisposer>();
    PoolObject* copy = pool.CreateOrPop(bare);
    EXPECT_EQ(copy->OnBeforePushCallback.Count(), 0u);

    GameObject* loose = GameObject::CreateTemplate("Loose");
    loose->AddComponent<TrailRenderer>();
    loose->AddComponent<ShellTrailDisposer>();
    GameObject::Instantiate(*loose); // no PoolObject: nothing to subscribe to, and no failure
    EXPECT_EQ(log.Count(), 0u);
}

} // namespace
} // namespace service_test
