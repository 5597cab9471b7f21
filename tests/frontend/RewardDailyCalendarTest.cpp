// The daily login calendar: the welcome screen, days unlocking one after another across dates and clock halves,
// claims and what they pay, and the calendar file's exact text, read back (also as older files wrote it) and
// replaced when damaged.

#include "RewardFixture.h"

#include "frontend/Menu/OnBoardingManager.h"
#include "frontend/Rewards/DailyRewardManager.h"
#include "frontend/Rewards/RewardDateTime.h"
#include "frontend/Rewards/RewardObjectReference.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/managers/GamePlayDataManager.h"
#include "gamedata/managers/PlayerDataManager.h"
#include "gamedata/managers/SaveManager.h"

#include "platform/core/Transform.h"
#include "platform/serialization/AssetDatabase.h"

#include "tests/support/SourceDir.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvane::test {
namespace {

using namespace Quorvane::DailyLoginReward;

// Drives the daily login calendar through its real manager, with hand-built screen objects, a
// clock the tests set themselves, and the calendar file on disk. A typical case sets the clock,
// activates the root object to open the screen, claims days, then compares three views of the
// result: the calendar object in memory, the widgets and the raw file text. Closing swaps in a
// fresh designer calendar, so progress seen after the next opening must have come from the file.
// The clock must therefore be set, and any prepared file written, before the screen is opened. The
// date text conversions the file depends on are checked first, without any screen.
constexpr const char* kFile = "/DailyRewards.dat";
// A claim made at this moment stores 03/08/2026 09:05:03, one day on. Several expected texts below
// spell out this time, so changing it means changing them too.
const std::int64_t kStart = LocalSeconds(2026, 3, 7, 9, 5, 3);
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86'400;

/// The designer's calendar: gold, grenades, adrenaline.
std::unique_ptr<DailyRewardObjects> DesignerCalendar() {
    // Each call builds a new object with every day Locked, which is what lets a reopened screen
    // prove that its states were read from the file.
    auto calendar = std::make_unique<DailyRewardObjects>();
    // The types matter as much as the amounts: the Currency day is claimed twice, the other two
    // once.
    calendar->Objects = {{"Day 1", "GOLD", "100", RewardState::Locked, RewardType::Currency},
                         {"Day 2", "GRENADES", "3", RewardState::Locked, RewardType::Grenade},
                         {"Day 3", "ADRENALINE", "2", RewardState::Locked, RewardType::Adernaline}};
    return calendar;
}

// Holds one manager with three day views and the calendar it works on. The manager only refers to
// the calendar, which the fixture owns, so whoever replaces the calendar must hand the manager the
// new one as well.
class RewardDailyCalendarTest : public RewardTest {
protected:
    // The root stays inactive throughout, because activating it opens the screen and the manager
    // needs its panels, views and calendar in place by then.
    void SetUp() override {
        SetClock(kStart);
        calendar = DesignerCalendar();
        root = engine::GameObject::Create("DailyReward");
        root->SetActive(false);
        // No field of the manager is given this panel. It is reachable only as a child of the
        // root, and the tests expect the manager to show and hide it.
        panel = engine::GameObject::Create("CalendarPanel");
        panel->GetTransform().SetParent(&root->GetTransform());
        panel->SetActive(false);
        manager = root->AddComponent<DailyRewardManager>();
        manager->WelcomeReward = engine::Handle<engine::GameObject>(engine::GameObject::Create("Welcome"));
        manager->DailyRewardPanel = engine::Handle<engine::GameObject>(engine::GameObject::Create("Days"));
        manager->AcknowledgementPanel = engine::Handle<engine::GameObject>(engine::GameObject::Create("Collected"));
        manager->AcknowledgementPanel.Get()->SetActive(false);
        manager->acknowledgeText = engine::GameObject::Create("CollectedText")->AddComponent<engine::Text>();
        manager->acknowledgeImage = engine::GameObject::Create("CollectedImage")->AddComponent<engine::Image>();
        // The names are texture names: day 2 is titled GRENADES, and its picture is expected to
        // carry the texture "grenade".
        manager->RewardSprite = {{"gold", {}}, {"grenade", {}}, {"adrenaline", {}}};
        // A claimable day's button is expected to turn green, the second entry, so the order of
        // the colours counts.
        manager->RewardBarColors = {engine::Color::Gray(), engine::Color::Green(), engine::Color::Yellow(),
                                    engine::Color::Red()};
        // The manager must already exist here, since MakeView adds each view to its list. Going
        // from 0 upwards keeps views[i] and the manager's entry i on the same day.
        for (int i = 0; i < 3; ++i)
            views.push_back(MakeView(i));
        manager->RewardObjectScriptable = engine::AssetRef<DailyRewardObjects>(calendar.get());
    }

