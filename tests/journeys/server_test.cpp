/*
 * Plays the game against a backend the tests control, and compares what the server holds with what
 * the game holds after wins, purchases, sign-ins, outages, wipes and changes of device. Backend()
 * gives the server's side, while the game's singletons and stored preferences give the player's
 * side. Calls are answered as frames pass, so the tests drive the game with Await, Step or a wait
 * before they read a result. Many tests play through the menu; others hand a service a made-up
 * record, clock reading or ranking and check the outcome at its limits. Starting at level n means
 * that n - 1 levels are won, which the expected counts build on.
 */
#include "driver/race_rules.h"
#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/server/services/avatar_service.h"
#include "game/server/services/leaderboard_service.h"
#include "game/server/services/message_service.h"
#include "game/server/services/team_service.h"
#include "game/server/services/time_service.h"
#include "game/server/services/user_currency_service.h"
#include "game/server/services/user_data_service.h"
#include "game/server/services/user_inventory_service.h"
#include "game/server/services/user_life_service.h"
#include "game/server/transport/connection_validator.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/user_login_service.h"
#include "game/ui/panels/connection_mask.h"
#include "support/journey.h"

using namespace ZubZorphAPI::Models;
using testing::Contains;
using testing::Field;
using Services = ZubZorphServices;

namespace {

// The helpers read the current state on each call and keep nothing. A value that is to be compared
// after a restart or a switch of device must be copied first, as the tests do with the gold.
class ServerJourney : public Journey {
protected:
    // Keeps the game running until the task is done, since blocking on it would stop the frames
    // that bring the answer. Result() throws for a cancelled or failed task, which then ends the
    // test at the call that failed.
    template <class Result>
    Result Await(TaskOf<Result> call) {
        WaitUntilTrue("an answer", [&] { return call.IsDone(); });
        return call.Result();
    }

    // Arriving in the scene is not the end of the start: the extra seconds give sign-in, panels
    // and requests time to run before a test reads or taps anything.
    void WaitForMenu() {
        WaitForScene("Menu");
        WaitSeconds(4);
    }

    // Looks the account up by the user signed in at the moment of the call, so it follows a switch
    // of device or a linking. It is empty as long as the server has no account for that user.
    std::optional<backend::Account> Account() { return Backend().FindAccount(Services::UserID()); }
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }
    // The index counts from zero and so equals the number of wins: at 8 the menu shows "Level 9".
    static int LevelsWon() { return UserDataController::Instance()->shownLevelIndex; }
    /// How often the activity history names the text: each call leaves one line as it goes and one as it ends.
    static int TimesInHistory(const std::string& text) {
        const std::string history = GameActivityHistory::ActivityHistory();
        int count = 0;
        for (auto at = history.find(text); at != std::string::npos; at = history.find(text, at + 1)) {
            ++count;
        }
        return count;
    }

    /// The save is wiped and the game started as on a new device; the server brings the player's account back.
    void EmptyTheDeviceAndStartAgain() {
        Preferences::DeleteAll();
        // A frame has to pass so that the deletion is stored; the kill that follows gives the game
        // no other chance to write it.
        Step();
        KillAndRestart();
        // The wipe also took the stored consent, so the panel stands before the menu again.
        Tap("GDPRPanel/Accept");
        WaitForMenu();
    }

    // Needs the menu to be open. The mask goes up before the call and its disappearance marks the
    // end of the linking. The menu is waited for once more because the account may bring other
    // progress, which callers read next.
    void LinkFacebook() {
        const auto mask = GameManager::Instance()->gameUIController->connectionMask;
        mask->SetState(true);
        Services::Instance()->FacebookLoginWithReadPermissions();
        WaitUntilTrue("the linking to end", [&] { return !mask->IsActive(); });
        WaitForMenu();
    }
};

// Six levels are won at the start. The first win makes seven and must leave the server without an
// account; the second makes eight and creates it. The nickname is set between the two, so it has
// to travel with that first upload to come back later.
TEST_F(ServerJourney, TheEighthWinMakesAnAccountThatBringsEverythingBackToAWipedDevice) {
    StartAtLevel(7);
    WinAndReturnToMenu();
    EXPECT_FALSE(Account());
    LocalData::SetNickName("Zed");
    WinAndReturnToMenu();
    // Read after the win, so that it includes the level's reward and can be compared with both the
    // server and the wiped device.
    const int gold = Gold();
    EXPECT_EQ(Account().value().scores["LastSubmittedLevel"], 8);
    EXPECT_EQ(Account().value().currencies[1], gold);
    EXPECT_EQ(Account().value().userData[3], R"({"purchases":[]})");

    EmptyTheDeviceAndStartAgain();
    EXPECT_EQ(LevelsWon(), 8);
    EXPECT_TRUE(ShowsText("Level 9"));
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(LocalData::NickName(), "Zed");
}

// The stored PreLoginCheck has two meanings to keep apart: true says that the server answered and
// knows no account, while an absent key says that no answer has come yet and the next start must
// ask again.
TEST_F(ServerJourney, ANewDevicesCheckForItsAccountIsAskedAgainAfterAnOfflineStartAndItsSignInWaitsForLevelEight) {
    StartAtLevel(3);
    WaitSeconds(3);
    EXPECT_TRUE(QZPlayerPrefs::GetBool("PreLoginCheck")) << "the server knows no account of this device";

    // Puts the device back to the state before any answer, so that the offline start has a
    // question to ask.
    QZPlayerPrefs::DeleteKey("PreLoginCheck");
    SetFailing("network", true);
    Restart();
    WaitSeconds(3);
    EXPECT_FALSE(QZPlayerPrefs::HasKey("PreLoginCheck")) << "an off-line check has no answer";
    SetFailing("network", false);
    Restart();
    WaitSeconds(3);
    EXPECT_TRUE(QZPlayerPrefs::GetBool("PreLoginCheck"));
    EXPECT_FALSE(Services::LoggedOn());

    // With two levels won, neither sign-in may go out, so both would wait for level 8. Only one
    // wait is kept: the second call cancels the first, whose task then ends with Cancelled while
    // the newer one stays open.
    TaskOf<LoginResult> older = Services::Instance()->Login(ZubZorphAPI::UserLoginMethod::LoginToCurrentAccount, {});
    TaskOf<LoginResult> newer = Services::Instance()->Login(ZubZorphAPI::UserLoginMethod::LoginToCurrentAccount, {});
    Step();
    ASSERT_TRUE(older.IsDone());
    EXPECT_THROW(older.Result(), Cancelled) << "a newer sign-in ends the older wait";
    EXPECT_FALSE(newer.IsDone()) << "still waiting for level 8";
}

