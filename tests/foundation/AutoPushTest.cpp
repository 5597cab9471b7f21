// Automatic return to the pool: the timer starts each time a copy is taken out, returning the copy stops it, and
// a copy without a pooled component says so.

#include "ServiceTestSupport.h"

#include "foundation/Pool/AutoPush.h"

#include "platform/core/GameObject.h"

#include <string>

namespace service_test {
namespace {

using engine::GameObject;
using VeloranFPSRuntime::SystemModules::AutoPush;

class AutoPushTest : public ServiceTest {
protected:
    PoolManager& pool = *PoolManager::GetRuntimeInstance();
    PoolObject* shell = MakeShell(0.5f);

    PoolObject* MakeShell(float delay) {
        PoolObject* t = MakeTemplate("Shell", "shell01");
        t->GetGameObject().AddComponent<AutoPush>()->delay = delay;
        return t;
    }
    static bool Stored(const PoolObject* copy) { return !copy->GetGameObject().GetActiveSelf(); }
};

TEST_F(AutoPushTest, ATakenCopyReturnsAfterItsDelayAndEveryNewTakeRestartsTheTimer) {
    PoolObject* copy = pool.CreateOrPop(shell);
    engine.RunFrames(29);
    EXPECT_FALSE(Stored(copy));
    engine.RunFrames(1); // 0.5 s at 60 frames per second
    EXPECT_TRUE(Stored(copy));
    EXPECT_EQ(pool.TryPeek(shell), copy);

    engine.RunFrames(60); // stored copies wait with no timer running
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);
    ASSERT_EQ(pool.CreateOrPop(shell), copy);
    engine.RunFrames(29);
    EXPECT_FALSE(Stored(copy));
    engine.RunFrames(1);
    EXPECT_TRUE(Stored(copy));
}

TEST_F(AutoPushTest, ReturningTheCopyEarlyStopsItsTimer) {
    PoolObject* copy = pool.CreateOrPop(shell);
    engine.RunFrames(12); // 0.2 s
    copy->Push();
    engine.RunFrames(6);
    ASSERT_EQ(pool.CreateOrPop(shell), copy); // at 0.3 s: a new timer of 0.5 s
    engine.RunFrames(20);                     // 0.5 s after the first take: the old timer would fire here
    EXPECT_FALSE(Stored(copy));
    engine.RunFrames(10);
    EXPECT_TRUE(Stored(copy));
    EXPECT_EQ(pool.GetPoolContainer(shell)->GetLength(), 1); // pushed once, not twice
}

TEST_F(AutoPushTest, ACopyWithoutAPooledComponentWarnsAndIsNeverReturned) {
    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<AutoPush>();
    EXPECT_EQ(log.Messages(engine::LogType::Warning),
              (std::vector<std::string>{
                  "AutoPush on 'Loose': the object has no PoolObject, so it is never returned to the pool."}));
    engine.RunFrames(5);
    EXPECT_TRUE(loose->GetActiveSelf());
    EXPECT_EQ(pool.ContainerCount(), 0);
}

} // namespace
} // namespace service_test