    // Registers the new view with the manager but leaves adding it to `views` to the caller. Both
    // lists are indexed by day, so calls must come in day order and each result must be pushed.
    RewardObjectReference* MakeView(int day) {
        engine::GameObject* go = engine::GameObject::Create("Day" + std::to_string(day));
        auto* view = go->AddComponent<RewardObjectReference>();
        view->LockObject = engine::Handle<engine::GameObject>(engine::GameObject::Create("Lock"));
        view->RewardText = engine::GameObject::Create("Reward")->AddComponent<engine::Text>();
        view->ObjectNameText = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
        view->RewardObjectTitle = engine::GameObject::Create("Title")->AddComponent<engine::Text>();
        view->RewardImage = engine::GameObject::Create("Picture")->AddComponent<engine::Image>();
        engine::GameObject* button = engine::GameObject::Create("Button");
        button->AddComponent<engine::Image>();
        view->RewardButton = button->AddComponent<engine::Button>();
        // The looks are the button's only children, so CurrentButtonChild can be checked as an
        // index among them: 1 for a day in Claim, 2 for one in Claim2x. Only look 0 starts
        // visible.
        for (int c = 0; c < 4; ++c) {
            engine::GameObject* look = engine::GameObject::Create("Look" + std::to_string(c));
            look->GetTransform().SetParent(&button->GetTransform());
            look->SetActive(c == 0);
        }
        manager->RewardObjects.emplace_back(&go->GetTransform());
        return view;
    }

    /// Opens the screen and waits for the days to be drawn.
    void Open() {
        root->SetActive(true);
        // Must be longer than the 0.1 s after which the days are drawn; until then a day still
        // shows its state from before the opening.
        RunSeconds(0.2f);
    }
    /// Closes the screen; `newProcess` also brings the calendar back with its designer values, as a restart does.
    void Close(bool newProcess = true) {
        // The screen is closed before the calendar is swapped, so the manager is not active while
        // its calendar is being replaced.
        root->SetActive(false);
        if (newProcess) {
            // This assignment destroys the calendar the manager still refers to, so the next line
            // must follow at once.
            calendar = DesignerCalendar();
            manager->RewardObjectScriptable = engine::AssetRef<DailyRewardObjects>(calendar.get());
        }
    }
    // Reads the fixture's own calendar in memory, not the file. It says nothing about a manager
    // that was given another calendar, as in the shipped-calendar test.
    RewardState State(int day) const { return calendar->Objects[static_cast<std::size_t>(day)].currentState; }
    // Reads the widget, not the state, so it also checks the drawing. It is true for Claim2x as
    // well as Claim, since the second payment is still to be had.
    bool Claimable(int day) const { return views[static_cast<std::size_t>(day)]->RewardButton.Get()->interactable; }

    std::unique_ptr<DailyRewardObjects> calendar;
    engine::GameObject* root = nullptr;
    engine::GameObject* panel = nullptr;
    DailyRewardManager* manager = nullptr;
    // Entry i is the view of day i; the shipped-calendar test adds more when that calendar has
    // more than three days.
    std::vector<RewardObjectReference*> views;
};

// Each moment goes to text and back. The hours are picked where a 12-hour clock would lose
// information: 15:45 would become 03:45, and 00:30 would become 12:30.
TEST(RewardDateTimeTest, TheTextFormKeepsTheHourOnTheTwentyFourHourClock) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {LocalSeconds(2026, 3, 7, 9, 5, 3), "03/07/2026 09:05:03"},
        {LocalSeconds(2026, 7, 1, 15, 45, 0), "07/01/2026 15:45:00"},
        {LocalSeconds(2026, 12, 31, 0, 30, 0), "12/31/2026 00:30:00"},
        {LocalSeconds(2024, 2, 29, 12, 0, 59), "02/29/2024 12:00:59"},
        {LocalSeconds(2026, 12, 31, 23, 59, 59), "12/31/2026 23:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatRewardTime(c.seconds), c.text);
        EXPECT_EQ(ParseRewardTime(c.text), c.seconds) << c.text;
    }
    // Both parsers must refuse the same texts: missing zero padding, a day the month lacks
    // (02/30), month 13, hour 24, minute 60, other separators, a non-digit, and anything after the
    // seconds, even a PM mark.
    for (const char* bad :
         {"", "3/7/2026 09:05:03", "02/30/2026 09:05:03", "13/01/2026 09:05:03", "03/07/2026 24:05:03",
          "03/07/2026 09:60:03", "03-07-2026 09:05:03", "03/07/2026 09:05:03 PM", "0a/07/2026 09:05:03"}) {
        EXPECT_EQ(ParseRewardTime(bad), std::nullopt) << bad;
        EXPECT_EQ(ParseTwelveHourRewardTime(bad), std::nullopt) << bad;
    }
    // The last second of a 31-day month, where an error of a second or of the time zone would give
    // 1.
    EXPECT_EQ(DayOfMonth(LocalSeconds(2026, 3, 31, 23, 59, 59)), 31);
}

