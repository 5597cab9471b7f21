/*
 * Runs a login calendar whose days open one at a time and whose progress is kept in a JSON file.
 * Opening the screen fixes currentTime, lays the file over the designer's calendar, turns
 * LastDateTime into rewardTime and then draws; the drawing also moves the due day from Locked to
 * Claim. A claim advances the day's state, grants the reward, sets the moment one day ahead,
 * redraws and writes the file. LastDateTime and rewardTime stand for the same moment, so
 * GetRewardDateTime has to run after each change of the text.
 */
#include "frontend/Rewards/DailyRewardManager.h"

#include "frontend/Menu/GameAnalytics.h"
#include "frontend/Menu/OnBoardingManager.h"
#include "frontend/Menu/UIHistoryManager.h"
#include "frontend/Rewards/RewardDateTime.h"
#include "frontend/Rewards/RewardObjectReference.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/files/DataFile.h"
#include "gamedata/managers/GamePlayDataManager.h"
#include "gamedata/managers/PlayerDataManager.h"
#include "gamedata/managers/SaveManager.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/HandleSetters.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace Quorvane::DailyLoginReward {
namespace {

// Reading, writing and the existence test all build the file here, so path, wrapping and layout
// cannot drift apart.
DataFile CalendarFile() {
    return DataFile(std::string(DailyRewardManager::calendarFile), FileWrapping::Plain, JsonLayout::Indented);
}

// The enums are stored as plain numbers, so renumbering RewardState or RewardType changes the
// meaning of files already written.
engine::Json ToJson(const DailyRewardObjects& calendar) {
    engine::Json days = engine::Json::array();
    for (const RewardObject& day : calendar.Objects)
        days.push_back({{"Name", day.Name},
                        {"RewardTitle", day.RewardTitle},
                        {"Reward", day.Reward},
                        {"currentState", static_cast<std::int32_t>(day.currentState)},
                        {"CurrentRewardType", static_cast<std::int32_t>(day.CurrentRewardType)}});
    // The marker 24 tells Decode to read LastDateTime with ParseRewardTime; without it the text
    // would be taken for the 12-hour form.
    return {{"CurrentDayClaimed", calendar.CurrentDayClaimed},
            {"LastDateTime", calendar.LastDateTime},
            {"LastDateTimeClock", 24},
            {"IsRewardAvailable", calendar.IsRewardAvailable},
            {"Objects", days}};
}

/// What the file holds, laid over a fresh calendar: members it lacks keep the fresh values.
struct StoredCalendar {
    std::int32_t CurrentDayClaimed = 0;
    std::string LastDateTime;
    bool twelveHour = true; ///< LastDateTime keeps the hour on the 12-hour clock without a marker (older files)
    bool IsRewardAvailable = false;
    std::vector<RewardObject> Objects;
};

/// Reads one member when present; false when it is present with the wrong type.
template <class T> bool Member(const engine::Json& object, const char* name, T& out, const std::string& where) {
    // A missing member counts as success and leaves out untouched, which is how defaults survive a
    // file that lacks it.
    const auto it = object.find(name);
    if (it == object.end()) return true;
    try {
        out = it->template get<T>();
        return true;
    } catch (const engine::Json::exception&) {
        engine::Log::Error("{0}: field \"{1}\" has the wrong type ({2}).", where, name, it->dump());
        return false;
    }
}

template <class E>
bool EnumMember(const engine::Json& object, const char* name, E& out, E last, const std::string& where) {
    // Starting from out's present value means a missing member keeps it, though it still passes
    // through the range check below.
    std::int32_t value = static_cast<std::int32_t>(out);
    if (!Member(object, name, value, where)) return false;
    // Checked before the cast, because the states are later used as list indices and in switches
    // that have no case for other numbers.
    if (value < 0 || value > static_cast<std::int32_t>(last)) {
        engine::Log::Error("{0}: field \"{1}\" is {2}, outside 0 to {3}.", where, name, value,
                           static_cast<std::int32_t>(last));
        return false;
    }
    out = static_cast<E>(value);
    return true;
}

// All or nothing: the first bad member ends the reading with nullopt, so a caller never receives a
// half-filled calendar.
std::optional<StoredCalendar> Decode(const engine::Json& json) {
    const std::string file(DailyRewardManager::calendarFile);
    if (!json.is_object()) {
        engine::Log::Error("{0}: expected an object, found {1}.", file, json.type_name());
        return std::nullopt;
    }
    StoredCalendar stored;
    engine::Json days = engine::Json::array();
    if (!Member(json, "CurrentDayClaimed", stored.CurrentDayClaimed, file) ||
        !Member(json, "LastDateTime", stored.LastDateTime, file) ||
        !Member(json, "IsRewardAvailable", stored.IsRewardAvailable, file) || !Member(json, "Objects", days, file))
        return std::nullopt;
    // A clock marker that cannot be trusted costs no progress: the moment is read as of the 12-hour clock, the
    // reading that never unlocks early.
    std::int32_t clock = 12; // a marker of the wrong type is logged by Member and leaves this
    // A marker of 12 or 24 passes quietly. Any other number, say 13, is logged and then handled as
    // 12, since the next line tests only for 24.
    if (Member(json, "LastDateTimeClock", clock, file) && clock != 12 && clock != 24)
        engine::Log::Error("{0}: field \"LastDateTimeClock\" is {1}, neither 12 nor 24; \"LastDateTime\" is read as "
                           "of the 12-hour clock.",
                           file, clock);
    stored.twelveHour = clock != 24;
    // The moment is parsed here only to check it. This is what lets OlderFileMoment dereference
    // its own parse of the same text without a test.
    if (stored.twelveHour ? !ParseTwelveHourRewardTime(stored.LastDateTime) : !ParseRewardTime(stored.LastDateTime)) {
        engine::Log::Error("{0}: field \"LastDateTime\" is \"{1}\", not of the form {2}.", file, stored.LastDateTime,
                           stored.twelveHour ? "MM/dd/yyyy hh:mm:ss" : DailyRewardManager::FMT);
        return std::nullopt;
    }
    // Member accepts any JSON value for days, because the target is itself a Json, so the array
    // test has to be made separately.
    if (!days.is_array()) {
        engine::Log::Error("{0}: field \"Objects\" is no array.", file);
        return std::nullopt;
    }
    for (std::size_t i = 0; i < days.size(); ++i) {
        const std::string where = file + " Objects[" + std::to_string(i) + "]";
        RewardObject day;
        if (!days[i].is_object() || !Member(days[i], "Name", day.Name, where) ||
            !Member(days[i], "RewardTitle", day.RewardTitle, where) || !Member(days[i], "Reward", day.Reward, where) ||
            !EnumMember(days[i], "currentState", day.currentState, RewardState::Collected, where) ||
            !EnumMember(days[i], "CurrentRewardType", day.CurrentRewardType, RewardType::Adernaline, where)) {
            // The member readers log their own errors; only the entry that is no object has not
            // been reported yet.
            if (!days[i].is_object()) engine::Log::Error("{0}: expected an object.", where);
            return std::nullopt;
        }
        stored.Objects.push_back(std::move(day));
    }
    return stored;
}

/// The moment an older file's LastDateTime stands for. Its hour 01 to 12 names a morning and an afternoon moment;
/// the afternoon one is trusted unless the count ending at it would have started after the screen opened. A claim
/// writes the moment one day after the screen opened; a calendar with no claim yet holds the moment the screen
/// first opened, which is itself the start.
std::int64_t OlderFileMoment(const StoredCalendar& stored, std::int64_t now) {
    // Either sign is enough: a day counter above 0, or a single day that has left Locked.
    const bool claimed = stored.CurrentDayClaimed > 0 ||
                         std::any_of(stored.Objects.begin(), stored.Objects.end(),
                                     [](const auto& day) { return day.currentState != RewardState::Locked; });
    return TrustedReading(*ParseTwelveHourRewardTime(stored.LastDateTime), now, claimed ? secondsPerDay : 0);
}

// Null when no guidance manager is alive, so callers test it and the calendar works without one.
OnBoardingManager* Guidance() {
    return OnBoardingManager::instance.Get().Get();
}

void ShowMainMenuPanel(bool shown) {
    if (OnBoardingManager* guide = Guidance()) SetActive(guide->MainMenuPanel, shown);
}

} // namespace

