#pragma once
// The owner of the video rewards' records. The first one created becomes Instance; a later one destroys its own
// object. When disabled it writes every record to "/VideoFile.dat" in the data folder, a compact JSON array:
//   [{"RewardItemType": int, "ItemID": int, "RewardAmount": int, "SuccessValue": int, "Counter": int}, ...]
// The game never reads the file back: a new process starts from the asset's designer counters.

#include "frontend/Rewards/VideoADReward.h"

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Handle.h"
#include "platform/serialization/AssetRef.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane {

class VideoADRewardDataManager : public engine::Behaviour {
public:
    /// The records' file, relative to the data folder.
    static constexpr std::string_view videoFile = "/VideoFile.dat";

    /// The live owner of the current engine; empty when none lives.
    static inline engine::PerEngine<engine::Handle<VideoADRewardDataManager>> Instance;

    std::string VideoRewardDataFilePath;                             ///< set at creation
    engine::AssetRef<Quorvane::VideoADRewardData> VideoADRewardData; ///< the records (designer)

    /// Sets the file path, creates an empty file when none exists, takes Instance (or destroys this object when
    /// another owner lives).
    void Awake() override;
    /// Writes the records (SetVideoRewardDataList).
    void OnDisable() override;

    /// The first record with that id and type; nullptr when there is none.
    VideoADReward* GetVideoADReward(std::int32_t ItemID, RewardItemType type) const;
    /// On the last record with that id and type: false when there is none or its Counter equals its SuccessValue,
    /// else Counter + 1 and true.
    bool SetRewardDataCounter(std::int32_t ItemID, RewardItemType type);
    /// Writes every record over the file. False, with an error logged, when it cannot be written.
    bool SetVideoRewardDataList() const;
    /// The records the file holds; nothing when it is missing, empty or damaged.
    std::optional<std::vector<VideoADReward>> GetVideoRewardADDataList() const;

    /// True for a second owner that destroyed itself.
    bool IsDuplicate() const { return duplicate_; }

    /// Registers the enum, the record, the asset and the component.
    static void RegisterType();

private:
    bool duplicate_ = false;
};

} // namespace Quorvane
