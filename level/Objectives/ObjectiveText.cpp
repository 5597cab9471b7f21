/*
 * Settles a level once its result is shown. OnEnable writes the lifetime statistics on its own,
 * while Start takes the objectives' results from the live ObjectiveManager and turns them into
 * texts, gold, stars and campaign progress. The advertisement callbacks come later and build on
 * the totalReward that Start has left. Without a live manager Start fills nothing and pays
 * nothing.
 */
#include "level/Objectives/ObjectiveText.h"

#include "level/FrontendLinks.h"
#include "level/Objectives/ObjectiveManager.h"
#include "level/Objectives/ObjectiveTyping.h"

#include "gamedata/managers/GamePlayDataManager.h"
#include "gamedata/managers/LevelDataManager.h"
#include "gamedata/managers/PlayerDataManager.h"
#include "gamedata/managers/SaveManager.h"
#include "gamedata/settings/GameLinks.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/HandleSetters.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <array>

using Quorvane::GamePlayDataManager;

namespace {

// Gives "" for a missing text, so the typing chain can be fed without a null check at each line.
std::string TextOf(const engine::Handle<engine::Text>& handle) {
    const engine::Text* text = handle.Get();
    return text ? text->GetText() : std::string();
}

} // namespace

void ObjectiveText::OnEnable() {
    // Only the four lifetime counters are this panel's; the stored record keeps the other owners' fields.
    saverObject = Quorvane::SaveManager::Load();
    // The counters are assigned and not added, so switching the panel on several times counts
    // nothing twice.
    saverObject.totalKills = GamePlayDataManager::totalKills.Get();
    saverObject.totalWins = GamePlayDataManager::totalWins.Get();
    saverObject.totalDeaths = GamePlayDataManager::totalDeaths.Get();
    saverObject.totalHeadShots = GamePlayDataManager::totalHeadShots.Get();
    if (!Quorvane::SaveManager::Save(saverObject))
        engine::Log::Error("ObjectiveText: the statistics record could not be written");
}

void ObjectiveText::Start() {
    totalStarCount = 0;
    const Quorvane::ObjectiveManager* manager = Quorvane::ObjectiveManager::instance.Get();
    if (!manager) return;
    const std::int32_t level = manager->currentLevelNumber;

    // Listed in slot order, so entry i shows the manager's objective i.
    const std::array<const engine::Handle<engine::Text>*, 3> definitions = {&firstObjectiveText, &secondObjectiveText,
                                                                            &thirdObjectiveText};
    // A text whose slot is empty keeps whatever it already shows.
    for (std::size_t i = 0; i < definitions.size(); ++i)
        if (const ILevelObjective* objective = manager->GetObjective(i))
            SetText(*definitions[i], objective->GetObjectiveDefinition());
    // This has to follow the loop above, because the typing reads its lines back from the three
    // definition texts and not from the objectives.
    ObjectTextManipilation();

    // The index is 0-based and the shown numbers are 1-based: index 4 gives " MISSION 5" and "SKIP
    // LEVEL 5 TO LEVEL 6".
    SetText(missionNumberText, " MISSION " + std::to_string(level + 1));
    SetText(skipLevelText, "SKIP LEVEL " + std::to_string(level + 1) + " TO LEVEL " + std::to_string(level + 2));

    const std::array<const engine::Handle<engine::Image>*, 3> markers = {
        &firstObjectiveCompletionMarker, &secondObjectiveCompletionMarker, &thirdObjectiveCompletionMarker};
    const std::array<const engine::Handle<engine::Text>*, 3> rewards = {&firstObjectiveReward, &secondObjectiveReward,
                                                                        &thirdObjectiveReward};
    // Only slots 0 to 2 are looked at, so a level earns at most three stars. If the slots pay 100,
    // 200 and 300 and the second is not met, this adds 400 gold and 2 stars.
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const ILevelObjective* objective = manager->GetObjective(i);
        // An objective that is not met, or an empty slot, leaves its marker and reward text as the
        // scene has them.
        if (!objective || !objective->IsObjectiveCompleted()) continue;
        if (engine::Image* marker = markers[i]->Get()) marker->color = completeColor;
        SetText(*rewards[i], std::to_string(objective->GetgoldPoints()));
        totalReward += objective->GetgoldPoints();
        ++totalStarCount;
    }

    // A failed credit is only logged; the total is still shown and the stars are still stored.
    if (!Quorvane::PlayerDataManager::AddGoldPoints(totalReward))
        engine::Log::Error("ObjectiveText: the level's {0} gold could not be credited", totalReward);
    SetText(totalObjectivesReward, std::to_string(totalReward));

    if (Quorvane::LevelDataManager* progress = Quorvane::LevelDataManager::Instance.Get()) {
        // The stars go in before the completed level is read for the slider, so the slider is set
        // from progress that has already been given this level. The number stored is 1-based.
        progress->SetAssaultLevelData(level + 1, totalStarCount);
        const std::size_t levels = modeAllLevels ? modeAllLevels->Levels.size() : 0;
        // An empty or missing table gives 0 instead of a division by zero. The casts keep the
        // fraction: 5 completed of 20 levels gives 0.25, where whole numbers would give 0.
        if (engine::Slider* slider = progressSlider.Get())
            slider->SetValue(levels == 0 ? 0.0f
                                         : static_cast<float>(progress->GetAssaultCompletedLevel()) /
                                               static_cast<float>(levels));
    } else {
        engine::Log::Error("ObjectiveText: no level data manager; the stars of level {0} are not stored", level + 1);
    }

    // The half-second scaling starts after the delay, so the button reaches full size 3.5 seconds
    // after this call.
    if (engine::Transform* button = nextButton.Get())
        engine::Tweens::Scale(*button, engine::Vector3(1.0f, 1.0f, 1.0f), 0.5f).SetDelay(3.0f);
}

