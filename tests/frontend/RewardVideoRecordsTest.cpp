// The video rewards' records: look-up, the counter step and the records' file.

#include "RewardFixture.h"

#include "frontend/Rewards/VideoADRewardDataManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvane::test {
namespace {

// Fixture for the video reward records. The tests own one asset with three records and give the
// manager a reference to that same object, so a counter stepped through the manager shows in
// `data`, and a change to `data` is what the manager writes when it is disabled.
class RewardVideoRecordsTest : public RewardTest {
protected:
    void SetUp() override {
        data = std::make_unique<VideoADRewardData>();
        // Fields run type, item id, reward amount, success value, counter. The two grenade records
        // share id 2, so a first match and a last match give different answers.
        data->VideoADRewards = {{RewardItemType::Weapon, 2, 0, 3, 1},
                                {RewardItemType::Grenade, 2, 3, 3, 0},
                                {RewardItemType::Grenade, 2, 5, 2, 2}};
    }
    VideoADRewardDataManager* Make(const std::string& name = "VideoRewards") {
        // The object stays inactive until the asset reference is set, so the manager is never
        // enabled without its records.
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* owner = go->AddComponent<VideoADRewardDataManager>();
        owner->VideoADRewardData = engine::AssetRef<VideoADRewardData>(data.get());
        go->SetActive(true);
        return owner;
    }

    std::unique_ptr<VideoADRewardData> data;
};

TEST_F(RewardVideoRecordsTest, LooksUpTheFirstRecordAndStepsTheLastOne) {
    VideoADRewardDataManager* owner = Make();
    EXPECT_EQ(owner->GetVideoADReward(2, RewardItemType::Grenade), &data->VideoADRewards[1]);
    EXPECT_EQ(owner->GetVideoADReward(2, RewardItemType::Gold), nullptr);
    EXPECT_EQ(owner->GetVideoADReward(3, RewardItemType::Weapon), nullptr);

    EXPECT_FALSE(owner->SetRewardDataCounter(2, RewardItemType::Grenade)) << "the last record is complete";
    EXPECT_EQ(data->VideoADRewards[1].Counter, 0);
    // The weapon record starts at 1 of 3: two steps bring it to 3, and the third is refused and
    // leaves it there.
    EXPECT_TRUE(owner->SetRewardDataCounter(2, RewardItemType::Weapon));
    EXPECT_TRUE(owner->SetRewardDataCounter(2, RewardItemType::Weapon));
    EXPECT_FALSE(owner->SetRewardDataCounter(2, RewardItemType::Weapon));
    EXPECT_EQ(data->VideoADRewards[0].Counter, 3);
    EXPECT_FALSE(owner->SetRewardDataCounter(9, RewardItemType::Weapon));
}

TEST_F(RewardVideoRecordsTest, TheFileIsMadeEmptyAndHoldsTheCountersOnceTheOwnerIsDisabled) {
    VideoADRewardDataManager* owner = Make();
    EXPECT_EQ(owner->VideoRewardDataFilePath, "/VideoFile.dat");
    EXPECT_EQ(VideoADRewardDataManager::Instance.Get().Get(), owner);
    EXPECT_EQ(Raw("/VideoFile.dat"), "");
    EXPECT_EQ(owner->GetVideoRewardADDataList(), std::nullopt) << "an empty file holds no records";

    // Changed in memory only; the file stays empty until the disable below writes all three
    // records, with the item types as numbers.
    data->VideoADRewards[1].Counter = 2;
    owner->SetEnabled(false);
    EXPECT_EQ(Raw("/VideoFile.dat"),
              R"([{"RewardItemType":0,"ItemID":2,"RewardAmount":0,"SuccessValue":3,"Counter":1},)"
              R"({"RewardItemType":1,"ItemID":2,"RewardAmount":3,"SuccessValue":3,"Counter":2},)"
              R"({"RewardItemType":1,"ItemID":2,"RewardAmount":5,"SuccessValue":2,"Counter":2}])");
    EXPECT_EQ(owner->GetVideoRewardADDataList(), data->VideoADRewards);

    PutRaw("/VideoFile.dat", R"([{"RewardItemType":"one"}])", true);
    EXPECT_EQ(owner->GetVideoRewardADDataList(), std::nullopt) << "a damaged file holds no records";
}

TEST_F(RewardVideoRecordsTest, ASecondOwnerDestroysItselfAndWritesNothing) {
    VideoADRewardDataManager* owner = Make();
    VideoADRewardDataManager* second = Make("Second");
    EXPECT_TRUE(second->IsDuplicate());
    // The frame lets the duplicate's destruction finish, so a write at its end would show in the
    // file.
    engine.RunFrames(1);
    EXPECT_EQ(VideoADRewardDataManager::Instance.Get().Get(), owner);
    EXPECT_EQ(Raw("/VideoFile.dat"), "") << "the duplicate's end wrote nothing";
}

} // namespace
} // namespace Quorvane::test