// Whatever cannot be read as a record must give the player full lives rather than none or an
// error. The last case is the counterpart: a readable record with two lives is taken as it is.
TEST_F(ServerJourney, AnEmptyOrUnreadableCloudLifeRecordRestoresFullLives) {
    StartAtLevel(7);
    WinAndReturnToMenu();
    const struct {
        std::optional<std::string> text;
        int lives;
    } cases[] = {{"", 5}, {std::nullopt, 5}, {"{ lives", 5}, {R"({"lifeCount":2,"classicTimer":600})", 2}};
    for (const auto& [text, lives] : cases) {
        // Each case starts from one life, a count that no case expects. An override that did
        // nothing would therefore show up as 1 instead of passing on the result of the case
        // before.
        LifeSystem::Instance()->GetLifeData().lifeCount = 1;
        Services::UserDataService().OverrideUserData({{.dataType = UserDataType::LifeData, .userDataValue = text}},
                                                     true);
        EXPECT_EQ(LifeSystem::Instance()->GetLifeData().lifeCount, lives) << text.value_or("null");
    }
}

// Restoring an old life record has to make up for the time since it was saved, but that lost time
// concerns the lives alone. The test takes the events' remaining seconds beforehand and expects
// them unchanged, first after the restore and again after a kill.
TEST_F(ServerJourney, AnOldCloudLifeRecordCountsDownOnlyTheLivesAndSurvivesAKill) {
    Launch({.level = 21, .prepare = RunNoRemoteEvents});
    PutEventOn(InGameEvents::InGameEventType::PiggyBank);
    DismissPopUps();
    // Maps each active event to its seconds left. Events without a time limit are left out, as
    // they have no countdown that could be moved by mistake.
    const auto running = [] {
        std::map<InGameEvents::InGameEventType, int> seconds;
        for (const auto& event : InGameEvents::InGameEventSystem::Instance()->AllEvents()) {
            if (event->eventState == InGameEvents::InGameEventState::Active && !event->IsTimeFree()) {
                seconds[event->EventType()] = event->remaningSeconds;
            }
        }
        return seconds;
    };
    const auto before = running();
    ASSERT_TRUE(before.contains(InGameEvents::InGameEventType::PiggyBank));

    // A copy the server has held for a day and a half, of a player with one life who was waiting for the next, and
    // with two days of unlimited lives.
    constexpr float UNLIMITED = 48 * 3600;
    // The record is 36 hours old. That is ample time to refill one life to five with 600 s left on
    // the timer, and it uses up 36 of the 48 unlimited hours. The remaining 12 hours are 43,200 s,
    // which is the UNLIMITED / 4 expected below.
    const LifeData copy{.lifeCount = 1,
                        .classicTimer = 600,
                        .infinityTimer = UNLIMITED,
                        .saveDate = Clock::UtcNow() - TimeSpan::FromHours(36)};
    const auto expectLives = [](const char* when) {
        EXPECT_EQ(LifeSystem::Instance()->GetLifeData().lifeCount, 5) << when;
        EXPECT_NEAR(LifeSystem::Instance()->GetLifeData().infinityTimer, UNLIMITED / 4, 60) << when;
    };
    Services::UserDataService().OverrideUserData(
        {{.dataType = UserDataType::LifeData, .userDataValue = Json::Write(copy, JsonMode::WriteNulls)}}, true);
    expectLives("after the restore");
    // If the 36 hours were taken off the events too, each would lose 129,600 s or have ended, far
    // beyond the tolerance of 30 s. Events that appear in addition do not fail the check.
    const auto expectSameWindows = [&](const char* when) {
        const auto after = running();
        for (const auto& [type, seconds] : before) {
            ASSERT_TRUE(after.contains(type)) << when << ", " << EnumName(type) << " with " << seconds << " s left";
            EXPECT_NEAR(after.at(type), seconds, 30) << when << ": " << EnumName(type);
        }
    };
    expectSameWindows("after the restore");

    // Killed once the frame has stored the restore, before the game was ever paused again, and started at once.
    Step();
    KillAndRestart();
    DismissPopUps();
    // Shows that the corrected values were stored and that the age of the copy is not subtracted a
    // second time on the next start.
    expectSameWindows("after a kill");
    expectLives("after a kill");
}

// The prize is granted while the game runs and shows up after the restart. It must raise the gold
// by 100 exactly once, even though a sign-in happens while its panel is open and the game starts
// again after the claim.
TEST_F(ServerJourney, APrizeIsPaidOnce) {
    StartAtLevel(10);
    WaitForMenu();
    const int gold = Gold();
    Backend().GrantPrize(Services::UserID(), "event", 1, 100);

    Restart();
    WaitFor("InventoryPrizePanel");
    // Signs in again between the panel's appearance and the claim, when the server still holds the
    // prize as unclaimed and could hand it out a second time.
    Services::Instance()->LoginInBackground();
    Tap("InventoryPrizePanel/Claim");
    WaitSeconds(5);
    EXPECT_EQ(Gold(), gold + 100);

    // A further start would offer the prize again if the claim had not reached the server.
    Restart();
    WaitForMenu();
    EXPECT_FALSE(IsVisible("InventoryPrizePanel"));
    EXPECT_EQ(Gold(), gold + 100);
}

// Packages are told apart by name without regard to case, and reported in lower case. "Event" with
// 30 and "event" with 70 become one item of 100, although "Bug fix" was granted between them. With
// its 5 the gold rises by 105 in total.
TEST_F(ServerJourney, PrizesOfOnePackageInAnyCaseArePaidTogetherAndTheNextPackageFollows) {
    StartAtLevel(10);
    WaitForMenu();
    const int gold = Gold();
    Backend().GrantPrize(Services::UserID(), "Event", 1, 30);
    Backend().GrantPrize(Services::UserID(), "Bug fix", 1, 5);
    Backend().GrantPrize(Services::UserID(), "event", 1, 70);

    Restart();
    WaitFor("InventoryPrizePanel");
    // Asking for the next package does not use it up: the claim below still pays it, and the wait
    // for the second package can ask repeatedly.
    const auto first = Services::UserInventoryService().TryToGetNextAvailableInventory();
    EXPECT_EQ(first.catalogId, "event");
    ASSERT_EQ(first.items.size(), 1u);
    EXPECT_EQ(first.items.front()->Amount(), 100);
    EXPECT_EQ(TextOf("InventoryPrizePanel/Title"), Phrases::Get("Congratulations"));
    Tap("InventoryPrizePanel/Claim");

    // The service moves on to the next package before the panel need show it. Waiting for the data
    // and then for the title keeps the second tap from landing on the panel of the first package.
    WaitUntilTrue("the second package", [] {
        return Services::UserInventoryService().TryToGetNextAvailableInventory().catalogId == "bug fix";
    });
    WaitUntilTrue("its panel",
                  [&] { return TextOf("InventoryPrizePanel/Title") == Phrases::Get("PrizePanel/Bug/Title"); });
    Tap("InventoryPrizePanel/Claim");
    WaitSeconds(5);
    EXPECT_EQ(Gold(), gold + 105);
    EXPECT_TRUE(Services::UserInventoryService().TryToGetNextAvailableInventory().catalogId.empty());
}

