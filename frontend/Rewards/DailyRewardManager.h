#pragma once
// The daily login reward: a welcome screen on the first menu visit, then a calendar of days that unlock one
// after another, each 24 hours after the previous claim, kept in "/DailyRewards.dat" in the data folder.
//
// The file is indented plain JSON, rewritten whole (crash-safe, with a backup) after every claim:
//   {"CurrentDayClaimed": int, "LastDateTime": "MM/dd/yyyy HH:mm:ss", "LastDateTimeClock": 24,
//    "IsRewardAvailable": bool,
//    "Objects": [{"Name", "RewardTitle", "Reward" (strings), "currentState", "CurrentRewardType" (ints)}, ...]}
// LastDateTime's hour is on the 24-hour clock, which "LastDateTimeClock": 24 says. Files written before lack that
// member and kept the hour on the 12-hour clock without a morning or afternoon marker; such a file still loads
// with all its progress, its moment read as the later of its two readings unless the count ending there would have
// started in the future (see RewardDateTime.h), and is rewritten in the 24-hour form at once. So the next day never
// unlocks before it should; at worst it unlocks up to 12 hours late, once.
// A missing, empty or damaged file (one that does not parse, has a member of the wrong type, a state or type
// outside its enumeration, or a LastDateTime of another form) reads as no data: the calendar starts counting
// from the moment the screen opened, and the next write replaces the file.
//
// A currency day pays twice (at Claim and at Claim2x); other days pay once. The first child of the manager's own
// object is the calendar panel it shows and hides.

#include "frontend/Rewards/DailyRewardObjects.h"

#include "gamedata/records/JsonDataSaverObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/serialization/AssetRef.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Sprite.h"
#include "platform/ui/graphics/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane::DailyLoginReward {

class DailyRewardManager : public engine::Behaviour {
public:
    /// The calendar file, relative to the data folder.
    static constexpr std::string_view calendarFile = "/DailyRewards.dat";
    /// The form of LastDateTime (24-hour clock).
    static constexpr std::string_view FMT = "MM/dd/yyyy HH:mm:ss";

    engine::Handle<engine::GameObject> WelcomeReward;             ///< the welcome screen (first visit)
    engine::Handle<engine::GameObject> DailyRewardPanel;          ///< the calendar screen
    JsonDataSaverObject saverObject;                              ///< the statistics record, loaded at creation
    engine::AssetRef<DailyRewardObjects> RewardObjectScriptable;  ///< the calendar (designer)
    std::vector<engine::Sprite> RewardSprite;                     ///< picture of each day
    std::vector<engine::Handle<engine::Transform>> RewardObjects; ///< the day views (RewardObjectReference each)
    std::vector<engine::Color> RewardBarColors;                   ///< day button colour per RewardState value

    std::int64_t currentTime = 0;         ///< local wall-clock seconds when the screen was last enabled
    std::int64_t rewardTime = 0;          ///< LastDateTime as local wall-clock seconds
    std::int32_t currentObjectNumber = 0; ///< the day being claimed

    engine::Handle<engine::GameObject> AcknowledgementPanel; ///< the calendar's own claim confirmation
    engine::Handle<engine::Image> acknowledgeImage;
    engine::Handle<engine::Text> acknowledgeText;
    std::string filePath; ///< the calendar file's name, set at creation

    /// Sets filePath and loads the statistics record.
    void Awake() override;
    /// Welcome screen or calendar, then the file is read (or made, starting the count now) and the days are drawn
    /// 0.1 s later.
    void OnEnable() override;

    /// A day's button: pays the day (see the file's top) and writes the file. Writes "DayofMonth" first, even for a
    /// collected day. An index outside the calendar is refused with an error.
    void ClaimReward(std::int32_t day);
    /// Draws the days, then shows the calendar panel.
    void CheckDailyReward();
    /// Hides the calendar panel; shows the guidance's main panel when a guidance manager lives and the back stack
    /// is empty (with panels on the stack, going back is the stack's to do).
    void CloseDailyRewardPanel();
    /// With the guidance at step 1: shows the arrow and closes the calendar.
    void ShiftTutorial();
    /// Test button: the next day becomes claimable at once.
    void CollectFakeReward();
    /// Draws every day view from its record and the clock; a locked day whose time has come and that is next
    /// becomes claimable.
    void ShowDailyObjectData();
    /// Pays day `day` by its type: gold, grenades or adrenaline shots of its Reward amount; nothing for weapon and
    /// none days or a Reward that is no decimal integer (an error names the day).
    void GrantReward(std::int32_t day);
    /// Shows the calendar's confirmation with the day's Reward and picture.
    void ShowAcknowledgement(std::int32_t day);
    /// The second claim of the currency day being claimed.
    void RewardAndAcknowledge();
    /// The next day becomes claimable one day after currentTime; redraws.
    void AddDay();
    /// rewardTime = LastDateTime read back (an unreadable one is logged and counts as currentTime).
    void GetRewardDateTime();
    /// Overlays the file onto the calendar, writing it first when it is missing; an older file's 12-hour moment is
    /// resolved against currentTime and the file rewritten in the 24-hour form. False, with nothing changed, when
    /// the file gives no usable calendar.
    bool ReadData();
    /// Writes the calendar over the file. False, with an error logged, when it cannot be written.
    bool WriteData();

    /// The calendar asset; nullptr when unset.
    DailyRewardObjects* Calendar() const { return RewardObjectScriptable.Get(); }

    static void RegisterType();

private:
    engine::GameObject* CalendarPanel() const;
    /// Day `day`'s record; nullptr (with an error naming `operation`) outside the calendar.
    RewardObject* Day(std::int32_t day, std::string_view operation);
};

} // namespace Quorvane::DailyLoginReward