// OnEnable decides between the welcome and the daily panel from saverObject, so the save has to be
// loaded first.
void DailyRewardManager::Awake() {
    filePath = std::string(calendarFile);
    saverObject = SaveManager::Load();
}

// The welcome panel is shown once: the flag is saved at that first opening, and later openings go
// to the daily panel. The calendar is prepared in both cases.
void DailyRewardManager::OnEnable() {
    if (saverObject.IsWelcomeRewardShown) {
        SetActive(WelcomeReward, false);
        SetActive(DailyRewardPanel, true);
    } else {
        SetActive(DailyRewardPanel, false);
        SetActive(WelcomeReward, true);
        saverObject.IsWelcomeRewardShown = true;
        SaveManager::Save(saverObject);
    }
    // Taken once per opening and used for all comparisons. It must be set before ReadData, which
    // needs it to interpret an older file, and AddDay counts from it, not from the moment of the
    // click.
    currentTime = engine::Device::LocalNowSeconds();
    DailyRewardObjects* calendar = Calendar();
    if (!calendar) {
        engine::Log::Error("DailyRewardManager on '{0}': RewardObjectScriptable is not set; no calendar is shown.",
                           GetGameObject().GetName());
        return;
    }
    // A damaged file counts as none: the count starts now and the next write replaces it.
    if (!CalendarFile().Exists() || !ReadData()) {
        // Setting the moment to now makes the time test in ShowDailyObjectData pass at once, so
        // the day CurrentDayClaimed points to can be claimed during this opening.
        calendar->LastDateTime = FormatRewardTime(currentTime);
        WriteData();
    }
    // Runs after the file has been read or replaced, and before the delayed drawing compares
    // currentTime with rewardTime.
    GetRewardDateTime();
    Invoke(
        "ShowDailyObjectData", [this] { ShowDailyObjectData(); }, 0.1f);
}