// Goes through the reasons for which asking is closed, one at a time: too many received lives, a
// running cooldown, and no team. Each step clears the reason before it, so that the state can be
// traced to a single cause.
TEST_F(ServerJourney, AskingTeamMatesForLivesWaitsOutItsCooldownAndStopsAtTwiceTheMaximum) {
    StartAtLevel(22);
    WaitForMenu();
    auto& requests = Services::UserLifeService();
    LifeData& lives = LifeSystem::Instance()->GetLifeData();
    LocalData::SetCachedTeamDetailInfo(TeamDetailInfo{.teamId = 4});
    // The bound does not follow this field: with a maximum of 3 set here, ten received lives still
    // leave asking open and the eleventh closes it.
    lives.maxLifeCount = 3;
    using enum ZubZorphAPI::LifeRequestState;
    for (const auto& [received, state] : {std::pair{10, Active}, {11, PassiveDueToMaxLife}}) {
        lives.userLifeInfos.assign(received, UserLifeInfo{.status = LifeStatus::Active});
        // Changing the life data by hand does not by itself renew the state, so it is worked out
        // anew before it is read.
        requests.CheckLifeRequestState();
        EXPECT_EQ(requests.CurrentLifeRequestState(), state) << received << " received lives";
    }

    lives.userLifeInfos.clear();
    // The end of the cooldown is set in the game's time rather than the device's, because the
    // remaining time is counted against that clock.
    lives.lastLifeRequestExpireDate = Services::TimeService().SystemTime().AddSeconds(30);
    requests.CheckLifeRequestState();
    EXPECT_EQ(requests.CurrentLifeRequestState(), PassiveDueToCooldown);
    EXPECT_NEAR(requests.LifeRequestRemainingTime(), 30, 1);
    WaitSeconds(10);
    EXPECT_NEAR(requests.LifeRequestRemainingTime(), 20, 1.5);
    // After 10 s and 22 s more, 32 s have passed of a 30 s cooldown. The state is read without
    // another check call, so the change has to come from the running game.
    WaitSeconds(22);
    EXPECT_EQ(requests.CurrentLifeRequestState(), Active) << "the cooldown ends on the ticker";

    Object listener;
    int updates = 0;
    requests.OnAnyLifeResultUpdated.Subscribe(&listener, [&](const auto&) { ++updates; });
    // Hands in one request and returns the number of updates announced so far, not those caused by
    // this call. An unchanged total therefore means that the request was ignored.
    const auto merge = [&](int id, RequestStatus status) {
        LifeResult request;
        request.userLifeRequestId = id;
        request.userId = "mate";
        request.requestStatus = status;
        requests.TryToUpdateActiveRequest(request);
        return updates;
    };
    EXPECT_EQ(merge(1, RequestStatus::Active), 1);
    EXPECT_EQ(merge(1, RequestStatus::Full), 2) << "a full request leaves the list";
    EXPECT_EQ(merge(1, RequestStatus::Full), 2) << "and is not known any more";
    // A request that is first seen when it is no longer active is not taken into the list, so
    // nothing is announced.
    EXPECT_EQ(merge(2, RequestStatus::Passive), 2);

    Services::TeamService().ResetCachedData(true);
    EXPECT_EQ(requests.CurrentLifeRequestState(), Passive);
}

// Covers the two ways in which the next check comes due: time passing in the running game, and
// time spent paused.
TEST_F(ServerJourney, TheHeartbeatBringsTheConnectionBackOnceTheNetworkReturnsAndChecksAtOnceAfterAPause) {
    StartAtLevel(22);
    WaitForMenu();
    const auto services = Services::Instance();
    // Marks the connection as lost and starts the validator afresh, so that each half of the test
    // begins without a connection and with a new interval.
    const auto restartHeartbeat = [&] {
        services->ChangeConnectionStatus(false);
        services->connectionValidator->Deactivate();
        services->connectionValidator->Activate();
    };
    SetFailing("network", true);
    restartHeartbeat();
    // Long enough for a check to run and fail; the connection must stay down while the network
    // does.
    WaitSeconds(12);
    EXPECT_FALSE(services->IsConnectionEstablished());
    SetFailing("network", false);
    WaitSeconds(6);
    EXPECT_TRUE(services->IsConnectionEstablished());

    restartHeartbeat();
    Minimise(TimeSpan::FromSeconds(60));
    // One second is much less than the six allowed above, so the connection can only be back this
    // soon if the pause has been counted.
    WaitSeconds(1);
    EXPECT_TRUE(services->IsConnectionEstablished()) << "the paused minute counts towards the next check";
    services->connectionValidator->Deactivate();
}

