/*
 * Checks which engine is current while several are made and ended, and that per-engine values stay
 * apart. Making an engine makes it current, and ending one leaves the newest survivor in that
 * role. During its shutdown an engine must be current for its own objects, which a probe component
 * records in OnDestroy. Values such as counter and the target frame rate resolve through the
 * current engine, so the same statement reaches another value once a nested engine exists.
 */
#include "EngineFixture.h"

#include "platform/core/Application.h"
#include "platform/core/EngineContext.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace engine::test {

namespace {

/// Writes down which engine was current when its OnDestroy ran.
class CurrentAtDestroy : public Behaviour {
public:
    // Must be set before the component is destroyed, and its target must outlive the engine, since
    // OnDestroy writes through it.
    Engine** seen = nullptr;
    void OnDestroy() override { *seen = Engine::Current(); }
};

PerEngine<int> counter{7};

} // namespace

TEST(EngineCurrentTest, TheCurrentEngineIsTheNewestStillAliveWhateverOrderTheyEndIn) {
    Log::SetStderrEnabled(false);
    // Starts sorted, so next_permutation goes through all six orders before it returns false.
    std::array<int, 3> order = {0, 1, 2};
    do {
        SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
        std::array<std::unique_ptr<Engine>, 3> engines;
        std::array<Engine*, 3> made{};
        std::array<Engine*, 3> seenAtDestroy{};
        for (int i = 0; i < 3; ++i) {
            engines[i] = std::make_unique<Engine>();
            made[i] = engines[i].get();
            ASSERT_EQ(Engine::Current(), made[i]);
            GameObject::Create("Probe")->AddComponent<CurrentAtDestroy>()->seen = &seenAtDestroy[i];
        }
        for (const int ending : order) {
            engines[ending].reset();
            // While it ended its objects ran in it, not in the engine made after it.
            EXPECT_EQ(seenAtDestroy[ending], made[ending]);
            // The loop runs in creation order, so the last engine still held wins.
            Engine* newest = nullptr;
            for (int i = 0; i < 3; ++i)
                if (engines[i]) newest = made[i];
            EXPECT_EQ(Engine::Current(), newest);
        }
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(Engine::Current(), nullptr);
    Log::SetStderrEnabled(true);
}

TEST(EngineCurrentTest, EachEngineKeepsItsOwnSettingsAndStartsFromTheDefaults) {
    Engine first;
    counter = 1;
    Application::SetTargetFrameRate(30);
    {
        Engine second;
        EXPECT_EQ(counter, 7) << "a new engine starts from the declared value";
        EXPECT_EQ(Application::GetTargetFrameRate(), -1);
        ++counter;
        Application::SetTargetFrameRate(90);
        EXPECT_EQ(counter, 8);
        // Reads the outer engine's value through its context, without making that engine current.
        EXPECT_EQ(counter.Get(first.GetContext()), 1);
    }
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(Application::GetTargetFrameRate(), 30);
}

} // namespace engine::test
