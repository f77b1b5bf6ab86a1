/*
 * Drives the running game through its screens and through simulated time away, and checks which
 * reminders, banners, permission questions and push messages follow. Minimise leaves the game and
 * comes back within one call, so its effects on both sides can be checked right after it. Results
 * are read from the notification queue, the service logs, the saved preferences and the server's
 * account. The last test works on the panel's record alone, without a running game.
 */
#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "engine/platform/device.h"
#include "engine/services/notifications.h"
#include "game/foundation/settings/settings.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/user_login_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/notifications/notification_system.h"
#include "support/analytics_journey.h"

using namespace testing;
using namespace Notifications;

namespace {

class NotificationsJourney : public AnalyticsJourney {
protected:
    void StartInMenu(int level) {
        StartAtLevel(level);
        DismissPopUps();
    }

    static void SendPushMessages(const std::string& json) { Files::Write(Paths::Data() / "push_messages.json", json); }
    // Follows loginResult and accountInfo without a check, so call it only once a login has been
    // answered.
    static std::optional<std::string> TokenOnServer() {
        return ZubZorphServices::UserLoginService().loginResult->accountInfo->pushToken;
    }
};

TEST_F(NotificationsJourney, FullLivesAreAnnouncedOnlyToAPlayerWhoStaysAway) {
    StartAtLevel(7);
    EnterLevel();
    LoseLevel();
    while (!IsVisible("LevelDetailsPanel")) {
        Tap("ContinuePanel/Close");
        WaitSeconds(1);
    }
    Tap("LevelDetailsPanel/Close");
    DismissPopUps();

    // Both lines in the log mean that leaving queued 121 and returning took it back, which leaves
    // the queue empty and no banner to show.
    Minimise(TimeSpan::FromMinutes(1));
    EXPECT_THAT(ServiceLog("notifications"), AllOf(HasSubstr("scheduled 121"), HasSubstr("cancelled 121")));
    EXPECT_THAT(Service<LocalNotifications>().Scheduled(), IsEmpty());
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("NotificationBanner/Card"));

    Minimise(TimeSpan::FromHours(1));
    WaitUntilTrue("the banner", [&] { return ShowsText("Your lives are full"); }, 10);
}

TEST_F(NotificationsJourney, AfterLongAwayOnlyTheNewestOfWhatFellDueDropsIn) {
    StartInMenu(8);
    const DateTime now = Clock::UtcNow();
    Service<LocalNotifications>().Schedule(
        {.id = 901, .title = "Zub Zorph", .text = "Older", .fireTime = now.AddHours(1)});
    // Hours 1 and 71 both lie inside the 72 hours away, so both have fallen due on return and only
    // the later one may show.
    Service<LocalNotifications>().Schedule(
        {.id = 902, .title = "Zub Zorph", .text = "Newer", .fireTime = now.AddHours(71)});
    Minimise(TimeSpan::FromDays(3));
    WaitFor("NotificationBanner/Card");
    WaitUntilGone("NotificationBanner");
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("NotificationBanner/Card")) << "one banner, not one for each";
    EXPECT_THAT(ServiceLog("notifications"), AllOf(HasSubstr("listed 901"), Not(HasSubstr("delivered 901"))));
}

TEST_F(NotificationsJourney, AnOfferThatEndedWhileThePlayerWasAwayIsNotSaidToEndInAnHour) {
    Launch({.level = 30, .specialOffers = true});
    DismissPopUps();
    // Offers start when the menu sets up after the calendar has arrived: here, back from a lost level.
    LoseAndGoHome();
    DismissPopUps();
    ASSERT_TRUE(IsVisible("SpecialOfferButton"));

    Minimise(TimeSpan::FromDays(3));
    EXPECT_THAT(ServiceLog("notifications"), HasSubstr("scheduled 118"));
    // Looks every quarter second, 24 times from 0 to 5.75 s, because a banner that came and went
    // would escape a single look at the end.
    for (float waited = 0; waited < 6; waited += 0.25f) {
        ASSERT_FALSE(ShowsText(Phrases::Get("Reminder/SpecialOfferLast1Hour"))) << "after " << waited << " s";
        WaitSeconds(0.25f);
    }
    EXPECT_FALSE(IsVisible("SpecialOfferButton")) << "the offer has ended";

    // One that falls due while the player is here still drops in.
    const DateTime now = Clock::UtcNow();
    Service<LocalNotifications>().Schedule({.id = 903,
                                            .title = "Zub Zorph",
                                            .text = "Soon over",
                                            .fireTime = now.AddSeconds(1),
                                            .expiryTime = now.AddHours(1)});
    WaitUntilTrue("the banner", [&] { return ShowsText("Soon over"); }, 5);
}

