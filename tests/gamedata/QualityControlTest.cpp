// The device quality tier from the system memory.

#include "GameDataFixture.h"

#include "gamedata/quality/QualityControl.h"

#include "platform/device/Device.h"

#include <memory>
#include <vector>

namespace Quorvane::test {
namespace {

// Runs QualityControl against a headless device whose memory size each test sets before adding the
// component. Adding it computes the tier, applies it to the device and publishes it through the
// static PlayerDataManager::QualityLevel, while a later checkSystem call changes the component's
// own value alone. The device is built by its member initializer, so it exists when the
// constructor body makes it current.
class QualityControlTest : public GameDataTest {
protected:
    QualityControlTest() { engine::Device::SetCurrent(device); }

    std::shared_ptr<engine::DeviceServices> device =
        std::make_shared<engine::DeviceServices>(engine::DeviceBackend::Headless);
};

TEST_F(QualityControlTest, TheTierFollowsTheMemoryBoundariesAndIsAppliedAndPublished) {
    struct Case {
        int memoryMb;
        std::int32_t tier;
    };
    // Both sides of each boundary are tried: 1599 gives 0 and 1600 gives 1, 2099 gives 1 and 2100
    // gives 2.
    for (const Case& c : std::vector<Case>{{512, 0}, {1599, 0}, {1600, 1}, {2099, 1}, {2100, 2}, {16384, 2}}) {
        ASSERT_TRUE(device->SetSystemMemoryMb(c.memoryMb));
        ASSERT_TRUE(device->SetQualityLevel(c.tier == 0 ? 2 : 0)); // something else before
        // Neither the device nor this static starts at the expected tier, so a match proves that
        // the new control set it.
        PlayerDataManager::QualityLevel = -1;
        auto* control = engine::GameObject::Create("Quality")->AddComponent<QualityControl>();
        EXPECT_EQ(control->QualityLevel, c.tier) << c.memoryMb << " MB";
        EXPECT_EQ(device->QualityLevel(), c.tier) << c.memoryMb << " MB";
        EXPECT_EQ(PlayerDataManager::QualityLevel, c.tier) << c.memoryMb << " MB";
    }
    EXPECT_EQ(QualityControl::Instance.Get(), nullptr);
}

TEST_F(QualityControlTest, CheckSystemComputesTheTierWithoutApplyingIt) {
    ASSERT_TRUE(device->SetSystemMemoryMb(1800));
    auto* control = engine::GameObject::Create("Quality")->AddComponent<QualityControl>();
    // 1800 MB gave tier 1 on creation and 1000 MB means tier 0, so a recomputed value differs from
    // the applied one.
    ASSERT_TRUE(device->SetSystemMemoryMb(1000));
    control->checkSystem();
    EXPECT_EQ(control->QualityLevel, 0);
    EXPECT_EQ(device->QualityLevel(), 1);
    EXPECT_EQ(PlayerDataManager::QualityLevel, 1);
}

TEST_F(QualityControlTest, WithFewerQualityLevelsTheTierUsesTheHighestOneThereIs) {
    ASSERT_TRUE(device->SetQualityNames({"Low", "High"}));
    ASSERT_TRUE(device->SetSystemMemoryMb(4096));
    auto* control = engine::GameObject::Create("Quality")->AddComponent<QualityControl>();
    EXPECT_EQ(control->QualityLevel, 2);
    EXPECT_EQ(PlayerDataManager::QualityLevel, 2) << "the tier itself is published unchanged";
    // Two names leave indexes 0 and 1, so tier 2 is lowered to 1 for the device.
    EXPECT_EQ(device->QualityLevel(), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "tier 2 uses quality level 1"));
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "out of range"));
}

} // namespace
} // namespace Quorvane::test