// One process plays both players by switching devices: the first founds the team, the mate joins
// and asks for a life, the first gives one, and the mate uses it. Values such as the team's and
// the request's id are carried across the switches in local variables.
TEST_F(ServerJourney, TwoPlayersShareATeamChatAndTradeALife) {
    StartAtLevel(22);
    WaitForMenu();
    const int teamId =
        Await(Services::TeamService().CreateTeam(
                  {.teamName = "Poppers", .description = "", .teamAvatar = 3, .maxMemberCount = 50}, false))
            .teamId;
    EXPECT_TRUE(Await(Services::MessageService().SendMessage("Hello", teamId, {})).Success());

    SwitchDevice("mate", 22);
    WaitForMenu();
    EXPECT_TRUE(Await(Services::TeamService().SubmitToTeam(teamId, false)).Success());
    EXPECT_EQ(Services::TeamService().TeamName(), "Poppers");
    EXPECT_THAT(Await(Services::MessageService().GetMessagesInfiniteScrolling()).messages,
                Contains(Field(&MessageInfo::message, "Hello")));
    EXPECT_TRUE(Await(Services::MessageService().SendMessage("Hi", teamId, {})).Success());
    JumpClock(TimeSpan::FromHours(2));
    const auto request = Await(Services::UserLifeService().RequestLifeFromTeam(5, {}));
    ASSERT_TRUE(request.Success()) << request.error->message;
    // The id links the two devices: the first player answers this request, and the mate later
    // looks for the same id among the received lives.
    const int requestId = request.messageResults.value().lifes.at(0).ID();

    SwitchDevice("");
    WaitForMenu();
    EXPECT_THAT(Await(Services::MessageService().GetMessagesInfiniteScrolling()).messages,
                Contains(Field(&MessageInfo::message, "Hi")));
    EXPECT_EQ(Await(Services::UserLifeService().GetNumberOfLifeRequestsUserCanHelp()), 1);
    EXPECT_TRUE(Await(Services::UserLifeService().SendLife(std::to_string(requestId))).Success());
    // The service returns the rankings through a common base type. The cast yields null for
    // another kind, which the assertion catches before the result is used.
    const auto teams = std::dynamic_pointer_cast<GetTopTeamsResult>(Await(
        Services::LeaderboardService().GetLeaderboardItems(ZubZorphAPI::LeaderboardService::ResultType::GlobalTeams)));
    ASSERT_NE(teams, nullptr);
    EXPECT_EQ(teams->teamStatus.value().teamName, "Poppers");

    SwitchDevice("mate");
    WaitForMenu();
    LifeSystem& lives = *LifeSystem::Instance();
    // A reference, not a copy: it follows the mate's list as lives arrive and are used up.
    const auto& received = lives.GetLifeData().userLifeInfos;
    ASSERT_THAT(received, Contains(Field(&UserLifeInfo::userLifeRequestId, requestId)));

    // A list fetched beside the report of the life's use may be read before the server heard of it.
    lives.DecreaseLifeCount(1, CurrencyChangeSource::LevelFail);
    // One life was lost just before, which makes room for the received one: five less one plus one
    // gives the five expected at the end.
    ASSERT_TRUE(lives.ConsumeUserLifeInfo(received.at(0).userLifeId));
    // Started but not awaited, so that it is under way together with the report in the next line.
    // Its answer may still list the used life, and merging that answer must not add the life
    // again.
    const auto fetch = Services::UserLifeService().GetUserLife();
    EXPECT_TRUE(Await(lives.ConsumeUserLivesOnBackend()));
    Await(fetch);
    WaitSeconds(1);
    EXPECT_EQ(lives.ConsumableUserLifeCount(), 0) << "the used life came back";
    EXPECT_EQ(lives.GetLifeData().lifeCount, 5);
}

// The tablet starts with its own player and changes to the first device's account by linking the
// same Facebook login. The purchase afterwards shows that the store works for the new user without
// a restart.
TEST_F(ServerJourney, TheStoreStillSellsAfterASwitchOfAccount) {
    StartAtLevel(10);
    WinAndReturnToMenu();
    Restart();
    WaitForMenu();
    LinkFacebook();
    SwitchDevice("tablet", 6);
    WaitForMenu();
    LinkFacebook();

    DismissPopUps();
    // Read after the switch, since the account's gold replaces the tablet's. The bundle must add
    // its 2000 to that amount.
    const int gold = Gold();
    Tap("StoreTab");
    Tap("BundlesButton");
    Tap("Bundle1/Buy");
    Tap("StoreSheet/Buy");
    WaitFor("PurchaseSuccessPanel/TapToClaim");
    EXPECT_EQ(Gold(), gold + 2000);
}

// The tablet has five levels won, the account ten. Linking must replace the tablet's user and
// progress with the account's, so the menu shows "Level 11" and not the tablet's own level 6.
TEST_F(ServerJourney, LinkingTheSameSocialAccountBringsItsProgressToASecondDevice) {
    StartAtLevel(10);
    WinAndReturnToMenu();
    Restart();
    WaitForMenu();
    LinkFacebook();
    const std::string userId = Services::UserID();
    const int gold = Gold();

    SwitchDevice("tablet", 6);
    WaitForMenu();
    LinkFacebook();
    EXPECT_EQ(Services::UserID(), userId);
    EXPECT_TRUE(ShowsText("Level 11"));
    EXPECT_EQ(Gold(), gold);

    GameManager::Instance()->gameUIController->connectionMask->SetState(true);
    Services::Instance()->AppleLogin();
    WaitSeconds(1);
    EXPECT_TRUE(Services::UserLoginService().IsAppleLinked());
    // Taking one sign-in away must leave the other: the account stays reachable through Facebook.
    Services::Instance()->AppleLogout();
    WaitSeconds(1);
    EXPECT_FALSE(Services::UserLoginService().IsAppleLinked());
    EXPECT_TRUE(Services::UserLoginService().IsFacebookLinked());
}

class BrokenServer : public ServerJourney, public testing::WithParamInterface<backend::Outage> {};

// The outage begins once the menu is reached, so the sign-in is done and the failure strikes the
// win and the restart. Nine wins and this one make ten, which must survive on the device alone.
TEST_P(BrokenServer, CostsNoProgress) {
    StartAtLevel(10);
    WaitForMenu();
    Backend().SetOutage(backend::Service::Game, GetParam());
    WinAndReturnToMenu();
    const int gold = Gold();
    Restart();
    WaitForMenu();
    EXPECT_EQ(LevelsWon(), 10);
    EXPECT_EQ(Gold(), gold);

    Backend().SetOutage(backend::Service::Game, backend::Outage::None);
    WinAndReturnToMenu();
    // The account's level is the next one to play: 11 wins after the second victory give 12.
    EXPECT_EQ(Account().value().level, 12);
    EXPECT_EQ(Account().value().currencies[1], Gold());
}

// Each outage runs as a test of its own. GoogleTest allows only letters, digits and underscores in
// these names, so the index serves as the name, from 0 to 3.
INSTANTIATE_TEST_SUITE_P(Outages, BrokenServer,
                         testing::Values(backend::Outage::Down, backend::Outage::ServerError, backend::Outage::CutJson,
                                         backend::Outage::WrongTypes),
                         [](const auto& info) { return std::to_string(info.index); });