// Hours 1 to 11 may mean themselves or twelve hours later, and 12 may mean midnight or noon. Hours
// 00 and 15 cannot come from a 12-hour clock, so both readings are the same moment.
TEST(RewardDateTimeTest, AnOlderTwelveHourTextStandsForTwoMomentsTwelveHoursApart) {
    struct Case {
        const char* text;
        int earlierHour; ///< on 03/08/2026
        int laterHour;
    };
    const Case cases[] = {
        {"03/08/2026 03:45:00", 3, 15}, {"03/08/2026 11:45:00", 11, 23}, {"03/08/2026 12:45:00", 0, 12},
        {"03/08/2026 00:45:00", 0, 0},  {"03/08/2026 15:45:00", 15, 15},
    };
    for (const Case& c : cases) {
        const std::optional<RewardTimeReadings> readings = ParseTwelveHourRewardTime(c.text);
        // Stops here on a refused text, because the lines below dereference the result.
        ASSERT_TRUE(readings) << c.text;
        EXPECT_EQ(readings->earlier, LocalSeconds(2026, 3, 8, c.earlierHour, 45, 0)) << c.text;
        EXPECT_EQ(readings->later, LocalSeconds(2026, 3, 8, c.laterHour, 45, 0)) << c.text;
    }
}

// Activates the root directly rather than through Open, so that what happens at once (welcome,
// start time, file) can be told apart from what happens when the days are drawn.
TEST_F(RewardDailyCalendarTest, TheFirstVisitShowsTheWelcomeAndStartsTheCountNow) {
    root->SetActive(true);
    EXPECT_TRUE(manager->WelcomeReward.Get()->GetActiveSelf());
    EXPECT_FALSE(manager->DailyRewardPanel.Get()->GetActiveSelf());
    EXPECT_TRUE(SaveManager::Load().IsWelcomeRewardShown);
    // The start time is the opening moment itself, not a day later, so day 1 is claimable as soon
    // as it is drawn.
    EXPECT_EQ(calendar->LastDateTime, "03/07/2026 09:05:03");
    ASSERT_TRUE(Raw(kFile).has_value()) << "the file is made when the screen opens";
    EXPECT_EQ(State(0), RewardState::Locked) << "the days are drawn 0.1 s later";
    RunSeconds(0.15f);
    EXPECT_EQ(State(0), RewardState::Claim);
    EXPECT_TRUE(Claimable(0));
    EXPECT_FALSE(Claimable(1));
    EXPECT_TRUE(panel->GetActiveSelf());
    EXPECT_TRUE(calendar->IsRewardAvailable);
    EXPECT_TRUE(views[1]->LockObject.Get()->GetActiveSelf());
    EXPECT_FALSE(views[0]->LockObject.Get()->GetActiveSelf());
    EXPECT_EQ(views[0]->CurrentButtonChild, 1);
    EXPECT_EQ(views[0]->RewardText.Get()->GetText(), "100");
    EXPECT_EQ(views[2]->ObjectNameText.Get()->GetText(), "Day 3");
    EXPECT_EQ(views[1]->RewardImage.Get()->GetSprite().texture, "grenade");
    EXPECT_EQ(views[0]->RewardButton.Get()->GetComponent<engine::Image>()->color, engine::Color::Green());

    // The calendar is new after this, so the welcome can only stay away because the save remembers
    // that it was shown.
    Close();
    Open();
    EXPECT_FALSE(manager->WelcomeReward.Get()->GetActiveSelf()) << "later visits go to the calendar";
    EXPECT_TRUE(manager->DailyRewardPanel.Get()->GetActiveSelf());
}

// The first claim pays 100 and leaves the day in Claim2x; the second pays another 100 and collects
// it, 200 in all.
TEST_F(RewardDailyCalendarTest, ACurrencyDayPaysTwiceAndTheNextDayWaitsADay) {
    Open();
    const std::int32_t gold = PlayerDataManager::GetGoldPoints();
    manager->ClaimReward(0);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), gold + 100);
    EXPECT_EQ(State(0), RewardState::Claim2x);
    // The count moves on at the first of the two claims. It is also the index of the next day to
    // open: 1 stands for day 2.
    EXPECT_EQ(calendar->CurrentDayClaimed, 1);
    EXPECT_EQ(calendar->LastDateTime, "03/08/2026 09:05:03");
    EXPECT_TRUE(manager->AcknowledgementPanel.Get()->GetActiveSelf());
    EXPECT_EQ(manager->acknowledgeText.Get()->GetText(), "YOU HAVE SUCCESSFULLY COLLECTED \n100");
    EXPECT_EQ(views[0]->CurrentButtonChild, 2);
    EXPECT_TRUE(Claimable(0)) << "the double claim is still open";
    EXPECT_FALSE(Claimable(1));

    manager->ClaimReward(0);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), gold + 200);
    EXPECT_EQ(State(0), RewardState::Collected);
    EXPECT_FALSE(calendar->IsRewardAvailable);
    EXPECT_FALSE(Claimable(0));

    // Cleared first, so that the 7 found afterwards must have been written by this last claim: the
    // day of the month is recorded even when nothing is paid.
    engine::Preferences::SetInt(PreferenceKeys::DayofMonth, 0);
    manager->ClaimReward(0);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), gold + 200) << "a collected day pays nothing more";
    EXPECT_EQ(engine::Preferences::GetInt(PreferenceKeys::DayofMonth), 7);
}