TEST_F(NotificationsJourney, ADayHoldsThreeRemindersSpacedApartAndNoneAtNight) {
    using enum NotificationType;
    StartInMenu(8);
    const DateTime tomorrow = Clock::UtcNow().Date().AddDays(1);
    // Minutes count from tomorrow's midnight in UTC: 420 is 07:00, 390 is 06:30, and -800 is 10:40
    // today.
    const auto schedule = [&](NotificationType type, int minute) {
        NotificationSystem::Instance()->TryToScheduleNotification(type, tomorrow.AddSeconds(minute * 60));
    };
    // Reads the queue back as type and minute. The cast relies on a request's id being the number
    // of its type, and two requests with one id would show as one.
    const auto placed = [&] {
        std::map<NotificationType, int> minutes;
        for (const auto& request : Service<LocalNotifications>().Scheduled()) {
            minutes[static_cast<NotificationType>(request.id)] =
                static_cast<int>((request.fireTime - tomorrow).TotalSeconds() / 60);
        }
        return minutes;
    };
    schedule(PiggyBankFull, -800);
    schedule(PiggyBankFull, 390);
    EXPECT_THAT(placed(), IsEmpty());

    // 422 is too close to 420 and moves to 423, three minutes after it. 600 fills the third place
    // of the day, so 700 is dropped.
    schedule(LifeSystemFull, 420);
    schedule(StrikeCupFinished, 422);
    schedule(DailySpin, 600);
    schedule(StrikeCupLast1Hour, 700);
    EXPECT_THAT(placed(),
                UnorderedElementsAre(Pair(LifeSystemFull, 420), Pair(StrikeCupFinished, 423), Pair(DailySpin, 600)));
    for (const auto& request : Service<LocalNotifications>().Scheduled()) {
        EXPECT_EQ(request.title, "ZUB ZORPH") << "an entry without a title of its own has the game's";
        EXPECT_EQ(request.channelId, "channel_id");
        EXPECT_EQ(request.smallIcon + " " + request.largeIcon, "icon_0 icon_1");
    }

    // The day is full, so the starter pack's reminder pushes out DailySpin and ends at 426, three
    // minutes after 423. LifeSystemFull is already queued: its new time replaces 420 instead of
    // taking a fourth place.
    schedule(StarterPackLast1Hour, 421);
    schedule(LifeSystemFull, 425);
    EXPECT_THAT(placed(), UnorderedElementsAre(Pair(LifeSystemFull, 425), Pair(StrikeCupFinished, 423),
                                               Pair(StarterPackLast1Hour, 426)));

    SetFailing("notifications-off", true);
    Minimise({});
    EXPECT_THAT(placed(), IsEmpty());
    EXPECT_FALSE(Settings::Instance()->IsNotificationActive());

    // Covers the whole enum, so a type added without a scheduler entry or with an empty phrase
    // fails here.
    for (const NotificationType type : EnumValues<NotificationType>()) {
        const auto entry = NotificationSystem::Instance()->notificationScheduler->GetNotification(type);
        EXPECT_THAT(Phrases::Get(entry.value().message), Not(IsEmpty()));
    }
}

TEST_F(NotificationsJourney, ThePanelAsksBeforeLevel29AndLeadsToTheDevicesQuestion) {
    SetFailing("notifications-off", true);
    // The duel's first run came through its tutorial at start-up.
    StartInMenu(28);
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    Tap("NotificationPanel/Accept");
    Tap("PermissionSheet/Allow");
    DismissPopUps();
    EXPECT_TRUE(Settings::Instance()->IsNotificationActive());
    // The record holds 28, the level just won, not the 29 that comes next.
    EXPECT_THAT(QZPlayerPrefs::GetString(PlayerprefKeys::notificationPopupDisplayPropertiesData),
                HasSubstr(R"("askedLevel":28)"));
}

TEST_F(NotificationsJourney, WithTheDeviceOffTheGameIsReadyToAskOnlyBeforeAnOfferLevel) {
    SetFailing("notifications-off", true);
    StartInMenu(76);
    const NotificationSystem& system = *NotificationSystem::Instance();
    EXPECT_EQ(system.GetSystemState(), SystemState::ReadyToInfo) << "76 is a level of the offer";
    // Saving 76 as the last submitted level makes 77 the next one. The state follows the saved
    // level without a restart.
    QZPlayerPrefs::SetInt(PlayerprefKeys::lastSubmittedLevel, 76);
    EXPECT_EQ(system.GetSystemState(), SystemState::Passive) << "77 is not";
}