// Gold gathered during an outage can exceed what a single request may add, so it has to reach the
// server in several parts. The wipe at the end shows that the full sum is held there and not just
// on the device.
TEST_F(ServerJourney, GoldEarnedAndBoughtWhileTheServerFailsReachesItAndComesBackToAnEmptiedDevice) {
    // More than the server takes of a rise in one request, which is a million.
    constexpr int PACKS = 11;
    StartAtLevel(10);
    WaitForMenu();
    Backend().SetOutage(backend::Service::Game, backend::Outage::Down);
    WinAndReturnToMenu();
    for (int pack = 0; pack < PACKS; ++pack) {
        Tap("StoreTab");
        WaitSeconds(0.5f);
        // The button is tapped only where it can be, because the store may already show the gold
        // packs on a later round.
        if (CanTap("GoldButton")) {
            Tap("GoldButton");
        }
        BuyGoldPack("Gold6");
    }
    // Guards the test's own premise: with a smaller gap one request would be enough and the
    // splitting would go untested.
    ASSERT_GT(Gold() - Account().value().currencies[1], 1'000'000);

    Backend().SetOutage(backend::Service::Game, backend::Outage::None);
    Restart();
    WaitForMenu();
    WinAndReturnToMenu();
    const int gold = Gold();
    // Nine won at the start, then the win while the server failed and the one after.
    const int levelsWon = LevelsWon();
    EXPECT_EQ(levelsWon, 11);
    EXPECT_EQ(Account().value().currencies[1], gold);
    EXPECT_EQ(Account().value().scores["LastSubmittedLevel"], levelsWon);

    EmptyTheDeviceAndStartAgain();
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(LevelsWon(), levelsWon);
    EXPECT_TRUE(ShowsText("Level 12"));
}

// The number of wins is sent as a total, not as a step. After the outage the server still has 9
// while the player has 10; the next win sends 11 and thereby covers the one that was lost.
TEST_F(ServerJourney, AWinWhileTheServerFailsReachesItWithTheNextWinAndComesBackToAnEmptiedDevice) {
    StartAtLevel(10);
    WaitForMenu();
    Backend().SetOutage(backend::Service::Game, backend::Outage::Down);
    WinAndReturnToMenu();
    EXPECT_EQ(Account().value().scores["LastSubmittedLevel"], 9) << "nothing is sent again by itself";

    Backend().SetOutage(backend::Service::Game, backend::Outage::None);
    WinAndReturnToMenu();
    const int gold = Gold();
    EXPECT_EQ(LevelsWon(), 11);
    EXPECT_EQ(Account().value().scores["LastSubmittedLevel"], 11);
    EXPECT_EQ(Account().value().currencies[1], gold);

    EmptyTheDeviceAndStartAgain();
    EXPECT_EQ(LevelsWon(), 11);
    EXPECT_TRUE(ShowsText("Level 12"));
    EXPECT_EQ(Gold(), gold);
}

// Berlin goes to summer time at 01:00 UTC on this date. The jump from 00:30 to 01:30 UTC moves
// local time from 01:30 to 03:30, so a clock counted in local time would be an hour ahead of UTC.
TEST_F(ServerJourney, ASlowAnswerDoesNotSetTheClockAndADaylightSavingChangeDoesNotMoveIt) {
    Launch({.level = 10, .utcNow = DateTime::Utc(2026, 3, 29, 0, 30), .timeZone = "Europe/Berlin"});
    WaitForMenu();
    auto& time = Services::TimeService();
    JumpClock(TimeSpan::FromHours(1));
    EXPECT_NEAR((time.SystemTime() - Clock::UtcNow()).TotalSeconds(), 0, 1);

    // The clock jumps three seconds between question and answer, which makes the answer count as
    // slow. The first frame brings that answer and refuses it; the request is repeated, and the
    // second frame brings a quick one that is accepted.
    time.SetSynced(false);
    time.GetSystemTime();
    JumpClock(TimeSpan::FromSeconds(3));
    Step();
    EXPECT_FALSE(time.IsSynced());
    Step();
    EXPECT_TRUE(time.IsSynced());
}

// The game's time is the server's last answer plus the device's time since it came, counted either way.
TEST_F(ServerJourney, TheGameTimeMovesOnByTheDeviceClocksChangeEitherWay) {
    StartAtLevel(10);
    WaitForMenu();
    auto& time = Services::TimeService();
    const double jumps[] = {2, -2};
    for (const double hours : jumps) {
        SCOPED_TRACE(hours);
        // An answer is ignored while the clock is synchronised, so the flag must be cleared before
        // this round's time can be set.
        time.SetSynced(false);
        const DateTime answer = Clock::UtcNow();
        time.SetSystemTime(answer, Clock::Now());
        ASSERT_TRUE(time.IsSynced());
        WaitSeconds(20);
        JumpClock(TimeSpan::FromHours(hours));
        // The amount of the change counts, not its direction. Two hours forward give 20 + 7200 =
        // 7220 s; two hours back give 20 - 7200 = -7180, taken as 7180 s. The game's time thus
        // moves forward in both rounds.
        EXPECT_NEAR((time.SystemTime() - answer).TotalSeconds(), std::abs(20 + hours * 3600), 1);
    }
}

TEST_F(ServerJourney, TheServerClockTakesOnlyQuickAnswersAndIsSetOnlyWhileNotSynchronised) {
    StartAtLevel(10);
    WaitForMenu();
    auto& time = Services::TimeService();
    const DateTime later = Clock::UtcNow().AddHours(5);
    // The limit lies just below three seconds and applies to the size of the round trip. Negative
    // values stand for a device clock that was set back while the answer was on its way.
    const struct {
        double roundTripSeconds;
        bool accepted;
    } cases[] = {{2.9, true}, {3.0, false}, {-2.9, true}, {-3.0, false}};
    for (const auto& [roundTripSeconds, accepted] : cases) {
        SCOPED_TRACE(roundTripSeconds);
        time.SetSynced(false);
        // The second argument is the moment of asking, so moving it back by the round trip makes
        // the answer appear that old.
        time.SetSystemTime(later, Clock::Now().AddSeconds(-roundTripSeconds));
        EXPECT_EQ(time.IsSynced(), accepted);
        EXPECT_EQ(time.GetSyncMode(), accepted ? SyncMode::Success : SyncMode::Waiting) << "a slow answer asks again";
        // A refused answer has started a new request. It has to finish here, or its answer could
        // change the clock in the middle of the next case.
        WaitUntilTrue("the clock to settle", [&] { return time.GetSyncMode() != SyncMode::Waiting; });
    }

    WaitSeconds(1);
    // Measured rather than assumed, as it depends on which answer was accepted last. Taking over
    // the time three hours back would move the difference by thousands of seconds.
    const double ahead = (time.SystemTime() - Clock::UtcNow()).TotalSeconds();
    time.SetSystemTime(Clock::UtcNow().AddHours(-3), Clock::Now());
    EXPECT_NEAR((time.SystemTime() - Clock::UtcNow()).TotalSeconds(), ahead, 1) << "no jump while synchronised";

    // Verifying asks the server again only if the clock is synchronised and the last answer is no
    // longer recent. The three calls show it too early, then late but unsynchronised, and finally
    // with both conditions met.
    time.VerifyServerTime();
    EXPECT_EQ(time.GetSyncMode(), SyncMode::Success) << "the last answer is recent";
    WaitSeconds(11);
    time.SetSynced(false);
    time.VerifyServerTime();
    EXPECT_EQ(time.GetSyncMode(), SyncMode::Success) << "an unsynchronised clock is not verified";
    time.SetSynced(true);
    time.VerifyServerTime();
    EXPECT_EQ(time.GetSyncMode(), SyncMode::Waiting);
    WaitUntilTrue("the answer", [&] { return time.GetSyncMode() == SyncMode::Success; });

    // Coming back from a pause drops the synchronisation, and asking again depends on this sign-in
    // flag. Without it the mode must not go to Waiting, as no answer would follow; with it the
    // clock recovers by itself.
    QZPlayerPrefs::SetBool("ZubZorphAPILogin", false);
    Minimise(TimeSpan::FromSeconds(30));
    EXPECT_FALSE(time.IsSynced());
    EXPECT_EQ(time.GetSyncMode(), SyncMode::Success) << "nobody signed in asks for the time";
    QZPlayerPrefs::SetBool("ZubZorphAPILogin", true);
    Minimise(TimeSpan::FromSeconds(30));
    WaitUntilTrue("the clock to be synchronised again", [&] { return time.IsSynced(); });
}