TEST_F(RewardDailyCalendarTest, DaysUnlockOneAfterAnotherAcrossDates) {
    struct Case {
        const char* name;
        // The claim stores kStart plus 86,400 seconds as the next opening. At 86,399 seconds day 2
        // is still locked, at 86,400 it opens.
        std::int64_t reopenAt; ///< after day 1 was claimed at kStart
        RewardState day2;
        RewardState day3;
    };
    // Five days away still opens just day 2, because day 3 waits for day 2 to be claimed first.
    const Case cases[] = {
        {"same day", kStart + 2 * kHour, RewardState::Locked, RewardState::Locked},
        {"a second before the day is over", kStart + kDay - 1, RewardState::Locked, RewardState::Locked},
        {"next day", kStart + kDay, RewardState::Claim, RewardState::Locked},
        {"several days later: only the next day opens", kStart + 5 * kDay, RewardState::Claim, RewardState::Locked},
        {"clock set back", kStart - 3 * kHour, RewardState::Locked, RewardState::Locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the earlier case's file, and with the fresh calendar from Close, every case
        // starts at day 1.
        std::filesystem::remove_all(temp.Path() / "data");
        SetClock(kStart);
        Close();
        Open();
        manager->ClaimReward(0);
        manager->ClaimReward(0);
        // Closing again discards the states in memory, so Collected below has to come from the
        // file.
        Close();
        SetClock(c.reopenAt);
        Open();
        EXPECT_EQ(State(0), RewardState::Collected) << "read back from the file";
        EXPECT_EQ(State(1), c.day2);
        EXPECT_EQ(State(2), c.day3);
        EXPECT_EQ(Claimable(1), c.day2 == RewardState::Claim);
    }
}

// Claims fall on both halves of the clock and on its two edges, midnight and noon. The reopenings
// include the moments at which a lost clock half would open the day too soon.
TEST_F(RewardDailyCalendarTest, TheNextDayOpensExactlyADayAfterTheClaimWhateverTheClockHalf) {
    struct Reopen {
        std::int64_t at;
        bool open;
    };
    struct Case {
        const char* name;
        std::int64_t claimAt;
        const char* stored; ///< LastDateTime after the claim
        std::vector<Reopen> reopens;
    };
    const std::int64_t afternoon = LocalSeconds(2026, 3, 7, 15, 45, 0);
    const std::int64_t midnight = LocalSeconds(2026, 3, 7, 0, 0, 0);
    const std::int64_t noon = LocalSeconds(2026, 3, 7, 12, 0, 0);
    // For the afternoon claim, one day less twelve hours is 03:45 the next morning, exactly when a
    // stored "03:45" would open day 2. For the noon claim, twelve hours on is midnight, when a
    // "12:00" taken for midnight would.
    const Case cases[] = {
        {"morning claim", kStart, "03/08/2026 09:05:03", {{kStart + kDay - 1, false}, {kStart + kDay, true}}},
        {"afternoon claim",
         afternoon,
         "03/08/2026 15:45:00",
         {{afternoon + kDay - 12 * kHour, false}, {afternoon + kDay - 1, false}, {afternoon + kDay, true}}},
        {"claim at midnight",
         midnight,
         "03/08/2026 00:00:00",
         {{midnight + 12 * kHour, false}, {midnight + kDay - 1, false}, {midnight + kDay, true}}},
        {"claim at noon",
         noon,
         "03/08/2026 12:00:00",
         {{noon + 12 * kHour, false}, {noon + kDay - 1, false}, {noon + kDay, true}}},
        {"clock set backwards", afternoon, "03/08/2026 15:45:00", {{afternoon - 3 * kHour, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(temp.Path() / "data");
        SetClock(c.claimAt);
        Close();
        Open();
        manager->ClaimReward(0);
        manager->ClaimReward(0);
        EXPECT_EQ(calendar->LastDateTime, c.stored);
        // The reopenings of a case share one file, so they are listed in time order, with the one
        // that opens the day last.
        for (const Reopen& r : c.reopens) {
            SCOPED_TRACE(FormatRewardTime(r.at));
            Close();
            SetClock(r.at);
            Open();
            EXPECT_EQ(Claimable(1), r.open);
            EXPECT_EQ(State(1), r.open ? RewardState::Claim : RewardState::Locked);
        }
    }
}

// The cases fit one rule: take the later reading whose starting moment is not in the future, or
// the later reading if both are. The starting moment is a day before the stored time after a
// claim, and the stored time itself if nothing was claimed. With "03/08 03:45" opened on 03/07 at
// 10:00, the later reading needs a claim at 15:45 that day, still to come, so 03:45 stands.
TEST_F(RewardDailyCalendarTest, AnOlderFileKeepsItsProgressAndNeverOpensTheNextDayEarly) {
    struct Case {
        const char* name;
        std::string file;    ///< as an older build wrote it: the hour on the 12-hour clock, no clock marker
        std::int64_t openAt; ///< when the screen is opened with it
        const char* trusted; ///< LastDateTime as read, and rewritten
        // Equals the number of claimed days in the file, so it serves below both as the expected
        // count and as the day index.
        int nextDay;         ///< the day that opens at the trusted moment
        bool open;           ///< that day is claimable when the screen opens
    };
    // Leaves out LastDateTimeClock, which is what marks the hour as a 12-hour one. State 3 is
    // Collected and 0 is Locked.
    auto older = [](int dayClaimed, int firstDayState, const char* moment) {
        return R"({"CurrentDayClaimed": )" + std::to_string(dayClaimed) + R"(, "LastDateTime": ")" + moment +
               R"(", "IsRewardAvailable": false, "Objects": [
            {"Name": "Day 1", "RewardTitle": "GOLD", "Reward": "100", "currentState": )" +
               std::to_string(firstDayState) + R"(, "CurrentRewardType": 1},
            {"Name": "Day 2", "RewardTitle": "GRENADES", "Reward": "3", "currentState": 0, "CurrentRewardType": 3},
            {"Name": "Day 3", "RewardTitle": "ADRENALINE", "Reward": "2", "currentState": 0, "CurrentRewardType": 4}]})";
    };
    // Day 1 claimed at 15:45 on 03/07 wrote "03:45"; so did a claim at 03:45 that morning.
    const std::string claimedAtQuarterToFour = older(1, 3, "03/08/2026 03:45:00");
    const Case cases[] = {
        {"afternoon claim, opened the next morning: the afternoon reading", claimedAtQuarterToFour,
         LocalSeconds(2026, 3, 8, 4, 0, 0), "03/08/2026 15:45:00", 1, false},
        {"afternoon reading, its time has come", claimedAtQuarterToFour, LocalSeconds(2026, 3, 8, 15, 45, 0),
         "03/08/2026 15:45:00", 1, true},
        {"opened before an afternoon claim could have been: the morning reading", claimedAtQuarterToFour,
         LocalSeconds(2026, 3, 7, 10, 0, 0), "03/08/2026 03:45:00", 1, false},
        {"noon claim wrote 12: noon, not midnight", older(1, 3, "03/08/2026 12:00:00"),
         LocalSeconds(2026, 3, 8, 1, 0, 0), "03/08/2026 12:00:00", 1, false},
        {"midnight claim wrote 12, opened that morning: midnight", older(1, 3, "03/08/2026 12:30:00"),
         LocalSeconds(2026, 3, 7, 6, 0, 0), "03/08/2026 00:30:00", 1, false},
        {"an hour no 12-hour writer makes reads as itself", older(1, 3, "03/08/2026 15:45:00"),
         LocalSeconds(2026, 3, 8, 4, 0, 0), "03/08/2026 15:45:00", 1, false},
        {"clock set back before both: the later reading", claimedAtQuarterToFour, LocalSeconds(2026, 3, 6, 10, 0, 0),
         "03/08/2026 15:45:00", 1, false},
        {"never claimed, opened first in the morning: that morning", older(0, 0, "03/07/2026 03:45:00"),
         LocalSeconds(2026, 3, 7, 4, 0, 0), "03/07/2026 03:45:00", 0, true},
        {"never claimed, both readings past: the later", older(0, 0, "03/07/2026 03:45:00"),
         LocalSeconds(2026, 3, 7, 16, 0, 0), "03/07/2026 15:45:00", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Close();
        std::filesystem::remove_all(temp.Path() / "data");
        PutRaw(kFile, c.file);
        SetClock(c.openAt);
        Open();
        EXPECT_EQ(calendar->LastDateTime, c.trusted);
        EXPECT_EQ(calendar->CurrentDayClaimed, c.nextDay) << "the progress is kept";
        // The files that were never claimed have no collected day to look for.
        if (c.nextDay == 1) {
            EXPECT_EQ(State(0), RewardState::Collected);
        }
        EXPECT_EQ(Claimable(c.nextDay), c.open);
        // Opening alone must rewrite the file in the new form, without any claim. The search text
        // spans the line break, so it also fixes the marker's place right after the time.
        const std::string rewritten = Raw(kFile).value_or("");
        EXPECT_NE(rewritten.find("\"LastDateTime\": \"" + std::string(c.trusted) + "\",\n  \"LastDateTimeClock\": 24"),
                  std::string::npos)
            << rewritten;
    }

    // The reading chosen is the file's from then on: opened again after the afternoon claim would have been made,
    // the morning reading stands and the next day opens at it.
    Close();
    std::filesystem::remove_all(temp.Path() / "data");
    PutRaw(kFile, claimedAtQuarterToFour);
    SetClock(LocalSeconds(2026, 3, 7, 10, 0, 0));
    Open();
    Close();
    // Read afresh as a 12-hour text, the same digits would now give 15:45, since a claim at 15:45
    // the day before has become possible. Day 2 opens at 03:45 only because the first opening
    // stored its choice with the marker.
    SetClock(LocalSeconds(2026, 3, 8, 3, 45, 0));
    Open();
    EXPECT_EQ(calendar->LastDateTime, "03/08/2026 03:45:00");
    EXPECT_TRUE(Claimable(1));
}

// A marker of the wrong type or value costs only the marker, not the progress: an error is logged
// and the time is read as in an older file.
TEST_F(RewardDailyCalendarTest, AClockMarkerThatCannotBeTrustedReadsTheTwelveHourWay) {
    for (const char* marker : {R"("24")", "7"}) {
        SCOPED_TRACE(marker);
        Close();
        std::filesystem::remove_all(temp.Path() / "data");
        // The file lists one day although the calendar has three, and its progress is still
        // accepted.
        PutRaw(kFile,
               std::string(R"({"CurrentDayClaimed": 1, "LastDateTime": "03/08/2026 03:45:00", "LastDateTimeClock": )") +
                   marker + R"(, "Objects": [{"currentState": 3, "CurrentRewardType": 1}]})");
        // At 04:00 the two ways differ: taken as a 24-hour time, 03:45 is past and day 2 would be
        // open; read the 12-hour way, it becomes 15:45 and day 2 stays shut.
        SetClock(LocalSeconds(2026, 3, 8, 4, 0, 0));
        const engine::LogCapture capture;
        Open();
        EXPECT_TRUE(capture.Contains(engine::LogType::Error, "\"LastDateTimeClock\""));
        EXPECT_EQ(calendar->CurrentDayClaimed, 1);
        EXPECT_EQ(State(0), RewardState::Collected);
        EXPECT_EQ(calendar->LastDateTime, "03/08/2026 15:45:00");
        EXPECT_FALSE(Claimable(1));
    }
}

// Goes through all three days with the clock standing still, so each later day can open only
// through CollectFakeReward.
TEST_F(RewardDailyCalendarTest, OtherDaysPayOnceAndTheTestButtonOpensTheNextAtOnce) {
    Open();
    manager->ClaimReward(0);
    manager->ClaimReward(0);
    EXPECT_EQ(State(1), RewardState::Locked);
    manager->CollectFakeReward();
    EXPECT_EQ(State(1), RewardState::Claim);
    // Stock is compared as a difference, so the result does not depend on what the player starts
    // with.
    const std::int32_t grenades = GamePlayDataManager::GetItemAmount(ItemType::Grenade);
    manager->ClaimReward(1);
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Grenade), grenades + 3);
    EXPECT_EQ(State(1), RewardState::Collected);
    EXPECT_EQ(calendar->CurrentDayClaimed, 2);

    manager->CollectFakeReward();
    const std::int32_t shots = GamePlayDataManager::GetItemAmount(ItemType::Adernaline);
    manager->ClaimReward(2);
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Adernaline), shots + 2);
    // With all three days collected there is no next day, and the call must leave every state as
    // it is.
    manager->CollectFakeReward();
    for (int day = 0; day < 3; ++day)
        EXPECT_EQ(State(day), RewardState::Collected) << "nothing opens after the last";

    // Index 3 is one past the last day. Such a claim is reported in the log; the capture starts
    // here so that it holds only this call's messages.
    const engine::LogCapture capture;
    manager->ClaimReward(3);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "day 3 is outside the calendar"));
}

