#pragma once
// The result panel: which objectives of the level were met, the gold they pay (credited once), the stars stored in
// the level-progress file, the campaign progress slider and the lifetime statistics record.
//
// Enabled: the statistics record is loaded, its four lifetime counters replaced by the running ones and saved (the
// record's other owners' fields keep their stored values). First start: texts, markers and rewards are filled, the
// gold is credited, the stars are stored (level number = index + 1) and the slider shows the highest completed
// level over the number of levels in the table. The rewarded-advertisement callbacks are called by the ads layer
// above; the banner is hidden through ILevelAds when the panel is switched off.

#include "level/Objectives/ModeAllLevels.h"

#include "gamedata/records/JsonDataSaverObject.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/serialization/AssetRef.h"

#include <cstdint>

namespace engine {
class Image;
class Slider;
class Text;
class Transform;
} // namespace engine

class ObjectiveText : public engine::Behaviour {
public:
    /// The level table (designer-set); its row count is the slider's whole.
    engine::AssetRef<Quorvane::ModeAllLevels> modeAllLevels;
    /// The three objectives' definitions.
    engine::Handle<engine::Text> firstObjectiveText;
    engine::Handle<engine::Text> secondObjectiveText;
    engine::Handle<engine::Text> thirdObjectiveText;
    /// "SKIP LEVEL n TO LEVEL n+1" and " MISSION n" (n the 1-based level number).
    engine::Handle<engine::Text> skipLevelText;
    engine::Handle<engine::Text> missionNumberText;
    /// Highest completed level / levels in the table.
    engine::Handle<engine::Slider> progressSlider;
    /// Painted completeColor when their objective is met.
    engine::Handle<engine::Image> firstObjectiveCompletionMarker;
    engine::Handle<engine::Image> secondObjectiveCompletionMarker;
    engine::Handle<engine::Image> thirdObjectiveCompletionMarker;
    /// Each met objective's gold, and the total.
    engine::Handle<engine::Text> firstObjectiveReward;
    engine::Handle<engine::Text> secondObjectiveReward;
    engine::Handle<engine::Text> thirdObjectiveReward;
    engine::Handle<engine::Text> totalObjectivesReward;
    /// Gold of the met objectives, credited at start.
    std::int32_t totalReward = 0;
    /// Marker colour of a met objective.
    engine::Color completeColor{0.0f, 1.0f, 0.0f, 1.0f};
    /// Kept for the designer; not applied.
    engine::Color notCompletedColor{1.0f, 0.0f, 0.0f, 1.0f};
    /// The next-level button, scaled in after 3 s.
    engine::Handle<engine::Transform> nextButton;
    /// Met objectives: the level's stars.
    std::int32_t totalStarCount = 0;
    /// The panel's working copy of the statistics record.
    Quorvane::JsonDataSaverObject saverObject;
    /// The texts the definitions are typed into.
    engine::Handle<engine::Text> uiObjectiveText1;
    engine::Handle<engine::Text> uiObjectiveText2;
    engine::Handle<engine::Text> uiObjectiveText3;
    /// Seconds each line takes to type.
    float animatinosDurationPerObj = 1.0f;

    /// Saves the running lifetime counters into the statistics record.
    void OnEnable() override;
    /// Fills the panel, credits the gold, stores the stars and sets the slider (see the file comment).
    void Start() override;
    /// Hides the banner when an ads manager exists.
    void OnDisable() override;

    /// Controls kept for the designer; they do nothing.
    void DoubleReward();
    void SkipLevel();
    /// A rewarded advertisement paid out: totalReward doubles and the doubled amount is credited.
    void DoubleRewardSuccessCallBack(std::int32_t reward);
    /// A rewarded advertisement paid out: the game manager skips the level.
    void SkipLevelSuccessCallBack(std::int32_t reward);
    /// A rewarded advertisement failed: logs the error.
    void RewardedAdFailedCallBack();
    /// Types the three definitions one after the other.
    void ObjectTextManipilation();

    static void RegisterType();
};