// The panel is found by position, as the first child. Reordering the children in the scene changes
// which object is shown and hidden.
engine::GameObject* DailyRewardManager::CalendarPanel() const {
    engine::Transform* child = GetGameObject().GetTransform().GetChild(0);
    return child ? &child->GetGameObject() : nullptr;
}

// Bounds check shared by the methods that take a day, several of which can be called by name with
// any number. With 7 days, 0 to 6 pass; 7 or -1 is logged under the operation's name and gives
// null.
RewardObject* DailyRewardManager::Day(std::int32_t day, std::string_view operation) {
    DailyRewardObjects* calendar = Calendar();
    if (!calendar || day < 0 || day >= static_cast<std::int32_t>(calendar->Objects.size())) {
        engine::Log::Error("DailyRewardManager.{0} on '{1}': day {2} is outside the calendar of {3} days.", operation,
                           GetGameObject().GetName(), day, calendar ? calendar->Objects.size() : 0);
        return nullptr;
    }
    return &calendar->Objects[static_cast<std::size_t>(day)];
}

// More than a redraw: it also opens the day that has become due. Views and days are paired by
// index up to the shorter list, and a day whose view is unset or has no RewardObjectReference is
// skipped, state change included.
void DailyRewardManager::ShowDailyObjectData() {
    DailyRewardObjects* calendar = Calendar();
    if (!calendar) return;
    for (std::size_t i = 0; i < RewardObjects.size() && i < calendar->Objects.size(); ++i) {
        engine::Transform* view = RewardObjects[i].Get();
        RewardObjectReference* ref = view ? view->GetComponent<RewardObjectReference>() : nullptr;
        if (!ref) continue;
        // A reference, so that the change from Locked to Claim below lands in the calendar itself.
        RewardObject& day = calendar->Objects[i];
        ref->SetRewardData(day);
        engine::Button* button = ref->RewardButton.Get();
        auto setInteractable = [button](bool on) {
            if (button) button->interactable = on;
        };
        switch (day.currentState) {
        case RewardState::Locked:
            // Both tests are needed. With CurrentDayClaimed 2 only index 2 can open; index 3 stays
            // locked however much time has passed, until day 2 is claimed.
            if (currentTime >= rewardTime && static_cast<std::int32_t>(i) == calendar->CurrentDayClaimed) {
                day.currentState = RewardState::Claim;
                setInteractable(true);
                if (engine::GameObject* panel = CalendarPanel()) panel->SetActive(true);
                calendar->IsRewardAvailable = true;
                // Only the first day hides the main menu; CloseDailyRewardPanel can bring it back.
                if (i == 0) ShowMainMenuPanel(false);
            } else {
                setInteractable(false);
                SetActive(ref->LockObject, true);
            }
            break;
        // The day was opened earlier and not yet claimed, so the calendar panel is brought up
        // again.
        case RewardState::Claim:
            if (engine::GameObject* panel = CalendarPanel()) panel->SetActive(true);
            calendar->IsRewardAvailable = true;
            setInteractable(true);
            break;
        // The second claim stays possible, but it neither opens the panel nor raises
        // IsRewardAvailable.
        case RewardState::Claim2x:
            setInteractable(true);
            break;
        case RewardState::Collected:
            setInteractable(false);
            break;
        }
        // Read after the switch, so that a day opened just now already gets the button child and
        // colour of Claim. RewardBarColors must therefore follow the numeric order of RewardState.
        const auto state = static_cast<std::size_t>(day.currentState);
        if (engine::Image* image = ref->RewardImage.Get(); image && i < RewardSprite.size())
            image->SetSprite(RewardSprite[i]);
        ref->ShowButtonChild(static_cast<std::int32_t>(state));
        if (button && state < RewardBarColors.size())
            if (engine::Image* image = button->GetComponent<engine::Image>()) image->color = RewardBarColors[state];
    }
}