// The state that is read is not simply the stored one: the number of wins and the team decide
// whether it still holds. The second half checks that only the change into Active is uploaded.
TEST_F(ServerJourney, TheTeamFeaturesStateFollowsTheLevelAndTheTeamAndEnteringActiveUploadsOnce) {
    StartAtLevel(10);
    WaitForMenu();
    auto& teams = Services::TeamService();
    using enum SystemState;
    // Below 20 wins without a team the feature is Passive whatever is stored. From 20 on it is at
    // least ReadyToInfo, and a stored ReadyForTutorial also falls back to that without a team.
    // Active stays, and having a team gives Active even at 5 wins.
    const struct {
        int levelsWon;
        bool hasTeam;
        SystemState stored;
        SystemState read;
    } cases[] = {
        {19, false, ReadyToInfo, Passive},
        {20, false, Passive, ReadyToInfo},
        {20, false, ReadyForTutorial, ReadyToInfo},
        {20, false, Active, Active},
        {5, true, Passive, Active},
    };
    for (const auto& [levelsWon, hasTeam, stored, read] : cases) {
        SCOPED_TRACE(fmt::format("{} won, stored {}", levelsWon, EnumName(stored)));
        QZPlayerPrefs::SetInt("LastSubmittedLevel", levelsWon);
        LocalData::SetCachedTeamDetailInfo(hasTeam ? std::optional(TeamDetailInfo{.teamId = 4}) : std::nullopt);
        teams.SetCurrentState(stored);
        EXPECT_EQ(teams.CurrentState(), read);
    }

    LocalData::SetCachedTeamDetailInfo(std::nullopt);
    // Leaves Active so that the next call really enters it. The pause then lets earlier uploads
    // end before they are counted.
    teams.SetCurrentState(ReadyToInfo);
    WaitSeconds(1);
    const int before = TimesInHistory("UpdateUserData:Success");
    teams.SetCurrentState(Active);
    // Repeats the state that is already set, which must not cause a second upload.
    teams.SetCurrentState(Active);
    WaitSeconds(2);
    EXPECT_EQ(TimesInHistory("UpdateUserData:Success"), before + 1);

    TaskOf<TeamDetailInfo> change;
    // The error must arrive through the task, so callers that handle failed tasks need no separate
    // handling around the call itself.
    EXPECT_NO_THROW(change = teams.ChangeReceiveMessage(false, false)) << "without a team the task fails";
    EXPECT_TRUE(change.IsDone());
    EXPECT_ANY_THROW(change.Result());
}

// One number in the account covers both modes: wins up to levelCount belong to the normal levels,
// and the rest to the ultimate mode. Keys that the copy does not carry must be cleared, so that
// nothing of the device's former player stays behind.
TEST_F(ServerJourney, AnAccountsCopyRestoresItsLevelSplitByTheModesAndClearsWhatItLacks) {
    StartAtLevel(30);
    WaitForMenu();
    auto& data = Services::UserDataService();
    const int normal = UserDataController::Instance()->levelCount;
    const auto level = [](const std::string& text) {
        return UserData{.dataType = UserDataType::Level, .userDataValue = text};
    };
    // With 200 wins beyond the normal levels the index becomes 200 in mode 2, and half the normal
    // levels give 0 in mode 1. A surplus of 9000 is capped at 8000. The unreadable "twelve"
    // changes nothing, so its row expects the values of the row before and depends on this order.
    const struct {
        std::string restored;
        int lastSubmitted, ultimate, mode;
    } cases[] = {
        {std::to_string(normal + 200), normal, 200, 2},
        {std::to_string(normal / 2), normal / 2, 0, 1},
        {std::to_string(normal + 9000), normal, 8000, 2},
        {"twelve", normal, 8000, 2},
    };
    for (const auto& [restored, lastSubmitted, ultimate, mode] : cases) {
        SCOPED_TRACE(restored);
        // Set anew in each round to show whether a readable level resets it to 0 and an unreadable
        // one leaves the 3 alone.
        QZPlayerPrefs::SetInt("BonusLevelIndex", 3);
        data.OverrideUserData({level(restored)}, false);
        EXPECT_EQ(std::tuple(QZPlayerPrefs::GetInt("LastSubmittedLevel"),
                             QZPlayerPrefs::GetInt("UltimateModeLevelIndex"), QZPlayerPrefs::GetInt("LevelIndexType")),
                  std::tuple(lastSubmitted, ultimate, mode));
        EXPECT_EQ(QZPlayerPrefs::GetInt("BonusLevelIndex"), restored == "twelve" ? 3 : 0);
    }

    for (const char* key : {"StoreData", "QuestSystemData", "MiniGameSystemData", "DailyBonusData"}) {
        QZPlayerPrefs::SetString(key, "{}");
    }
    QZPlayerPrefs::SetInt("FacebookFollowClicked", 1);
    QZPlayerPrefs::SetString("LastReceivedAppVersion", "3.3.0");
    data.OverrideUserData({{.dataType = UserDataType::PlayerPrefData, .userDataValue = ""}}, false);
    for (const char* key : {"StoreData", "QuestSystemData", "MiniGameSystemData", "DailyBonusData"}) {
        EXPECT_FALSE(QZPlayerPrefs::HasKey(key)) << key;
    }
    // GetInt and GetString give 0 and an empty text for what was cleared. The question about
    // notifications is the exception: it ends as asked, so the player does not get it again.
    EXPECT_EQ(std::tuple(QZPlayerPrefs::GetInt("notificationAuthAskedOnStartUp"),
                         QZPlayerPrefs::GetInt("FacebookFollowClicked"),
                         QZPlayerPrefs::GetString("LastReceivedAppVersion")),
              std::tuple(1, 0, std::string()));

    // The state in the copy does not stand on its own: the same record gives ReadyToInfo at 20
    // wins and Passive at 19. The wins must be set before the restore, which reads them.
    for (const auto& [levelsWon, state] : {std::pair{20, SystemState::ReadyToInfo}, {19, SystemState::Passive}}) {
        QZPlayerPrefs::SetInt("LastSubmittedLevel", levelsWon);
        data.OverrideUserData(
            {{.dataType = UserDataType::PlayerPrefData, .userDataValue = R"({"teamServiceState":0})"}}, true);
        EXPECT_EQ(QZPlayerPrefs::GetEnum<SystemState>("TeamServiceState"), state) << levelsWon;
    }
}

