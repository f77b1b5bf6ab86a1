#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "game/economy/special/special_gifts.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/skill/gameplay_history.h"
#include "game/server/transport/models/user_data_models.h"
#include "game/server/transport/zub_zorph_services.h"
#include "support/economy_test.h"
#include "support/killed_save.h"

#include <gmock/gmock.h>

namespace {

using InGameEvents::InGameEventSystem;
using InGameEvents::ZudOriv;
using ZubZorphAPI::Models::UserDataType;

/// A save found damaged at a start, after which the server's copy of the progress comes back in its place.
class RestoredSave : public EconomyTest {
protected:
    std::optional<std::string> ServerCopy(UserDataType type) {
        const std::optional<backend::Account> account = Backend().FindAccount(ZubZorphServices::UserID());
        if (!account || !account->userData.contains(static_cast<int>(type))) {
            return std::nullopt;
        }
        return account->userData.at(static_cast<int>(type));
    }

    int ServerGold() {
        const std::optional<backend::Account> account = Backend().FindAccount(ZubZorphServices::UserID());
        return account && account->currencies.contains(1) ? account->currencies.at(1) : -1;
    }

    int ServerLevel() {
        const std::optional<backend::Account> account = Backend().FindAccount(ZubZorphServices::UserID());
        return account ? account->scores.at("LastSubmittedLevel") : -1;
    }

    /// Kills the game, damages its save as a bad disk leaves it, and takes the server's copy back at the next start.
    void DamageTheSaveAndTakeTheServersCopy() {
        const int levelsWon = UserDataController::Instance()->shownLevelIndex;
        KillAndRestart({}, [] { Files::Write(Paths::Data() / "preferences.sqlite", std::string(5000, '?')); });
        Tap("SaveNotice/Notice/Close");
        WaitUntilGone("SaveNotice/Notice");
        Tap("GDPRPanel/Accept");
        WaitForScene("Menu");
        WaitUntilTrue(
            "the progress to come back",
            [levelsWon] { return UserDataController::Instance()->shownLevelIndex == levelsWon; }, 10);
    }

    /// The first start of a day shows the menu's pop-ups only after a level; the day's gift is offered at the next,
    /// once the first has set the server's time.
    void StartAgainTheSameDay() {
        WaitForScene("Menu");
        WaitSeconds(3);
        Restart(TimeSpan::FromMinutes(5));
        WaitForScene("Menu");
        WaitSeconds(3);
    }

    /// The game found its save older than the server's copy, said so, and took the copy.
    void CloseTheNoticeOfASaveThatWentBack(int levelsWon) {
        WaitFor("SaveNotice/Notice");
        EXPECT_THAT(TextOf("SaveNotice/Notice/Message"), testing::HasSubstr("had lost your latest progress"));
        Tap("SaveNotice/Notice/Close");
        WaitUntilGone("SaveNotice/Notice");
        WaitForTheServersCopy(levelsWon);
    }

    void WaitForTheServersCopy(int levelsWon) {
        WaitUntilTrue(
            "the progress to come back",
            [levelsWon] {
                const Ref<UserDataController>& progress = UserDataController::Instance();
                return progress && progress->lastSubmittedLevel == levelsWon;
            },
            10);
        DismissPopUps();
        WaitSeconds(3);
    }