// Any change to member order, indentation, number form or the final line break fails here. States
// and types are stored as numbers, so renumbering either enum would change the meaning of files
// already written.
TEST_F(RewardDailyCalendarTest, TheFileTextIsExactAndReadsBack) {
    Open();
    manager->ClaimReward(0);
    // Taken after one of day 1's two claims: currentState 2 is Claim2x, and IsRewardAvailable is
    // still true because the second payment is open.
    const std::string expected = R"({
  "CurrentDayClaimed": 1,
  "LastDateTime": "03/08/2026 09:05:03",
  "LastDateTimeClock": 24,
  "IsRewardAvailable": true,
  "Objects": [
    {
      "Name": "Day 1",
      "RewardTitle": "GOLD",
      "Reward": "100",
      "currentState": 2,
      "CurrentRewardType": 1
    },
    {
      "Name": "Day 2",
      "RewardTitle": "GRENADES",
      "Reward": "3",
      "currentState": 0,
      "CurrentRewardType": 3
    },
    {
      "Name": "Day 3",
      "RewardTitle": "ADRENALINE",
      "Reward": "2",
      "currentState": 0,
      "CurrentRewardType": 4
    }
  ]
}
)";
    EXPECT_EQ(Raw(kFile).value_or(""), expected);

    // A file made elsewhere: its progress and its day records are laid over the designer's calendar.
    Close();
    // The texts and amounts differ from the designer's on purpose, so each value found below shows
    // which source won: the file does.
    PutRaw(kFile, R"({"CurrentDayClaimed": 2, "LastDateTime": "03/06/2026 10:00:00", "LastDateTimeClock": 24,
        "IsRewardAvailable": false,
        "Objects": [{"Name": "A", "RewardTitle": "a", "Reward": "7", "currentState": 3, "CurrentRewardType": 1},
                    {"Name": "B", "RewardTitle": "b", "Reward": "8", "currentState": 3, "CurrentRewardType": 3},
                    {"Name": "C", "RewardTitle": "c", "Reward": "9", "currentState": 0, "CurrentRewardType": 4}]})");
    Open();
    EXPECT_EQ(calendar->CurrentDayClaimed, 2);
    EXPECT_EQ(calendar->LastDateTime, "03/06/2026 10:00:00");
    EXPECT_EQ(calendar->Objects[1], (RewardObject{"B", "b", "8", RewardState::Collected, RewardType::Grenade}));
    // Two days are claimed and the stored time, 03/06 10:00, lies before the clock's 03/07
    // 09:05:03, so the third day opens on this visit.
    EXPECT_EQ(State(2), RewardState::Claim) << "its time has come";
    EXPECT_EQ(views[2]->RewardText.Get()->GetText(), "9");
}