TEST_F(NotificationsJourney, AfterTwoRefusalsTheSwitchLeadsToTheDevicesSettings) {
    SetFailing("notifications-off", true);
    StartInMenu(8);
    Tap("SettingsButton");
    // The directed type is read before each answer: 1 until two refusals have been given, then 2.
    // A refusal must leave the setting off for the next round.
    for (const char* answer : {"Deny", "Deny", "Allow"}) {
        EXPECT_FALSE(Settings::Instance()->IsNotificationActive());
        EXPECT_EQ(NotificationSystem::Instance()->GetNotificationDirectedType(),
                  answer == std::string("Allow") ? 2 : 1);
        Tap("Notifications/Switch");
        Tap(std::string("PermissionSheet/") + answer);
        WaitSeconds(0.2f);
    }
    EXPECT_TRUE(Settings::Instance()->IsNotificationActive());
}

TEST_F(NotificationsJourney, OnlyAnEarlyPushMessageOpensItsLinkAndTheTokenFollowsTheSwitch) {
    // The messages must lie ready before the launch to count as early. Of the three, only the
    // https link is opened, and the helpshift message shows up in the support desk's log.
    Launch({.level = 10, .prepare = [] {
                SendPushMessages(R"([{"link": "https://zubzorph.example/news", "game_opening_source": "Spring"},
                                     {"link": "http://zubzorph.example/plain"},
                                     {"origin": "helpshift", "game_opening_source": "Desk"}])");
            }});
    // Eleven seconds take the game past the early period, so the next message leaves the opened
    // links unchanged.
    WaitSeconds(11);
    SendPushMessages(R"([{"link": "https://zubzorph.example/late"}])");
    Minimise({});
    EXPECT_THAT(Device::OpenedLinks(), ElementsAre("https://zubzorph.example/news"));
    EXPECT_THAT(ServiceLog("product-analytics"), AllOf(HasSubstr("Spring"), Not(HasSubstr("Desk"))));
    EXPECT_THAT(ServiceLog("support-desk"), HasSubstr("push"));

    // Each round checks first and toggles last, so the switch goes on, off, on. An optional
    // without a value equals no string, so the account must hold one even while the saved key is
    // gone.
    for (const bool hasToken : {true, false, true}) {
        WaitSeconds(1);
        EXPECT_EQ(QZPlayerPrefs::HasKey(PlayerprefKeys::pushToken), hasToken);
        EXPECT_EQ(TokenOnServer(), QZPlayerPrefs::GetString(PlayerprefKeys::pushToken));
        Settings::Instance()->ToggleNotificationSettings();
    }
}

TEST_F(NotificationsJourney, ADeviceWithoutATokenSendsTheEmptyOneToAnAccountThatNeverHadOne) {
    Launch({.level = 10, .prepare = [] {
                Files::Write(Paths::Data() / "remote_config.json", R"({"PushNotifications": "false"})");
            }});
    DismissPopUps();
    // Looks the account up anew at each call, since the second login changes it: no token after
    // the first, an empty one after the restart.
    const auto account = [&] { return Backend().FindAccount(ZubZorphServices::UserID()); };
    WaitUntilTrue("an account", [&] { return account().has_value(); });
    EXPECT_EQ(account()->pushToken, std::nullopt);
    KillAndRestart();
    DismissPopUps();
    WaitSeconds(2);
    EXPECT_EQ(account()->pushToken, "");
    EXPECT_EQ(TokenOnServer(), "");
}

TEST(NotificationPanelRules, RepeatsAreLimitedAndFiveShowingsStartACoolDown) {
    using enum NotificationPanelTriggerType;
    const DateTime then = DateTime::Utc(2026, 3, 1, 12);
    NotificationPopupDisplayPropertiesData record{{{28, then, Level}, {75, then, Level}}};
    EXPECT_FALSE(record.AllowsShowing(Level, {}, then));
    EXPECT_TRUE(record.AllowsShowing(OutOfLife, {}, then));

    // Keeps the two entries and adds three copies of the new one, which makes five. The cool-down
    // still holds after 100 hours and is over by 170. The call that allows the showing also clears
    // the record.
    record.properties.resize(5, {120, then, OutOfLife});
    EXPECT_FALSE(record.AllowsShowing(Level, {}, then.AddHours(100)));
    EXPECT_TRUE(record.AllowsShowing(Level, {}, then.AddHours(170)));
    EXPECT_THAT(record.properties, IsEmpty());
}

} // namespace