// A Currency day can be claimed twice, the others once. With Reward "100", the first press moves
// Claim to Claim2x and grants 100 gold; the second goes through RewardAndAcknowledge to Collected
// and grants another 100.
void DailyRewardManager::ClaimReward(std::int32_t day) {
    engine::Preferences::SetInt(PreferenceKeys::DayofMonth, DayOfMonth(engine::Device::LocalNowSeconds()));
    RewardObject* reward = Day(day, "ClaimReward");
    // A collected day ends here, so pressing its button again grants nothing.
    if (!reward || reward->currentState == RewardState::Collected) return;
    DailyRewardObjects& calendar = *Calendar();
    // RewardAndAcknowledge takes no parameter and reads the day from here, so this must be set
    // before it is called.
    currentObjectNumber = day;
    if (OnBoardingManager* guide = Guidance())
        if (const MenuOnBoarding* steps = guide->Steps(); steps && !steps->IsStepDone(0))
            guide->OnBoardingAnimationActivation(false);
    if (reward->CurrentRewardType == RewardType::Currency) {
        if (reward->currentState == RewardState::Claim2x) {
            // Cleared before the call, because RewardAndAcknowledge writes the calendar to the
            // file.
            calendar.IsRewardAvailable = false;
            RewardAndAcknowledge();
            return;
        }
        // Relies on Claim2x directly following Claim in RewardState. IsRewardAvailable is left as
        // it is on this path, as the second claim is still open.
        reward->currentState = static_cast<RewardState>(static_cast<std::int32_t>(reward->currentState) + 1);
        if (reward->currentState == RewardState::Claim2x) GameAnalytics::Report("LoginReward" + std::to_string(day));
    } else {
        reward->currentState = RewardState::Collected;
        calendar.IsRewardAvailable = false;
        GameAnalytics::Report("LoginReward" + std::to_string(day));
    }
    if (reward->currentState == RewardState::Claim2x || reward->currentState == RewardState::Collected) {
        // The index of the next day to open: after claiming day 2 it is 3, which
        // ShowDailyObjectData compares with its loop index.
        calendar.CurrentDayClaimed = day + 1;
        ShowAcknowledgement(day);
        GrantReward(day);
    }
    // Day has already refused negative numbers, so the cast to an unsigned index cannot wrap.
    if (RewardObjects.size() > static_cast<std::size_t>(day))
        if (engine::Transform* view = RewardObjects[static_cast<std::size_t>(day)].Get())
            if (auto* ref = view->GetComponent<RewardObjectReference>())
                ref->ShowButtonChild(static_cast<std::int32_t>(reward->currentState));
    // Must come before WriteData, so that the file receives the new moment together with the new
    // state.
    AddDay();
    WriteData();
}

// The second claim of a Currency day. CurrentDayClaimed is not touched, since the first claim has
// already moved it on.
void DailyRewardManager::RewardAndAcknowledge() {
    RewardObject* reward = Day(currentObjectNumber, "RewardAndAcknowledge");
    if (!reward) return;
    // Stops at Collected, the highest state Decode accepts; one step further would make the
    // written file count as damaged at the next opening.
    if (reward->currentState != RewardState::Collected)
        reward->currentState = static_cast<RewardState>(static_cast<std::int32_t>(reward->currentState) + 1);
    ShowAcknowledgement(currentObjectNumber);
    GrantReward(currentObjectNumber);
    if (RewardObjects.size() > static_cast<std::size_t>(currentObjectNumber))
        if (engine::Transform* view = RewardObjects[static_cast<std::size_t>(currentObjectNumber)].Get())
            if (auto* ref = view->GetComponent<RewardObjectReference>())
                ref->ShowButtonChild(static_cast<std::int32_t>(reward->currentState));
    AddDay();
    WriteData();
}