void ObjectiveText::OnDisable() {
    // The ads layer is looked up at the moment of the call; when none is registered nothing
    // happens.
    if (Quorvane::ILevelAds* ads = Quorvane::GameLinks::Find<Quorvane::ILevelAds>()) ads->HideBanner();
}

void ObjectiveText::DoubleReward() {}

void ObjectiveText::SkipLevel() {}

// The argument is not used: the amount comes from totalReward, so Start must have run first.
void ObjectiveText::DoubleRewardSuccessCallBack(std::int32_t) {
    totalReward *= 2;
    if (!Quorvane::PlayerDataManager::AddGoldPoints(totalReward))
        engine::Log::Error("ObjectiveText: the doubled reward of {0} gold could not be credited", totalReward);
}

// The request goes through the ILevelSkip link, so this panel needs no knowledge of who carries it
// out. With no one registered the call does nothing.
void ObjectiveText::SkipLevelSuccessCallBack(std::int32_t) {
    if (Quorvane::ILevelSkip* flow = Quorvane::GameLinks::Find<Quorvane::ILevelSkip>()) flow->LevelSkip();
}

void ObjectiveText::RewardedAdFailedCallBack() {
    engine::Log::Error("The rewarded Video Ads has been failed to deliver the desired Reward");
}

// The lines are typed in turn, so the whole takes three times animatinosDurationPerObj. At the
// default of 1 second that is 3 seconds, the same as the delay of the next button.
void ObjectiveText::ObjectTextManipilation() {
    Quorvane::TypeObjectiveLines(*this,
                                 {{uiObjectiveText1.Get(), TextOf(firstObjectiveText)},
                                  {uiObjectiveText2.Get(), TextOf(secondObjectiveText)},
                                  {uiObjectiveText3.Get(), TextOf(thirdObjectiveText)}},
                                 animatinosDurationPerObj);
}

void ObjectiveText::RegisterType() {
    // A class of the global namespace: its simple and qualified names are the same.
    auto t = engine::TypeRegistry::Register<ObjectiveText, engine::Behaviour>("ObjectiveText");
    // saverObject is not registered, as OnEnable loads it anew each time.
    TESS_FIELD(t, modeAllLevels);
    TESS_FIELD(t, firstObjectiveText);
    TESS_FIELD(t, secondObjectiveText);
    TESS_FIELD(t, thirdObjectiveText);
    TESS_FIELD(t, skipLevelText);
    TESS_FIELD(t, missionNumberText);
    TESS_FIELD(t, progressSlider);
    TESS_FIELD(t, firstObjectiveCompletionMarker);
    TESS_FIELD(t, secondObjectiveCompletionMarker);
    TESS_FIELD(t, thirdObjectiveCompletionMarker);
    TESS_FIELD(t, firstObjectiveReward);
    TESS_FIELD(t, secondObjectiveReward);
    TESS_FIELD(t, thirdObjectiveReward);
    TESS_FIELD(t, totalObjectivesReward);
    TESS_FIELD(t, totalReward);
    TESS_FIELD(t, completeColor);
    TESS_FIELD(t, notCompletedColor);
    TESS_FIELD(t, nextButton);
    TESS_FIELD(t, totalStarCount);
    TESS_FIELD(t, uiObjectiveText1);
    TESS_FIELD(t, uiObjectiveText2);
    TESS_FIELD(t, uiObjectiveText3);
    TESS_FIELD(t, animatinosDurationPerObj);
    TESS_METHOD(t, DoubleReward);
    TESS_METHOD(t, SkipLevel);
    TESS_METHOD(t, DoubleRewardSuccessCallBack);
    TESS_METHOD(t, SkipLevelSuccessCallBack);
    TESS_METHOD(t, RewardedAdFailedCallBack);
}