    void DoubleTap(const std::string& name) {
        const Ref<Node> button = WaitFor(name);
        const Vec2 place = button->Position();
        Tap(name);
        TapWorld(place);
    }
};

TEST_F(RestoredSave, TheDailyLifeGiftIsNotGivenAgainOnTheDayItWasTaken) {
    StartAtLevel(9);
    Restart(TimeSpan::FromDays(1));
    DoubleTap("DailyLifeGiftPanel/Claim");
    WaitUntilTrue("the unlimited lives", [] { return Lives().InfinityTimer() > 0; });
    WaitUntilTrue("the server to hold the unlimited lives", [this] {
        const auto lives = ServerCopy(UserDataType::LifeData);
        return lives && Json::TryRead<LifeData>(*lives) && Json::TryRead<LifeData>(*lives)->InfinityTimer() > 0;
    });
    WaitSeconds(2);

    DamageTheSaveAndTakeTheServersCopy();
    // Once the unlimited time is over, the same day.
    Restart(TimeSpan::FromHours(1));
    WaitForScene("Menu");
    WaitSeconds(3);
    EXPECT_FALSE(IsVisible("DailyLifeGiftPanel")) << "the day's gift was taken before the damage";
    EXPECT_LE(Lives().InfinityTimer(), 0);

    // The gift's day is what was restored, not a day that never ends: the next day offers it again.
    Restart(TimeSpan::FromDays(1));
    WaitForScene("Menu");
    EXPECT_TRUE(LifeSystem::Instance()->CheckDailyLifeGift());
    StartAgainTheSameDay();
    EXPECT_TRUE(IsVisible("DailyLifeGiftPanel"));
}

// The first week of daily life gifts counts from the player's first start, not from the start that took the
// server's copy back.
TEST_F(RestoredSave, TheFirstWeekOfDailyLifeGiftsIsNotGivenAgain) {
    StartAtLevel(9);
    WaitForScene("Menu");
    Restart(TimeSpan::FromDays(8));
    WaitForScene("Menu");
    ASSERT_FALSE(LifeSystem::Instance()->CheckDailyLifeGift()) << "the first week is over";
    WaitUntilTrue("the server to hold the preferences",
                  [this] { return ServerCopy(UserDataType::PlayerPrefData).has_value(); });
    WaitSeconds(2);

    DamageTheSaveAndTakeTheServersCopy();
    Restart(TimeSpan::FromDays(1));
    StartAgainTheSameDay();
    EXPECT_FALSE(IsVisible("DailyLifeGiftPanel"));
    EXPECT_FALSE(LifeSystem::Instance()->CheckDailyLifeGift());
}

// The first pass's bar hands out the stage that a win reached (the tenth level's keys reach 100 coins) as the menu
// comes back, after the win has sent the pass to the server. The server's copy must know it handed out, or every
// take of it hands the coins out again.
TEST_F(RestoredSave, TheFirstPassesGiftHandedOutAfterAWinIsNotHandedOutAgain) {
    const auto pass = [] { return InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>(); };
    StartAtLevel(10);
    DismissPopUps();
    const int stage = pass()->StageIndex();
    WinAndReturnToMenu();
    ASSERT_GT(pass()->StageIndex(), stage) << "the win reaches a stage";
    WaitSeconds(2);
    const int gold = Gold();

    for (int take = 0; take < 2; ++take) {
        DamageTheSaveAndTakeTheServersCopy();
        DismissPopUps();
        WaitSeconds(3);
        EXPECT_EQ(Gold(), gold) << take;
    }
}

// The server holds the player's gold; the device, damaged, starts a new player's purse, and what a level earns there
// while the server cannot be reached is added to the server's balance when it comes back, not written over by it.
// Against the same steps without the level, as the start may bring gifts of its own.
TEST_F(RestoredSave, GoldWonWhileTheServerWasAwayIsKeptOnTopOfTheServersBalance) {
    const auto serverGold = [this] { return ServerGold(); };
    struct Outcome {
        int won = 0;
        int gold = 0;
    };
    const auto comeBack = [&](bool winsALevel) {
        StartAtLevel(9);
        WinAndReturnToMenu();
        WinAndReturnToMenu();
        const int levelsWon = UserDataController::Instance()->shownLevelIndex;
        WaitUntilTrue("the server to hold the gold", [&] { return serverGold() == Gold(); });

        KillAndRestart({}, [this] {
            SetFailing("server", true);
            Files::Write(Paths::Data() / "preferences.sqlite", std::string(5000, '?'));
        });
        Tap("SaveNotice/Notice/Close");
        WaitUntilGone("SaveNotice/Notice");
        Tap("GDPRPanel/Accept");
        WaitUntilPlaying();
        Outcome outcome;
        if (winsALevel) {
            const int newPurse = Gold();
            WinLevel();
            WaitUntilTrue("the level's gold", [newPurse] { return Gold() > newPurse; });
            WaitSeconds(2);
            outcome.won = Gold() - newPurse;
        }

        SetFailing("server", false);
        Restart();
        WaitUntilTrue("the progress to come back", [levelsWon] {
            const auto progress = UserDataController::Instance();
            return progress && progress->shownLevelIndex == levelsWon;
        });
        WaitForScene("Menu");
        WaitSeconds(3);
        outcome.gold = Gold();
        WaitUntilTrue("the server to take the gold", [&] { return serverGold() == Gold(); });
        return outcome;
    };
    const Outcome idle = comeBack(false);
    const Outcome winning = comeBack(true);
    ASSERT_GT(winning.won, 0);
    EXPECT_EQ(winning.gold, idle.gold + winning.won);
}

// A save that went back to an older copy of itself, here a log cut back to its header, holds gold that the server's
// copy holds too, and the start that takes that copy must not add the two. The wins that the save lost come back from
// the copy, and so must the skill that they showed, or the next levels are tuned for a weaker player.
TEST_F(RestoredSave, ASaveThatWentBackHoldsTheServersGoldAndSkillNotBothCopiesAdded) {
    StartAtLevel(40);
    DismissPopUps();
    SetCount(Item::Gold, 50000);
    WinAndReturnToMenu();
    // A clean close copies the log into the file: all that the save keeps of the next run, once its log is cut.
    Restart();
    DismissPopUps();
    WaitUntilTrue("the server to hold the gold", [this] { return ServerGold() == Gold(); });
    WinAndReturnToMenu();
    const int ranking = QZPlayerPrefs::GetInt(PlayerprefKeys::rankingScore);
    WaitUntilTrue("the server to have the win", [this] { return ServerLevel() == 41; });
    WaitSeconds(2);
    ASSERT_EQ(ranking, 31) << "two wins at the first try";
    const int held = Gold();
    const int serversGold = ServerGold();
    ASSERT_GE(held, serversGold);

    const KilledSave killed;
    KillAndRestart({}, [&] {
        killed.PutBack();
        std::filesystem::resize_file(Paths::Data() / "preferences.sqlite-wal", LogOfFrames(0));
    });
    CloseTheNoticeOfASaveThatWentBack(41);
    EXPECT_EQ(Gold(), serversGold) << "held " << held << " before the kill";
    EXPECT_EQ(ServerGold(), Gold());
    EXPECT_EQ(QZPlayerPrefs::GetInt(PlayerprefKeys::rankingScore), ranking);
    const auto history = QZPlayerPrefs::GetRecord<std::vector<Gameplay::GameplayInfo>>(PlayerprefKeys::gameplayHistory);
    ASSERT_TRUE(history.has_value());
    EXPECT_TRUE(std::ranges::any_of(*history, [](const Gameplay::GameplayInfo& info) {
        return info.levelIndex == 41 && info.totalMoveCount > 0;
    })) << "the last win is in the history";
}

// Gold gained while the server was away, then sent, then spent to the coin and sent again: the server's balance is back
// at the one that the save knew before the gain, yet it has moved twice since. A save that goes back to its copy from
// before the gain was sent holds that gold, which the newest copy has spent.
TEST_F(RestoredSave, ASaveThatWentBackDoesNotKeepGoldThatTheServersBalanceMovedPastAndBackFrom) {
    StartAtLevel(40);
    DismissPopUps();
    WinAndReturnToMenu();
    // The next start sends the gold.
    Restart();
    DismissPopUps();
    WaitUntilTrue("the server to hold the gold", [this] { return ServerGold() == Gold(); });
    WaitSeconds(2);
    const int known = Gold();
    constexpr int GAINED = 1000;
    SetFailing("server", true);
    SetCount(Item::Gold, known + GAINED);
    WaitSeconds(2);
    // A clean close copies the log into the file: all that the save keeps of the next run, once its log is cut.
    Restart({}, [this] { SetFailing("server", false); });
    DismissPopUps();
    WaitUntilTrue("the server to hold the gain", [&] { return ServerGold() == known + GAINED; });
    ASSERT_TRUE(CurrencySystem::Instance()->TryToSpendGold(GAINED, CurrencyChangeSource::Debugger));
    WaitUntilTrue("the server to hold what is left", [&] { return ServerGold() == known; });
    WaitSeconds(2);

    const KilledSave killed;
    KillAndRestart({}, [&] {
        killed.PutBack();
        std::filesystem::resize_file(Paths::Data() / "preferences.sqlite-wal", LogOfFrames(0));
    });
    CloseTheNoticeOfASaveThatWentBack(40);
    EXPECT_EQ(Gold(), known) << GAINED << " gained and spent";
    EXPECT_EQ(ServerGold(), Gold());
}

// A win's few coins wait for the next upload of gold, while its level goes up at once. A save that goes back to the
// first of two such wins, as a disk that acknowledged a flush it never made leaves it, holds coins that the server
// never heard of: its balance is still the one that the save knew, at the same revision, so they are kept.
TEST_F(RestoredSave, ASaveThatWentBackKeepsTheGoldThatTheServerNeverHeardOf) {
    StartAtLevel(40);
    DismissPopUps();
    WinAndReturnToMenu();
    Restart();
    DismissPopUps();
    WaitUntilTrue("the server to hold the gold", [this] { return ServerGold() == Gold(); });
    WaitSeconds(2);
    const int known = Gold();
    // The win's own commit waits for the disk.
    std::optional<KilledSave> firstWin;
    Preferences::WatchCommits({}, [&](bool waited) {
        if (waited && !firstWin) {
            firstWin.emplace();
        }
    });
    WinAndReturnToMenu();
    Preferences::WatchCommits({}, {});
    const int won = Gold() - known;
    ASSERT_GT(won, 0);
    ASSERT_TRUE(firstWin.has_value());
    WinAndReturnToMenu();
    WaitUntilTrue("the server to have the second win", [this] { return ServerLevel() == 42; });
    WaitSeconds(2);
    ASSERT_EQ(ServerGold(), known) << "the wins' gold is not sent yet";

    KillAndRestart({}, [&] { firstWin->PutBack(); });
    CloseTheNoticeOfASaveThatWentBack(42);
    EXPECT_EQ(Gold(), known + won);
    EXPECT_EQ(ServerGold(), Gold());
}

// A second device that starts on an older copy of the save, as one put back from a backup, is told that the server's
// copy is newer and takes it; handed back and forth, each device holds what the newest copy held, and no coin more.
TEST_F(RestoredSave, DevicesThatHandAnOlderCopyOfTheSaveBackAndForthHoldTheNewestCopysGold) {
    StartAtLevel(20);
    WinAndReturnToMenu();
    const std::filesystem::path first = Paths::Data();
    const std::filesystem::path second = first / "tablet";
    Restart({}, [&] {
        std::filesystem::create_directory(second);
        for (const auto& entry : std::filesystem::directory_iterator(first)) {
            if (entry.path() != second) {
                std::filesystem::copy(entry, second / entry.path().filename(),
                                      std::filesystem::copy_options::recursive);
            }
        }
    });
    DismissPopUps();
    WinAndReturnToMenu();
    // The next start sends the gold.
    Restart();
    DismissPopUps();
    WaitUntilTrue("the server to hold the gold", [this] { return ServerGold() == Gold(); });
    const int held = Gold();

    // The notice of a save that went back is told once in a process, which these devices share here.
    SwitchDevice("tablet");
    CloseTheNoticeOfASaveThatWentBack(21);
    EXPECT_EQ(Gold(), held);
    EXPECT_EQ(ServerGold(), held);
    for (const char* device : {"", "tablet"}) {
        SCOPED_TRACE(*device ? device : "the first device");
        SwitchDevice(device);
        WaitForTheServersCopy(21);
        EXPECT_EQ(Gold(), held);
        EXPECT_EQ(ServerGold(), held);
    }
}

// A win that reaches a milestone owes its gift on the menu. When the save goes back to before the win, the server's
// copy brings the win, and the gift owed with it, back, while the notice of the loss is up: the notice, on top, takes
// the first tap, and only then is the gift claimed, by a tap of its own, in sight and once.
TEST_F(RestoredSave, TheNoticeOfASaveThatWentBackTakesTheFirstTapBeforeTheMilestoneGiftBelowIt) {
    constexpr char GIFT_TEXT[] = "You beat 25 levels and unlocked these rewards!";
    const auto collected = [] { return QZPlayerPrefs::GetString(PlayerprefKeys::collectedSpecialLevelIndexes); };
    StartAtLevel(24);
    WinAndReturnToMenu();
    Restart();
    DismissPopUps();
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    WaitUntilTrue("the milestone's gift", [this, GIFT_TEXT] { return ShowsText(GIFT_TEXT); });
    WaitUntilTrue("the server to have the win", [this] { return ServerLevel() == 25; });
    WaitSeconds(2);
    const Gifts::ConsumableItems gifts = SpecialLevelGifts::Instance()->GetGifts();
    const auto giftGold = std::ranges::find(gifts, Gifts::ConsumableItemType::Gold, &Gifts::ConsumableItem::giftType);
    ASSERT_NE(giftGold, gifts.end());

    const KilledSave killed;
    KillAndRestart({}, [&] {
        killed.PutBack();
        std::filesystem::resize_file(Paths::Data() / "preferences.sqlite-wal", LogOfFrames(0));
    });
    WaitFor("SaveNotice/Notice");
    WaitForScene("Menu");
    WaitUntilTrue("the progress to come back", [] { return UserDataController::Instance()->shownLevelIndex == 25; });
    // The menu's flow has come to the gift below the notice.
    WaitSeconds(8);
    ASSERT_TRUE(IsVisible("SaveNotice/Notice"));
    const std::string collectedBefore = collected();
    const int gold = Gold();
    Tap("SaveNotice/Notice/Footer/Ok");
    WaitUntilGone("SaveNotice/Notice");
    EXPECT_EQ(collected(), collectedBefore) << "the notice's tap claims nothing";
    EXPECT_EQ(Gold(), gold);
    WaitUntilTrue("the gift in sight", [this, GIFT_TEXT] { return ShowsText(GIFT_TEXT); });

    TapAt({20, 1000});
    WaitUntilTrue("the gift to be claimed", [this, GIFT_TEXT] { return !ShowsText(GIFT_TEXT); });
    WaitSeconds(3);
    EXPECT_EQ(Gold(), gold + (*giftGold)->Amount());
    EXPECT_THAT(collected(), testing::HasSubstr("25"));

    Restart();
    WaitForScene("Menu");
    WaitSeconds(10);
    EXPECT_FALSE(ShowsText(GIFT_TEXT)) << "claimed once";
    EXPECT_EQ(Gold(), gold + (*giftGold)->Amount());
}

} // namespace