// Unlike a bad clock marker, these faults discard the whole file: the count returns to 0 and the
// calendar starts over at the opening moment.
TEST_F(RewardDailyCalendarTest, ADamagedFileReadsAsNoDataAndIsReplaced) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The middle cases are sound JSON with one bad value each, and the last has a well-formed date
    // in another layout. One such value is enough to reject everything else in the file.
    const Case cases[] = {
        {"empty", ""},
        {"not JSON", "{\"CurrentDayClaimed\": 1, \"LastDa"},
        {"wrong member type", R"({"CurrentDayClaimed": "one", "LastDateTime": "03/06/2026 10:00:00"})"},
        {"state out of range", R"({"LastDateTime": "03/06/2026 10:00:00", "Objects": [{"currentState": 9}]})"},
        {"date of another form", R"({"CurrentDayClaimed": 1, "LastDateTime": "2026-03-06T10:00:00"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Close();
        std::filesystem::remove_all(temp.Path() / "data");
        PutRaw(kFile, c.text, true);
        // An hour past kStart, so the expected 10:05:03 cannot be confused with a start time left
        // from SetUp or with the 10:00:00 in the damaged texts.
        SetClock(kStart + kHour);
        Open();
        EXPECT_EQ(calendar->CurrentDayClaimed, 0);
        EXPECT_EQ(calendar->LastDateTime, "03/07/2026 10:05:03") << "the count starts when the screen opened";
        EXPECT_EQ(State(0), RewardState::Claim);
        const std::string replaced = Raw(kFile).value_or("");
        EXPECT_NE(replaced.find("\"LastDateTime\": \"03/07/2026 10:05:03\""), std::string::npos) << replaced;
    }
}

