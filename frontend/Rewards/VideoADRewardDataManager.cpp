/*
 * Holds the video reward records for the running game and copies them to a JSON file. Awake
 * settles which component is the owner, lookups then hand out pointers straight into the asset's
 * vector, and OnDisable writes the vector out through ToJson. Changes made through those pointers,
 * such as a button's counter, therefore reach the file without a separate save step. Reading goes
 * through FromJson, which returns its result to the caller and leaves the asset alone.
 */
#include "frontend/Rewards/VideoADRewardDataManager.h"

#include "gamedata/files/DataFile.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace Quorvane {
namespace {

DataFile VideoFile() {
    return DataFile(std::string(VideoADRewardDataManager::videoFile), FileWrapping::Plain, JsonLayout::Compact);
}

// Shared by writing and reading. The order must match both the values array in FromJson and the
// members of VideoADReward, since all three are paired by position.
constexpr const char* kMembers[] = {"RewardItemType", "ItemID", "RewardAmount", "SuccessValue", "Counter"};

engine::Json ToJson(const std::vector<VideoADReward>& records) {
    // Starting from an explicit array makes an empty record list come out as [] and so pass the
    // is_array check when read back.
    engine::Json list = engine::Json::array();
    for (const VideoADReward& r : records)
        list.push_back({{kMembers[0], static_cast<std::int32_t>(r.RewardItemType)},
                        {kMembers[1], r.ItemID},
                        {kMembers[2], r.RewardAmount},
                        {kMembers[3], r.SuccessValue},
                        {kMembers[4], r.Counter}});
    return list;
}

/// The records of the file's array; nothing (with an error naming the entry and member) when one is malformed.
std::optional<std::vector<VideoADReward>> FromJson(const engine::Json& json) {
    const std::string file(VideoADRewardDataManager::videoFile);
    if (!json.is_array()) {
        engine::Log::Error("{0}: expected an array of video rewards.", file);
        return std::nullopt;
    }
    std::vector<VideoADReward> records;
    for (std::size_t i = 0; i < json.size(); ++i) {
        // A member missing from an entry keeps its default here: {"ItemID": 4} becomes type None,
        // id 4 and zeros for the rest. A member that is present but no integer rejects the whole
        // file.
        std::int32_t values[5] = {-1, 0, 0, 0, 0};
        for (std::size_t m = 0; m < 5; ++m) {
            const auto it = json[i].is_object() ? json[i].find(kMembers[m]) : json[i].end();
            if (!json[i].is_object() || (it != json[i].end() && !it->is_number_integer())) {
                engine::Log::Error("{0}: entry {1}, field \"{2}\" is no integer.", file, i, kMembers[m]);
                return std::nullopt;
            }
            if (it != json[i].end()) values[m] = it->get<std::int32_t>();
        }
        // The range is checked before the cast below, so no record carries a type outside the
        // enum. The upper bound follows Gold, which must stay the highest value.
        if (values[0] < -1 || values[0] > static_cast<std::int32_t>(RewardItemType::Gold)) {
            engine::Log::Error("{0}: entry {1}, field \"RewardItemType\" is {2}, outside -1 to 6.", file, i, values[0]);
            return std::nullopt;
        }
        records.push_back({static_cast<RewardItemType>(values[0]), values[1], values[2], values[3], values[4]});
    }
    return records;
}

} // namespace

void VideoADRewardDataManager::Awake() {
    VideoRewardDataFilePath = std::string(videoFile);
    VideoFile().CreateEmptyIfMissing();
    if (VideoADRewardDataManager* live = Instance.Get().Get(); live && live != this) {
        // Set before the destruction, because OnDisable reads it to decide whether to write.
        // Otherwise the duplicate would overwrite the live owner's file with its own records.
        duplicate_ = true;
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance.Get() = this;
}

void VideoADRewardDataManager::OnDisable() {
    // A duplicate never owned the records.
    if (!duplicate_) SetVideoRewardDataList();
}

// The pointer stays valid only while the vector is not resized, and writing through it changes the
// asset itself.
VideoADReward* VideoADRewardDataManager::GetVideoADReward(std::int32_t ItemID, RewardItemType type) const {
    Quorvane::VideoADRewardData* data = VideoADRewardData.Get();
    if (!data) return nullptr;
    const auto it = std::find_if(data->VideoADRewards.begin(), data->VideoADRewards.end(),
                                 [&](const auto& r) { return r.ItemID == ItemID && r.RewardItemType == type; });
    return it == data->VideoADRewards.end() ? nullptr : &*it;
}

bool VideoADRewardDataManager::SetRewardDataCounter(std::int32_t ItemID, RewardItemType type) {
    Quorvane::VideoADRewardData* data = VideoADRewardData.Get();
    if (!data) return false;
    // Searches from the back, unlike GetVideoADReward. If entries 1 and 4 share an id and type,
    // this advances entry 4 while the other returns entry 1.
    const auto it = std::find_if(data->VideoADRewards.rbegin(), data->VideoADRewards.rend(),
                                 [&](const auto& r) { return r.ItemID == ItemID && r.RewardItemType == type; });
    if (it == data->VideoADRewards.rend() || it->Counter == it->SuccessValue) return false;
    ++it->Counter;
    return true;
}

bool VideoADRewardDataManager::SetVideoRewardDataList() const {
    const Quorvane::VideoADRewardData* data = VideoADRewardData.Get();
    // Without an asset an empty list is written, which replaces whatever the file held.
    return VideoFile().Write(ToJson(data ? data->VideoADRewards : std::vector<VideoADReward>{}));
}

std::optional<std::vector<VideoADReward>> VideoADRewardDataManager::GetVideoRewardADDataList() const {
    return VideoFile().Read<std::vector<VideoADReward>>(FromJson);
}

void VideoADRewardDataManager::RegisterType() {
    VideoADReward::RegisterType();
    Quorvane::VideoADRewardData::RegisterType();
    auto t = TESS_REGISTER_TYPE(VideoADRewardDataManager, engine::Behaviour, Quorvane);
    TESS_FIELD(t, VideoADRewardData);
    TESS_METHOD(t, SetVideoRewardDataList);
}

} // namespace Quorvane