void DailyRewardManager::GrantReward(std::int32_t day) {
    const RewardObject* reward = Day(day, "GrantReward");
    // These kinds leave before the parsing below, so a Reward that is no number causes no error
    // for them.
    if (!reward || reward->CurrentRewardType == RewardType::Weapon || reward->CurrentRewardType == RewardType::None)
        return;
    std::int32_t amount = 0;
    const char* end = reward->Reward.data() + reward->Reward.size();
    const auto [ptr, ec] = std::from_chars(reward->Reward.data(), end, amount);
    // The whole text must be a number. For "100 GOLD" the parser stops at the space with 100 read;
    // the test of ptr refuses it. A number too large for 32 bits is refused through ec.
    if (ec != std::errc{} || ptr != end) {
        engine::Log::Error("DailyRewardManager.GrantReward: day {0}'s Reward \"{1}\" is no decimal integer; nothing "
                           "was granted.",
                           day, reward->Reward);
        return;
    }
    switch (reward->CurrentRewardType) {
    case RewardType::Currency:
        PlayerDataManager::AddGoldPoints(amount);
        break;
    case RewardType::Grenade:
        GamePlayDataManager::AddItem(ItemType::Grenade, amount);
        break;
    case RewardType::Adernaline:
        GamePlayDataManager::AddItem(ItemType::Adernaline, amount);
        break;
    default:
        break;
    }
}

// Shows Reward as written, without parsing it. The picture comes from the same list and index as
// in the calendar; a day beyond that list leaves the image unchanged.
void DailyRewardManager::ShowAcknowledgement(std::int32_t day) {
    const RewardObject* reward = Day(day, "ShowAcknowledgement");
    if (!reward) return;
    SetActive(AcknowledgementPanel, true);
    if (engine::Text* text = acknowledgeText.Get())
        text->SetText("YOU HAVE SUCCESSFULLY COLLECTED \n" + reward->Reward);
    if (engine::Image* image = acknowledgeImage.Get(); image && static_cast<std::size_t>(day) < RewardSprite.size())
        image->SetSprite(RewardSprite[static_cast<std::size_t>(day)]);
}

// Counts from this opening, not from the old LastDateTime: a screen opened Monday 09:00 gives
// Tuesday 09:00, even if the earlier moment lay days back. Saving is left to the caller.
void DailyRewardManager::AddDay() {
    DailyRewardObjects* calendar = Calendar();
    if (!calendar) return;
    calendar->LastDateTime = FormatRewardTime(currentTime + secondsPerDay);
    // Has to precede the redraw. After a claim CurrentDayClaimed already points to the next day,
    // and against the old rewardTime that day would open immediately.
    GetRewardDateTime();
    ShowDailyObjectData();
}

// Moves the moment to this opening, so the redraw opens the day CurrentDayClaimed points to if it
// is still Locked. Nothing is written to the file here.
void DailyRewardManager::CollectFakeReward() {
    DailyRewardObjects* calendar = Calendar();
    if (!calendar) return;
    calendar->LastDateTime = FormatRewardTime(currentTime);
    GetRewardDateTime();
    ShowDailyObjectData();
}

void DailyRewardManager::GetRewardDateTime() {
    const DailyRewardObjects* calendar = Calendar();
    const std::optional<std::int64_t> parsed =
        calendar ? ParseRewardTime(calendar->LastDateTime) : std::optional<std::int64_t>{};
    if (!parsed) {
        engine::Log::Error("DailyRewardManager on '{0}': LastDateTime \"{1}\" is not of the form {2}; the calendar "
                           "counts from now.",
                           GetGameObject().GetName(), calendar ? calendar->LastDateTime : "", FMT);
    }
    // Falling back to currentTime means an unreadable moment never blocks the calendar: the time
    // test passes at once.
    rewardTime = parsed.value_or(currentTime);
}

// Shows the panel even when no day is due; the redraw comes first so that it appears with current
// states.
void DailyRewardManager::CheckDailyReward() {
    ShowDailyObjectData();
    if (engine::GameObject* panel = CalendarPanel()) panel->SetActive(true);
}