// The second claim writes day 1 as Collected and leaves the write before it, with day 1 in
// Claim2x, as the backup. When the main file cannot be read, that backup is used instead of
// starting over.
TEST_F(RewardDailyCalendarTest, ADamagedWriteFallsBackToTheProgressBeforeIt) {
    Open();
    manager->ClaimReward(0);
    manager->ClaimReward(0);
    Close();
    PutRaw(kFile, "garbage");
    Open();
    EXPECT_EQ(State(0), RewardState::Claim2x) << "the backup holds the write before the last";
    EXPECT_EQ(calendar->CurrentDayClaimed, 1);
}

// Checks the calendar data itself: each day's amount must be a number, each day must open in turn
// and pay what it states, and no claim may log an error.
TEST_F(RewardDailyCalendarTest, TheShippedCalendarPaysEveryDayWhenClaimedToTheEnd) {
    engine::AssetDatabase assets(engine::test::SourceDir() / "assets");
    const engine::AssetRef<DailyRewardObjects> shipped = assets.Load<DailyRewardObjects>("rewards.dailyCalendar");
    ASSERT_TRUE(shipped) << assets.ReportOf(assets.FileOf("rewards.dailyCalendar")).ToString();
    // SetUp has already made three views, so the loop below adds only those for the fourth day
    // onwards.
    ASSERT_GE(shipped.Get()->Objects.size(), 3u);
    manager->RewardObjectScriptable = shipped;
    for (std::size_t i = 3; i < shipped.Get()->Objects.size(); ++i)
        views.push_back(MakeView(static_cast<int>(i)));
    Open();
    const std::int32_t gold = PlayerDataManager::GetGoldPoints();
    const std::int32_t grenades = GamePlayDataManager::GetItemAmount(ItemType::Grenade);
    const std::int32_t shots = GamePlayDataManager::GetItemAmount(ItemType::Adernaline);
    // What the calendar promises, added up by type. A Currency day of 100 adds 200, for its two
    // claims. Any day that is neither Currency nor Grenade is counted as adrenaline.
    std::int32_t paidGold = 0, paidGrenades = 0, paidShots = 0;
    const engine::LogCapture capture;
    for (std::size_t i = 0; i < shipped.Get()->Objects.size(); ++i) {
        // A reference into the calendar the manager is using, so the state read after the claim is
        // the changed one.
        const RewardObject& day = shipped.Get()->Objects[i];
        const std::int32_t amount = std::stoi(day.Reward);
        ASSERT_EQ(day.currentState, RewardState::Claim) << "day " << i << " opens once its time has come";
        manager->ClaimReward(static_cast<std::int32_t>(i));
        if (day.CurrentRewardType == RewardType::Currency) manager->ClaimReward(static_cast<std::int32_t>(i));
        EXPECT_EQ(day.currentState, RewardState::Collected) << i;
        (day.CurrentRewardType == RewardType::Currency  ? paidGold
         : day.CurrentRewardType == RewardType::Grenade ? paidGrenades
                                                        : paidShots) +=
            day.CurrentRewardType == RewardType::Currency ? 2 * amount : amount;
        // Opens the next day without moving the clock, which is what the check at the top of the
        // next round relies on.
        manager->CollectFakeReward();
    }
    EXPECT_FALSE(capture.Contains(engine::LogType::Error, "")) << "every shipped day pays";
    // Without this, a calendar that paid no gold at all would still pass the comparison below.
    EXPECT_GT(paidGold, 0);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), gold + paidGold);
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Grenade), grenades + paidGrenades);
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Adernaline), shots + paidShots);
}