// The server holds whole seconds while the game counts fractions. If 59.9 were compared with the
// 59 held there, a difference would remain after each upload and the balance would be sent again
// and again.
TEST_F(ServerJourney, ASecondsBalanceIsSentCutToWholeSecondsAndNotAgainOnceTheServerHoldsIt) {
    StartAtLevel(10);
    WaitForMenu();
    auto& currencies = Services::UserCurrencyService();
    const auto reconcileWithBombSeconds = [&] {
        // Set again in each call, because the timer runs down between the two and a lower value
        // would be a real difference to send.
        InventorySystem::Instance()->GetInventoryItemData(InventoryItemType::Bomb).timer = 59.9f;
        currencies.TryToSyncData(40);
        currencies.UpdateUserCurrencies();
    };
    reconcileWithBombSeconds();
    WaitUntilTrue("the balances", [&] { return currencies.GetSyncMode() != SyncMode::Waiting; });
    ASSERT_EQ(currencies.GetSyncMode(), SyncMode::Success);
    const auto& known = Services::UserLoginService().loginResult->userCurrency;
    const auto bomb = std::ranges::find(known, CurrencyID::BombTimeBased, &UserCurrencyInfo::currencyId);
    ASSERT_NE(bomb, known.end());
    // Cut, not rounded: 59.9 becomes 59, so the server does not hold more time than the player
    // has.
    EXPECT_EQ(bomb->currencyAmount, 59);

    const int sent = TimesInHistory("AddUserCurrency");
    reconcileWithBombSeconds();
    // Read straight after the call: with something to send, the mode would be Waiting until the
    // answer came.
    EXPECT_EQ(currencies.GetSyncMode(), SyncMode::Success) << "nothing to send";
    EXPECT_EQ(currencies.UpdateScore(), 0);
    WaitSeconds(1);
    EXPECT_EQ(TimesInHistory("AddUserCurrency"), sent);
}

// Three starts tell the sources apart: the first downloads the pictures, the second has to replace
// a damaged file, and the third has no server and must find all ten on the device.
TEST_F(ServerJourney, AvatarsDownloadOnceAndAgainWhenTheirFileIsDamaged) {
    StartAtLevel(10);
    const auto loadAll = [this] {
        WaitForMenu();
        WaitUntilTrue(
            "the pictures",
            [] {
                bool hasAll = true;
                for (int id = 1; id <= 10; ++id) {
                    // The &= evaluates GetAvatar even after a picture was not there yet, so each
                    // pass asks for all ten. Stopping at the first gap would load them one after
                    // another.
                    hasAll &= bool(Services::AvatarService().GetAvatar(id, AvatarType::Team));
                }
                return hasAll;
            },
            1);
    };
    loadAll();
    Files::Write(Paths::Data() / "Avatars/3.txt", "{\"avatarImage\": \"AAAA\"}");
    Restart();
    loadAll();
    SetFailing("server", true);
    Restart();
    // Also proves that the damaged picture was written back after its second download, since it
    // cannot be fetched now.
    loadAll();
}

// A claim that fails is remembered in ClaimedAvatars until it gets through. The later claim
// succeeds and must neither replace nor clear that entry, so the list holds 201 alone.
TEST_F(ServerJourney, AnAvatarClaimedOfflineIsNotLostToALaterClaim) {
    StartAtLevel(10);
    WaitForMenu();
    // A claim made between frames goes out once the next frame has committed it, and is answered in the one after.
    SetFailing("server", true);
    Services::AvatarService().ClaimAvatar({{201, CurrencyChangeSource::Unknown, 0}});
    Step();
    Step();
    SetFailing("server", false);
    Services::AvatarService().ClaimAvatar({{202, CurrencyChangeSource::Unknown, 0}});
    Step();
    Step();
    EXPECT_EQ(QZPlayerPrefs::GetString("ClaimedAvatars"), "[201]");

    Restart();
    WaitForMenu();
    // The restart has sent the remembered claim, so the server now knows both. A superset is
    // enough, as the player may own other avatars.
    EXPECT_THAT(Await(Services::AvatarService().GetAvailableUserAvatars()).value(), testing::IsSupersetOf({201, 202}));
}

// The server is made to fail on purpose: a ranking that still succeeds must then come from what is
// kept. At 300 s it does, and one second later it is fetched, which fails.
TEST_F(ServerJourney, ARankingIsKeptForFiveMinutesAndAFailedOneIsFetchedAgain) {
    StartAtLevel(55);
    WaitForMenu();
    using ResultType = ZubZorphAPI::LeaderboardService::ResultType;
    auto& service = Services::LeaderboardService();
    const auto succeeds = [&](ResultType type) { return Await(service.GetLeaderboardItems(type))->Success(); };
    ASSERT_TRUE(succeeds(ResultType::LocalPlayers));
    EXPECT_NE(
        std::dynamic_pointer_cast<GetTopPlayersResult>(service.GetCachedLeaderboardResult(ResultType::LocalPlayers)),
        nullptr);
    EXPECT_EQ(service.GetCachedLeaderboardResult(ResultType::GlobalPlayers), nullptr) << "each kind is kept apart";

    SetFailing("server", true);
    JumpClock(TimeSpan::FromSeconds(300));
    EXPECT_TRUE(succeeds(ResultType::LocalPlayers)) << "served from what is kept";
    JumpClock(TimeSpan::FromSeconds(1));
    EXPECT_FALSE(succeeds(ResultType::LocalPlayers)) << "fetched again after 300 s";
    SetFailing("server", false);
    // No time has passed since the failure, so a failed answer held for the five minutes would
    // show here.
    EXPECT_TRUE(succeeds(ResultType::LocalPlayers)) << "a failed answer is fetched again at once";

    SetFailing("server", true);
    service.ResetCachedResults();
    EXPECT_FALSE(succeeds(ResultType::LocalPlayers)) << "nothing is kept after a reset";
    SetFailing("server", false);
}