void DailyRewardManager::CloseDailyRewardPanel() {
    if (engine::GameObject* panel = CalendarPanel()) panel->SetActive(false);
    // Opened from another panel, the screen is left through the back stack (the close button's next call or the
    // top bar's back). Showing the main panel here too would put it beside this screen, and its enable empties the
    // stack, so that going back would then find nothing to go back to and open the quit prompt.
    if (UIHistoryManager::CurrentPanelsCount() == 0) ShowMainMenuPanel(true);
}

// Does something only while ProgressCounter is 1; otherwise it returns without closing the
// calendar.
void DailyRewardManager::ShiftTutorial() {
    OnBoardingManager* guide = Guidance();
    const MenuOnBoarding* steps = guide ? guide->Steps() : nullptr;
    if (!steps || steps->ProgressCounter != 1) return;
    guide->OnBoardingAnimationActivation(true);
    CloseDailyRewardPanel();
}

// Lays the stored progress over the calendar. The calendar is changed only after the whole file
// has been decoded, so on false it keeps its values. currentTime must already be set.
bool DailyRewardManager::ReadData() {
    DailyRewardObjects* calendar = Calendar();
    if (!calendar) return false;
    const DataFile file = CalendarFile();
    // A missing file is first created from the present calendar, then read back like any other.
    if (!file.Exists()) WriteData();
    const std::optional<StoredCalendar> stored =
        file.Read<StoredCalendar>([](const engine::Json& json) { return Decode(json); });
    if (!stored) return false;
    calendar->LastDateTime =
        stored->twelveHour ? FormatRewardTime(OlderFileMoment(*stored, currentTime)) : stored->LastDateTime;
    calendar->IsRewardAvailable = stored->IsRewardAvailable;
    calendar->CurrentDayClaimed = stored->CurrentDayClaimed;
    if (stored->Objects.size() < calendar->Objects.size())
        engine::Log::Warning("{0} holds {1} days, the calendar {2}; the days it lacks keep their designer values.",
                             calendarFile, stored->Objects.size(), calendar->Objects.size());
    // Copies only as far as both lists reach; stored days beyond the calendar's length are
    // dropped.
    for (std::size_t i = 0; i < calendar->Objects.size() && i < stored->Objects.size(); ++i)
        calendar->Objects[i] = stored->Objects[i];
    // The reading chosen for an older file is kept, so that a later opening cannot choose the other one.
    if (stored->twelveHour) {
        engine::Log::Warning("{0}: LastDateTime \"{1}\" of the 12-hour clock is read as {2} and rewritten so.",
                             calendarFile, stored->LastDateTime, calendar->LastDateTime);
        // The rewritten file carries the marker 24, so the next reading takes LastDateTime as it
        // stands and skips this branch.
        WriteData();
    }
    return true;
}

// False without a calendar, and otherwise the result of the file write.
bool DailyRewardManager::WriteData() {
    const DailyRewardObjects* calendar = Calendar();
    return calendar && CalendarFile().Write(ToJson(*calendar));
}

void DailyRewardManager::RegisterType() {
    RewardObject::RegisterType();
    DailyRewardObjects::RegisterType();
    RewardObjectReference::RegisterType();
    auto t = TESS_REGISTER_TYPE(DailyRewardManager, engine::Behaviour, Quorvane::DailyLoginReward);
    TESS_FIELD(t, WelcomeReward);
    TESS_FIELD(t, DailyRewardPanel);
    TESS_FIELD(t, RewardObjectScriptable);
    TESS_FIELD(t, RewardSprite);
    TESS_FIELD(t, RewardObjects);
    TESS_FIELD(t, RewardBarColors);
    TESS_FIELD(t, AcknowledgementPanel);
    TESS_FIELD(t, acknowledgeImage);
    TESS_FIELD(t, acknowledgeText);
    // The methods from here on can be called by name, so a rename has to be carried through to
    // wherever the name is stored.
    TESS_METHOD(t, ClaimReward);
    TESS_METHOD(t, CheckDailyReward);
    TESS_METHOD(t, CloseDailyRewardPanel);
    TESS_METHOD(t, ShiftTutorial);
    TESS_METHOD(t, CollectFakeReward);
    TESS_METHOD(t, ShowDailyObjectData);
    TESS_METHOD(t, GrantReward);
    TESS_METHOD(t, ShowAcknowledgement);
    TESS_METHOD(t, RewardAndAcknowledge);
    TESS_METHOD(t, AddDay);
}

} // namespace Quorvane::DailyLoginReward