// The manager is given no reference to the guidance object, yet opening, claiming and closing must
// move the arrow and the main panel. Both sides share `steps`, whose ProgressCounter decides what
// ShiftTutorial does.
TEST_F(RewardDailyCalendarTest, TheCalendarDrivesTheGuidanceArrowAndTheMainPanel) {
    MenuOnBoarding steps;
    steps.OnBoarding = {{"daily", Panels::DailyReward, false}, {"menu", Panels::MainMenu, false}};
    engine::GameObject* guideObject = engine::GameObject::Create("Guidance");
    // Kept inactive until its steps, main panel and arrow are set, then activated and given one
    // frame to start.
    guideObject->SetActive(false);
    auto* guide = guideObject->AddComponent<OnBoardingManager>();
    guide->menuOnBoarding = engine::AssetRef<MenuOnBoarding>(&steps);
    guide->MainMenuPanel = engine::Handle<engine::GameObject>(engine::GameObject::Create("MainMenu"));
    guide->arrow = &engine::GameObject::Create("ArrowTemplate")->GetTransform();
    guideObject->SetActive(true);
    // `engine` is the fixture's member here. In `engine::` the same word still names the
    // namespace, because a name before `::` is looked up only among namespaces and types.
    engine.RunFrames(1);
    // Taken from the guide after its first frame rather than from the object made above, so the
    // checks follow whatever arrow the guide holds by then.
    engine::GameObject& arrow = guide->arrow.Get()->GetGameObject();
    // Switched on by hand, so that the claim below has something to hide.
    arrow.SetActive(true);

    Open();
    EXPECT_FALSE(guide->MainMenuPanel.Get()->GetActiveSelf()) << "the first day's claim covers the main panel";
    manager->ClaimReward(0);
    EXPECT_FALSE(arrow.GetActiveSelf()) << "a claim before the first guidance step hides the arrow";
    manager->CloseDailyRewardPanel();
    EXPECT_FALSE(panel->GetActiveSelf());
    EXPECT_TRUE(guide->MainMenuPanel.Get()->GetActiveSelf());

    // Brings the panel back after it was closed, so that ShiftTutorial has an open panel to act
    // on.
    manager->CheckDailyReward();
    EXPECT_TRUE(panel->GetActiveSelf());
    manager->ShiftTutorial();
    EXPECT_TRUE(panel->GetActiveSelf()) << "only at guidance step 1";
    // The guide refers to this same object, so the change reaches it directly. At step 1 the same
    // call shows the arrow and closes the calendar panel.
    steps.ProgressCounter = 1;
    manager->ShiftTutorial();
    EXPECT_TRUE(arrow.GetActiveSelf());
    EXPECT_FALSE(panel->GetActiveSelf());
}

} // namespace
} // namespace Quorvane::test