// The player's place comes from the score on the device, level, and not from the older one in the
// server's status. Ranks 1 to 499 lie one above it and ranks 500 to 1000 one below, so the place
// is 500.
TEST_F(ServerJourney, AFullBoardTakesThePlayerAtTheFirstLowerScoreAndKeepsItsSize) {
    StartAtLevel(55);
    WaitForMenu();
    const int level = UserDataController::Instance()->shownLevelIndex + 1;
    const auto fullBoard = [level](std::optional<int> ownScore) {
        GetTopPlayersResult board;
        for (int rank = 1; rank <= 1000; ++rank) {
            LeaderboardUserItem& row = board.userLeaderBoard.emplace_back();
            row.sort = rank;
            row.userId = fmt::format("p{}", rank);
            row.userScore = rank < 500 ? level + 1 : level - 1;
        }
        if (ownScore) {
            LeaderboardUserItem& own = board.userStatus.emplace();
            own.sort = 4000;
            own.userId = Services::UserID();
            own.userScore = *ownScore;
        }
        return board;
    };

    GetTopPlayersResult behind = fullBoard(level - 5);
    ZubZorphAPI::LeaderboardService::CheckIfUserExistInLeaderboard(behind);
    ASSERT_EQ(behind.userLeaderBoard.size(), 1000u);
    // Index 499 is rank 500. The former holder p500 moves on to 501, and p1000 drops off the end,
    // which keeps the size at 1000 and leaves p999 last.
    EXPECT_EQ(std::tuple(behind.userLeaderBoard[499].userId, behind.userLeaderBoard[499].sort,
                         behind.userLeaderBoard[500].userId, behind.userLeaderBoard[500].sort),
              std::tuple(Services::UserID(), 500, std::string("p500"), 501));
    EXPECT_EQ(behind.userLeaderBoard.back().userId, "p999");

    // With each row above the player and no status from the server, there is no place on the board
    // and no known rank. The player is then added after the last row with rank 10000, and the
    // board grows to 1001.
    GetTopPlayersResult unknown = fullBoard(std::nullopt);
    for (LeaderboardUserItem& row : unknown.userLeaderBoard) {
        row.userScore = level + 1;
    }
    ZubZorphAPI::LeaderboardService::CheckIfUserExistInLeaderboard(unknown);
    ASSERT_EQ(unknown.userLeaderBoard.size(), 1001u);
    EXPECT_EQ(std::tuple(unknown.userLeaderBoard.back().userId, unknown.userLeaderBoard.back().sort),
              std::tuple(Services::UserID(), 10000));
}

// The made-up team exists only in the cached team data, so finding it in a ranking shows that the
// game adds the player's own team itself. Its country differs from the player's, which must keep
// it out of the local ranking.
TEST_F(ServerJourney, ATeamOfAnotherCountryIsRankedOnlyInTheWorldAndLeavesItWithItsOnlyMember) {
    StartAtLevel(55);
    WaitForMenu();
    using ResultType = ZubZorphAPI::LeaderboardService::ResultType;
    auto& service = Services::LeaderboardService();
    constexpr int TEAM = 987654;
    LocalData::SetCachedTeamDetailInfo(
        TeamDetailInfo{.teamId = TEAM, .teamName = "Far", .countryCode = "ZZ", .memberCount = 1, .teamScore = 1});
    const auto holdsTeam = [&](ResultType type) {
        const auto board = std::dynamic_pointer_cast<GetTopTeamsResult>(Await(service.GetLeaderboardItems(type)));
        return std::ranges::count(board->teamLeaderBoard, TEAM, &LeaderboardTeamItem::teamId) > 0;
    };
    EXPECT_TRUE(holdsTeam(ResultType::GlobalTeams));
    EXPECT_FALSE(holdsTeam(ResultType::LocalTeams));

    // Leaving takes the only member away. The team must go from the ranking already kept, which is
    // read from the cache below without a new fetch.
    Services::TeamService().ResetCachedData(true);
    const auto world =
        std::dynamic_pointer_cast<GetTopTeamsResult>(service.GetCachedLeaderboardResult(ResultType::GlobalTeams));
    EXPECT_EQ(std::ranges::count(world->teamLeaderBoard, TEAM, &LeaderboardTeamItem::teamId), 0);
    // Removing a row must close the gap: the ranks have to run on from 1 in the order of the rows.
    for (size_t position = 0; position < world->teamLeaderBoard.size(); ++position) {
        EXPECT_EQ(world->teamLeaderBoard[position].Rank(), static_cast<int>(position) + 1);
    }
}

// The player has score 10 and bonus 2. An equal row keeps its place ahead, so the climb ends
// behind "2"; it passes the row with bonus 1, and also the one with score 9, whose larger bonus of
// 5 does not count against a higher score.
TEST_F(ServerJourney, ThePlayersRowClimbsPastLowerScoresAndEqualOnesWithLessBonus) {
    StartAtLevel(10);
    WaitForMenu();
    UserDataController::Instance()->SetBonusLevelScore(2);
    GetTopPlayersResult board;
    for (const auto& [score, bonus] : {std::pair{20, 0}, {10, 2}, {10, 1}, {9, 5}}) {
        LeaderboardUserItem& row = board.userLeaderBoard.emplace_back();
        // The row is already in the list when its size is read, so the ranks start at 1.
        row.sort = static_cast<int>(board.userLeaderBoard.size());
        row.userId = std::to_string(row.sort);
        row.userScore = score;
        row.bonusScore = bonus;
    }
    ZubZorphAPI::LeaderboardService::CheckIfUserExistInLeaderboard(board);

    std::string order;
    for (const LeaderboardUserItem& row : board.userLeaderBoard) {
        order += fmt::format("{}={} ", row.sort, row.userId == Services::UserID() ? "me" : row.userId);
    }
    // Each entry is the rank followed by the user. The player takes rank 3, and the rows that were
    // third and fourth move to 4 and 5.
    EXPECT_EQ(order, "1=1 2=2 3=me 4=3 5=4 ");
}

} // namespace
