#include "driver/race_rules.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "game/daily/bonus/daily_bonus_system.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/events/duel_collection/collect_and_win/collect_and_win.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/stored_record.h"
#include "game/minigames/mini_games_data.h"
#include "game/server/services/avatar_service.h"
#include "game/server/transport/models/user_data_models.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/purchases/in_app_purchase_data.h"
#include "game/shop/store/store_data.h"
#include "support/damaged_log.h"
#include "support/damaged_value.h"
#include "support/journey.h"
#include "support/killed_save.h"
#include "support/program.h"
#include "support/read_only_folder.h"
#include "support/small_disk.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using ZubZorphAPI::Models::UserDataType;

namespace {

/// While it lives, no file of this process may grow past a few hundred bytes, as on a disk that is full.
class FullDisk {
public:
    FullDisk() {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &original);
        const rlimit tight = {ROOM, original.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &original); }

private:
    static constexpr rlim_t ROOM = 500;
    rlimit original{};
};

class SaveNotices : public Journey {
protected:
    static int LevelsWon() { return UserDataController::Instance()->shownLevelIndex; }

    /// Closes the notice of a lost save and gives consent again, upon which the server's copy of the progress restarts
    /// the game into it. The notice, once closed, stays closed for the rest of the run.
    void CloseTheNoticeAndTakeTheProgressBack(int levelsWon = 8) {
        Tap("SaveNotice/Notice/Close");
        WaitUntilGone("SaveNotice/Notice");
        Tap("GDPRPanel/Accept");
        WaitForScene("Menu");
        WaitUntilTrue("the progress to come back", [levelsWon] { return LevelsWon() == levelsWon; }, 10);
        WaitSeconds(2);
        ExpectNoNotice("after the restart");
    }

    /// A start after the damage was set aside and told of finds nothing more to tell.
    void ExpectNoNoticeAtTheNextStart() {
        KillAndRestart();
        WaitForScene("Menu");
        WaitSeconds(1);
        ExpectNoNotice("at the next start");
        EXPECT_EQ(LevelsWon(), 8);
    }

    void ExpectNoNotice(const char* when) {
        EXPECT_FALSE(IsVisible("SaveNotice/Notice")) << "shown " << when << ": " << TextOf("SaveNotice/Notice/Message");
    }
};

TEST_F(SaveNotices, AFullDiskIsShownUntilASaveSucceedsAndTheNextWinIsKept) {
    StartAtLevel(12);
    WinAndReturnToMenu();
    {
        const FullDisk full;
        Tap("MainMenu/PageView/Pages/HomePage/PlayArea/PlayButton");
        WaitFor("SaveNotice/Notice");
        EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                    AllOf(HasSubstr("Your progress can't be saved: "), HasSubstr(Paths::Data().string())));
        WaitSeconds(4);
        EXPECT_TRUE(IsVisible("SaveNotice/Notice"));
    }
    WaitUntilGone("SaveNotice/Notice");
    DismissPopUps();
    WinAndReturnToMenu();
    KillAndRestart();
    WaitForScene("Menu");
    EXPECT_EQ(LevelsWon(), 13);
}

// A disk full at a win is told, and stays told while it is full: the failed save keeps its log, whose room would let
// the next save pass on a disk as full as before and take the notice away. Once there is room, nothing of the win is
// lost.
TEST_F(SaveNotices, AFullDiskAtAWinIsToldUntilThePlayerClosesIt) {
    const std::filesystem::path folder = Paths::Data() / "small";
    const SmallDisk disk(folder, "16m");
    ASSERT_TRUE(disk.IsMounted());
    Launch({.dataFolder = folder, .level = 12});
    DismissPopUps();
    const int levelsWon = LevelsWon();
    EnterLevel();
    disk.Fill(0);
    WinLevel();
    WaitFor("SaveNotice/Notice");
    EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                AllOf(HasSubstr("Your progress can't be saved: "), HasSubstr("disk is full")));
    WaitSeconds(5);
    ASSERT_TRUE(IsVisible("SaveNotice/Notice")) << "it went while the disk stayed full";
    Tap("SaveNotice/Notice/Footer/Ok");
    WaitUntilGone("SaveNotice/Notice");
    Tap("SuccessPanel/Continue");
    DismissPopUps();
    EXPECT_THAT(Preferences::SaveFailure(), HasSubstr("disk is full"));
    std::filesystem::remove(folder / "filler");
    WaitUntilTrue("a save to pass", [] { return Preferences::SaveFailure().empty(); });
    KillAndRestart();
    WaitForScene("Menu");
    EXPECT_EQ(LevelsWon(), levelsWon + 1);
}

TEST_F(SaveNotices, AReadOnlyFolderIsShownAndTheWinAfterItIsKept) {
    StartAtLevel(12);
    WinAndReturnToMenu();
    {
        std::optional<ReadOnlyFolder> readOnly;
        Restart({}, [&] { readOnly.emplace(Paths::Data()); });
        WaitFor("SaveNotice/Notice");
        EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                    AllOf(HasSubstr("Your progress can't be saved: "), HasSubstr(Paths::Data().string())));
        Tap("SaveNotice/Notice/Footer/Ok");
        WaitUntilGone("SaveNotice/Notice");
        WaitForScene("Menu");
        DismissPopUps();
    }
    WinAndReturnToMenu();
    KillAndRestart();
    WaitForScene("Menu");
    EXPECT_EQ(LevelsWon(), 13);
}

TEST_F(SaveNotices, AStartOnAnImmutableFolderShowsTheProgressAndKeepsTheWinsOnceItIsWritable) {
    const std::filesystem::path test = Paths::Data();
    const std::filesystem::path folder = test / "player";
    Launch({.dataFolder = folder, .level = 12});
    WinAndReturnToMenu();
    Restart();
    DismissPopUps();
    const int levelsWon = LevelsWon();
    const std::string playButton = TextOf("PlayArea/PlayButton");
    ASSERT_EQ(playButton, "Level 13");
    // Another start closes the game and its server on the player's folder, which then cannot be changed at all.
    Launch({.dataFolder = test / "elsewhere"});
    std::optional<ReadOnlyFolder> readOnly(std::in_place, folder, ReadOnlyFolder::Everything);

    Launch({.dataFolder = folder});
    // The server, which cannot keep its copy either, may tell of that first.
    WaitUntilTrue("the notice that progress is not saved",
                  [this] { return ShowsText("Your progress can't be saved"); });
    EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                AllOf(HasSubstr("The game keeps trying"), HasSubstr(folder.string())));
    Tap("SaveNotice/Notice/Footer/Ok");
    WaitUntilGone("SaveNotice/Notice");
    DismissPopUps();
    EXPECT_EQ(LevelsWon(), levelsWon);
    EXPECT_EQ(TextOf("PlayArea/PlayButton"), playButton);

    readOnly.reset();
    WinAndReturnToMenu();
    WinAndReturnToMenu();
    KillAndRestart();
    WaitForScene("Menu");
    EXPECT_EQ(LevelsWon(), levelsWon + 2);
    // The server, which could not keep anything at the start, took them too.
    WaitUntilTrue("the server to have the wins", [this] {
        const std::optional<backend::Account> account = Backend().FindAccount(ZubZorphServices::UserID());
        return account && account->level == UserDataController::Instance()->lastSubmittedLevel + 1;
    });
}

TEST_F(SaveNotices, WhenSavingHasStoppedForTheRunTheNoticeSaysSo) {
    const std::filesystem::path test = Paths::Data();
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& folder)> make;
    };
    const Case cases[] = {
        // A file where the folder should be: the folder can neither be made nor opened.
        {"no folder", [](const std::filesystem::path& folder) { Files::Write(folder, "?"); }},
        // A folder where the saved game should be: it cannot be read, and must not be written over.
        {"no save",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directories(folder / "preferences.sqlite");
             Files::Write(folder / "preferences.sqlite/kept", "?");
         }},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.what);
        const std::filesystem::path folder = test / given.what;
        given.make(folder);
        Launch({.dataFolder = folder});
        WaitFor("SaveNotice/Notice");
        EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                    AllOf(HasSubstr("Your progress can't be saved: "),
                          HasSubstr("Nothing more is saved until the game is started again"),
                          testing::Not(HasSubstr("keeps trying"))));
        EXPECT_FALSE(Preferences::TriesAgain());
    }
}

// A power cut can leave a log that never reached the disk cut short at a frame: the save holds an earlier state than
// the server, which must neither be lowered nor given the older progress, and the player must hear of it.
TEST_F(SaveNotices, ASaveWhoseLogWasCutShortTakesTheServersProgressAndNeverLowersIt) {
    StartAtLevel(40);
    WinAndReturnToMenu();
    Restart();
    DismissPopUps();
    WinAndReturnToMenu();
    const auto serverAccount = [this] { return Backend().FindAccount(ZubZorphServices::UserID()); };
    WaitUntilTrue("the server to have the win", [&] { return serverAccount()->scores.at("LastSubmittedLevel") == 41; });
    ASSERT_EQ(UserDataController::Instance()->lastSubmittedLevel, 41);
    const KilledSave killed;
    constexpr int FRAMES_KEPT = 20;
    ASSERT_GT(killed.LogSize(), LogOfFrames(FRAMES_KEPT));

    KillAndRestart({}, [&] {
        killed.PutBack();
        std::filesystem::resize_file(Paths::Data() / "preferences.sqlite-wal", LogOfFrames(FRAMES_KEPT));
    });
    WaitFor("SaveNotice/Notice");
    EXPECT_THAT(TextOf("SaveNotice/Notice/Message"), HasSubstr("had lost your latest progress"));
    const auto progressIsBack = [] {
        const Ref<UserDataController>& progress = UserDataController::Instance();
        return progress && progress->lastSubmittedLevel == 41;
    };

    // The notice stays due until the player closes it, across kills before the server's copy is taken; the login that
    // finds the loss again after each does not tell of it a second time.
    for (int kill = 1; kill <= 2; ++kill) {
        KillAndRestart();
        WaitFor("SaveNotice/Notice");
        EXPECT_THAT(TextOf("SaveNotice/Notice/Message"), HasSubstr("had lost your latest progress")) << "kill " << kill;
        EXPECT_FALSE(progressIsBack()) << "kill " << kill;
    }
    // The loading goes on behind the notice and takes the server's copy; a kill after that, with the notice still up,
    // leaves it due too, and once closed it does not come back.
    WaitUntilTrue("the progress to come back", progressIsBack, 10);
    ASSERT_TRUE(IsVisible("SaveNotice/Notice"));
    KillAndRestart();
    WaitFor("SaveNotice/Notice");
    EXPECT_THAT(TextOf("SaveNotice/Notice/Message"), HasSubstr("had lost your latest progress"));
    Tap("SaveNotice/Notice/Close");
    WaitUntilGone("SaveNotice/Notice");
    WaitSeconds(2);
    ExpectNoNotice("once closed");
    DismissPopUps();
    EXPECT_EQ(serverAccount()->scores.at("LastSubmittedLevel"), 41);
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), serverAccount()->currencies.at(1));

    // The save follows the server's count, so that the next start has nothing to tell, and a win goes on from there.
    KillAndRestart();
    DismissPopUps();
    ExpectNoNotice("at the next start");
    WinAndReturnToMenu();
    WaitUntilTrue("the server to have the next win",
                  [&] { return serverAccount()->scores.at("LastSubmittedLevel") == 42; });
}

// A process that runs the game again and again, as the driver and the tests do, tells each run whose save went back:
// a loss told and closed in one run says nothing of the next.
TEST_F(SaveNotices, EachStartWhoseSaveWentBackIsToldOfInARunThatFollowsAnother) {
    StartAtLevel(40);
    WinAndReturnToMenu();
    Restart();
    DismissPopUps();
    const auto serverLevel = [this] {
        return Backend().FindAccount(ZubZorphServices::UserID())->scores.at("LastSubmittedLevel");
    };
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        const int won = UserDataController::Instance()->lastSubmittedLevel + 1;
        const KilledSave older;
        WinAndReturnToMenu();
        WaitUntilTrue("the server to have the win", [&] { return serverLevel() == won; });
        KillAndRestart({}, [&] { older.PutBack(); });
        WaitFor("SaveNotice/Notice");
        EXPECT_THAT(TextOf("SaveNotice/Notice/Message"), HasSubstr("had lost your latest progress"));
        WaitUntilTrue(
            "the progress to come back",
            [&] {
                const Ref<UserDataController>& progress = UserDataController::Instance();
                return progress && progress->lastSubmittedLevel == won;
            },
            10);
        Tap("SaveNotice/Notice/Close");
        WaitUntilGone("SaveNotice/Notice");
        DismissPopUps();
    }
}

// What the screen shows as won is on the disk: a power cut can take the commits after the last one that waited for the
// disk, and the save without them still holds the win.
TEST_F(SaveNotices, AWinThatTheScreenShowsSurvivesAPowerCut) {
    StartAtLevel(12);
    WinAndReturnToMenu();
    // Without the server, which would bring a lost win back.
    SetFailing("server", true);
    const std::filesystem::path file = Paths::Data() / "preferences.sqlite";
    std::string closed;
    Restart({}, [&] { closed = Files::Read(file); });
    // What the disk holds for certain: the file that the close left, or the save at the last commit that waited.
    std::optional<KilledSave> flushed;
    Preferences::WatchCommits({}, [&](bool waited) {
        if (waited) {
            flushed.emplace();
        }
    });
    DismissPopUps();
    EnterLevel();
    WinLevel();
    WaitFor("SuccessPanel/Continue");
    WaitSeconds(2);
    Preferences::WatchCommits({}, {});
    KillAndRestart({}, [&] {
        if (flushed) {
            flushed->PutBack();
        } else {
            Files::Write(file, closed);
            std::filesystem::remove(file.string() + "-wal");
        }
    });
    DismissPopUps();
    EXPECT_EQ(LevelsWon(), 13);
}

TEST_F(SaveNotices, AStartOnAReadOnlyFolderReadsWhatAKillLeftAndSavesAgainOnceItIsWritable) {
    StartAtLevel(7);
    WinAndReturnToMenu();
    const KilledSave killed;
    ASSERT_GT(killed.LogSize(), 0U);
    {
        std::optional<ReadOnlyFolder> readOnly;
        KillAndRestart({}, [&] {
            killed.PutBack();
            readOnly.emplace(Paths::Data());
        });
        WaitFor("SaveNotice/Notice");
        Tap("SaveNotice/Notice/Close");
        WaitUntilGone("SaveNotice/Notice");
        WaitForScene("Menu");
        DismissPopUps();
        EXPECT_EQ(LevelsWon(), 7);
    }
    WinAndReturnToMenu();
    WinAndReturnToMenu();
    KillAndRestart();
    WaitForScene("Menu");
    EXPECT_EQ(LevelsWon(), 9);
}

TEST_F(SaveNotices, ADamagedOrEmptySaveIsToldOfAndTheServerBringsTheProgressBack) {
    StartAtLevel(7);
    WinAndReturnToMenu();
    WinAndReturnToMenu();
    const std::filesystem::path file = Paths::Data() / "preferences.sqlite";
    int number = 0;
    for (const std::string& damaged : {std::string(5000, '?'), std::string()}) {
        KillAndRestart({}, [&] { Files::Write(file, damaged); });
        const std::string aside = fmt::format("preferences.sqlite.damaged-{}", ++number);
        EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                    AllOf(HasSubstr("Your saved game was damaged"), HasSubstr(aside)));
        CloseTheNoticeAndTakeTheProgressBack();
        ExpectNoNoticeAtTheNextStart();
        EXPECT_TRUE(Files::Read(Paths::Data() / aside) == damaged);
    }
}

// A value that does not read as what the game stores there is damage: read as a default, it would go to the server
// over the player's own.
TEST_F(SaveNotices, AValueThatDoesNotReadIsToldOfAndTheServerBringsTheProgressBack) {
    using DamagedValue::ReadAs;
    StartAtLevel(7);
    WinAndReturnToMenu();
    WinAndReturnToMenu();
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    const int levelsWon = UserDataController::Instance()->lastSubmittedLevel;
    const std::function<bool()> serverHoldsTheProgress = [&] {
        const std::optional<backend::Account> account = Backend().FindAccount(ZubZorphServices::UserID());
        return account && account->currencies.contains(1) && account->currencies.at(1) == gold &&
               account->scores.contains("LastSubmittedLevel") && account->scores.at("LastSubmittedLevel") == levelsWon;
    };
    WaitUntilTrue("the server to hold the progress", serverHoldsTheProgress);
    const auto serverPurchases = [this] {
        const std::optional<backend::Account> account = Backend().FindAccount(ZubZorphServices::UserID());
        if (!account) {
            return std::string();
        }
        const auto found =
            account->userData.find(static_cast<int>(ZubZorphAPI::Models::UserDataType::InAppPurchaseData));
        return found == account->userData.end() ? std::string() : found->second;
    };
    const std::string purchases = serverPurchases();
    ASSERT_THAT(purchases, HasSubstr("purchases"));
    const struct {
        const char* key;
        std::function<void(const std::filesystem::path& file, const char* key)> damage;
    } cases[] = {
        {"GoldCount", [](const auto& file, const char* key) { DamagedValue::ChangeTypeByte(file, key, ReadAs::Text); }},
        {"LastSubmittedLevel",
         [](const auto& file, const char* key) { DamagedValue::ChangeTypeByte(file, key, ReadAs::Bytes); }},
        {"GoldCount", [](const auto& file, const char* key) { DamagedValue::Put(file, key, std::string("9000x")); }},
        {"LastSubmittedLevel",
         [](const auto& file, const char* key) { DamagedValue::Put(file, key, std::string("39x")); }},
        {"GoldCount", [](const auto& file, const char* key) { DamagedValue::Put(file, key, std::string("abc")); }},
        {"GoldCount", [](const auto& file, const char* key) { DamagedValue::Put(file, key, -5000); }},
        {"GoldCount",
         [](const auto& file, const char* key) { DamagedValue::Put(file, key, std::int64_t{100'000'000'000'000}); }},
        {"LastSubmittedLevel", [](const auto& file, const char* key) { DamagedValue::Put(file, key, 100'000); }},
        {"LastSubmittedLevel", [](const auto& file, const char* key) { DamagedValue::Put(file, key, -7); }},
        // Records that go to the server as they are stored: cut short, or of another shape.
        {"InAppPurchaseData",
         [](const auto& file, const char* key) { DamagedValue::Put(file, key, std::string(R"({"purchases":[)")); }},
        {"StoreData", [](const auto& file, const char* key) { DamagedValue::Put(file, key, std::string("5")); }},
        {"InGameEventDatas",
         [](const auto& file, const char* key) { DamagedValue::Put(file, key, std::string(R"({"lastSyncTime":)")); }},
        {"InventoryData", [](const auto& file, const char* key) { DamagedValue::Put(file, key, std::string("5")); }},
        {"LifeData",
         [](const auto& file, const char* key) { DamagedValue::Put(file, key, std::string(R"({"lifeCount":)")); }},
        {"WinStreakData", [](const auto& file, const char* key) { DamagedValue::Put(file, key, std::string("{}")); }},
    };
    const std::filesystem::path file = Paths::Data() / "preferences.sqlite";
    int number = 0;
    for (const auto& [key, damage] : cases) {
        const std::string aside = fmt::format("preferences.sqlite.damaged-{}", ++number);
        SCOPED_TRACE(aside);
        std::string damaged;
        KillAndRestart({}, [&] {
            damage(file, key);
            damaged = Files::Read(file);
        });
        WaitFor("SaveNotice/Notice");
        EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                    AllOf(HasSubstr("Your saved game was damaged"), HasSubstr(aside)));
        CloseTheNoticeAndTakeTheProgressBack();
        EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold);
        EXPECT_TRUE(serverHoldsTheProgress());
        EXPECT_EQ(serverPurchases(), purchases);
        EXPECT_TRUE(Files::Read(Paths::Data() / aside) == damaged);
    }
}

/// The same for a record that does not read: the week and the month would start afresh, and go to the server so.
TEST_F(SaveNotices, ADailyBonusThatDoesNotReadIsToldOfAndTheServerBringsItBack) {
    Launch({.level = 20, .dailyBonus = true});
    Tap("DailyBonusPanel/Claim");
    WaitUntilGone("DailyBonusPanel");
    const auto firstDay = [] { return DailyBonusSystem::Instance()->Stages().front().state; };
    ASSERT_EQ(firstDay(), DailyBonus::State::Collected);
    const std::string claimed = DailyBonusSystem::Instance()->GetSerializedData();
    WaitUntilTrue("the server to hold the claim", [&] {
        const std::optional<backend::Account> account = Backend().FindAccount(ZubZorphServices::UserID());
        return account && account->userData.contains(11) && account->userData.at(11) == claimed;
    });
    KillAndRestart({}, [] {
        DamagedValue::Put(Paths::Data() / "preferences.sqlite", "DailyBonusData",
                          std::string(R"({"weeklyProgressData": 7})"));
    });
    EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                AllOf(HasSubstr("Your saved game was damaged"), HasSubstr("preferences.sqlite.damaged-1")));
    Tap("SaveNotice/Notice/Close");
    WaitUntilGone("SaveNotice/Notice");
    Tap("GDPRPanel/Accept");
    WaitForScene("Menu");
    WaitUntilTrue("the claim to come back", [&] { return firstDay() == DailyBonus::State::Collected; }, 10);
    WaitSeconds(2);
    EXPECT_FALSE(IsVisible("DailyBonusPanel")) << "the day was claimed";
}

/// The lives and the boosters are records that go to the server as well: read as fresh ones, they would go there over
/// the player's own.
TEST_F(SaveNotices, ALivesOrBoostersRecordThatDoesNotReadIsToldOf) {
    StartAtLevel(7);
    WinAndReturnToMenu();
    WinAndReturnToMenu();
    LoseAndGoHome();
    InventorySystem::Instance()->SetInventoryItemCount(InventoryItemType::Bomb, 4,
                                                       Gifts::ConsumableItemAmountType::CountBased);
    const struct {
        const char* key;
        std::string text;
    } cases[] = {
        {"LifeData", R"({"lifeCount":x5,"classicTimer":0.0})"},
        {"LifeData", R"({"lifeCount":"five"})"},
        {"InventoryData", R"({"lastLoginDate":"03/11/2026 12:00:37","inventoryItemDatas":[{"itemType":0,"count":3)"},
    };
    const std::filesystem::path file = Paths::Data() / "preferences.sqlite";
    int number = 0;
    for (const auto& [key, text] : cases) {
        const std::string aside = fmt::format("preferences.sqlite.damaged-{}", ++number);
        SCOPED_TRACE(aside);
        KillAndRestart({}, [&] { DamagedValue::Put(file, key, text); });
        WaitFor("SaveNotice/Notice");
        EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                    AllOf(HasSubstr("Your saved game was damaged"), HasSubstr(aside)));
        CloseTheNoticeAndTakeTheProgressBack();
    }
}

TEST_F(SaveNotices, AnEmptiedSaveBesideItsLogIsToldOfAndSetAsideWithItAndTheServerBringsTheProgressBack) {
    StartAtLevel(7);
    WinAndReturnToMenu();
    WinAndReturnToMenu();
    const KilledSave killed;
    ASSERT_GT(killed.LogSize(), 0U);
    const std::filesystem::path file = Paths::Data() / "preferences.sqlite";
    KillAndRestart({}, [&] {
        killed.PutBack();
        std::filesystem::resize_file(file, 0);
    });
    WaitFor("SaveNotice/Notice");
    EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                AllOf(HasSubstr("Your saved game was damaged"), HasSubstr("preferences.sqlite.damaged-1")));
    EXPECT_TRUE(Files::Read(Paths::Data() / "preferences.sqlite.damaged-1").empty());
    EXPECT_TRUE(Files::Read(Paths::Data() / "preferences.sqlite.damaged-1-wal") == killed.Log());
    CloseTheNoticeAndTakeTheProgressBack();
    ExpectNoNoticeAtTheNextStart();
}

// A profile at level 40 wins a level and closes, wins one more and is killed with SIGKILL once the win is stored: the
// last win is then only in the save's log of commits, and on the server. A bad disk that overwrote a frame in the
// middle of that log, or a hand that removed the save beside it, has lost the save: it is set aside and told, and the
// server's copy brings the win back, which the server keeps.
TEST_F(SaveNotices, ASaveWhoseLogLostCommitsOrWhoseFileIsGoneIsToldOfAndTheServerKeepsTheWin) {
    const std::filesystem::path test = Paths::Data();
    const std::filesystem::path killed = test / "killed";
    const std::filesystem::path script = test / "script.txt";
    Files::Write(script, "dismiss\nenter-level\nwin\ntap SuccessPanel/Continue\ndismiss\nrestart\n"
                         "dismiss\nenter-level\nwin\ntap SuccessPanel/Continue\ndismiss\nwait 3\n"
                         "pref LastSubmittedLevel\nwait 3600\n");
    std::string stored;
    {
        KilledProgram game({ProgramOfTheBuild("zubzorph-drive").string(), "--data-dir", killed.string(), "--level",
                            "40", "--off", "all", "script", script.string()});
        stored = game.WaitForLine("LastSubmittedLevel: ", std::chrono::seconds(600));
        ASSERT_FALSE(stored.empty()) << game.Output();
    }
    ASSERT_GE(DamagedLog(killed / "preferences.sqlite-wal").FramesOfThisRun(), 20U);

    const struct {
        const char* what;
        std::function<void(const std::filesystem::path& folder)> damage;
    } cases[] = {
        {"as the kill left it", [](const std::filesystem::path&) {}},
        {"200 bytes of its tenth frame overwritten",
         [](const std::filesystem::path& folder) {
             DamagedLog(folder / "preferences.sqlite-wal").Overwrite(10, 1000, 200);
         }},
        {"the save removed beside its log",
         [](const std::filesystem::path& folder) { std::filesystem::remove(folder / "preferences.sqlite"); }},
    };
    int levelsWon = 0;
    int lastSubmittedLevel = 0;
    int serverLevel = 0;
    const auto serverLevelNow = [this] { return Backend().FindAccount(ZubZorphServices::UserID())->level; };
    int number = 0;
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        const std::filesystem::path folder = test / std::to_string(++number);
        std::filesystem::copy(killed, folder, std::filesystem::copy_options::recursive);
        damage(folder);
        const std::string damagedLog = Files::Read(folder / "preferences.sqlite-wal");
        // The killed run left no clock behind: the player comes back later.
        Launch({.dataFolder = folder, .utcNow = FIRST_MORNING + TimeSpan::FromHours(2)});
        if (levelsWon == 0) {
            // The kill lost nothing that was stored, and the server holds it too.
            WaitForScene("Menu");
            DismissPopUps();
            ExpectNoNotice("after a kill");
            ASSERT_EQ(fmt::format("LastSubmittedLevel: {}", UserDataController::Instance()->lastSubmittedLevel),
                      stored);
            levelsWon = LevelsWon();
            lastSubmittedLevel = UserDataController::Instance()->lastSubmittedLevel;
            serverLevel = serverLevelNow();
            continue;
        }
        WaitFor("SaveNotice/Notice");
        EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                    AllOf(HasSubstr("Your saved game was damaged"), HasSubstr("preferences.sqlite.damaged-1")));
        EXPECT_TRUE(Files::Read(folder / "preferences.sqlite.damaged-1-wal") == damagedLog);
        CloseTheNoticeAndTakeTheProgressBack(levelsWon);
        EXPECT_EQ(UserDataController::Instance()->lastSubmittedLevel, lastSubmittedLevel);
        EXPECT_EQ(serverLevelNow(), serverLevel);
    }
}

// A new player whose first save a full disk or a kill cut short has lost nothing, and is not told of damage.
TEST_F(SaveNotices, ANewPlayersFirstSaveCutShortIsNoDamage) {
    std::optional<FullDisk> full;
    Launch({.prepare = [&] { full.emplace(); }});
    WaitFor("SaveNotice/Notice");
    EXPECT_THAT(TextOf("SaveNotice/Notice/Message"), HasSubstr("Your progress can't be saved: "));
    KillAndRestart({}, [&] { full.reset(); });
    WaitFor("GDPRPanel/Accept");
    WaitSeconds(1);
    ExpectNoNotice("to the new player");
    EXPECT_FALSE(std::filesystem::exists(Paths::Data() / "preferences.sqlite.damaged-1"));
}

TEST_F(SaveNotices, ADamagedSaveThatCannotBeSetAsideIsToldOfOnceInTheRun) {
    StartAtLevel(7);
    WinAndReturnToMenu();
    WinAndReturnToMenu();
    const std::filesystem::path file = Paths::Data() / "preferences.sqlite";
    const std::string damaged(5000, '?');
    std::optional<ReadOnlyFolder> readOnly;
    KillAndRestart({}, [&] {
        Files::Write(file, damaged);
        readOnly.emplace(Paths::Data());
    });
    WaitFor("SaveNotice/Notice");
    EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                AllOf(HasSubstr("Your progress can't be saved: "),
                      HasSubstr("Nothing more is saved until the game is started again")));
    CloseTheNoticeAndTakeTheProgressBack();
    readOnly.reset();
    EXPECT_TRUE(Files::Read(file) == damaged);
}

TEST_F(SaveNotices, ADamagedServerFileIsToldOfAndTheProgressOnTheDeviceStays) {
    const std::string damaged(5000, '?');
    Launch({.level = 12, .prepare = [&] { Files::Write(Paths::Data() / "backend.sqlite", damaged); }});
    WaitFor("SaveNotice/Notice");
    EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                AllOf(HasSubstr("The server's data was damaged"), HasSubstr("backend.sqlite.damaged-1")));
    Tap("SaveNotice/Notice/Close");
    WaitUntilGone("SaveNotice/Notice");
    WaitForScene("Menu");
    EXPECT_EQ(LevelsWon(), 11);
    EXPECT_TRUE(Files::Read(Paths::Data() / "backend.sqlite.damaged-1") == damaged);
}

// SQLite reads such a file without fault, but the server cannot keep its tables in it, and nothing the player can do
// to the folder changes that: it is told as a file that is not the server's, and set aside as damage is.
TEST_F(SaveNotices, AServerFileOfAnotherShapeIsToldOfAsNotTheServersAndSetAside) {
    Launch({.level = 12, .prepare = [] {
                SQLite::Database made((Paths::Data() / "backend.sqlite").string(),
                                      SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                made.exec("CREATE TABLE players (id TEXT PRIMARY KEY)");
            }});
    WaitFor("SaveNotice/Notice");
    EXPECT_EQ(TextOf("SaveNotice/Notice/Title"), "Server data lost");
    EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                AllOf(HasSubstr("its file is not one the server wrote"), HasSubstr("backend.sqlite.damaged-1"),
                      Not(HasSubstr("can be written again"))));
    Tap("SaveNotice/Notice/Close");
    WaitUntilGone("SaveNotice/Notice");
    WaitForScene("Menu");
    EXPECT_EQ(LevelsWon(), 11);
    EXPECT_TRUE(std::filesystem::exists(Paths::Data() / "backend.sqlite.damaged-1"));
}

TEST_F(SaveNotices, AServerFileEmptiedOrRemovedBesideItsLogIsToldOfAndTheProgressGoesUpAgain) {
    const std::filesystem::path folder = Paths::Data() / "player";
    const std::filesystem::path file = folder / "backend.sqlite";
    const std::filesystem::path log = file.string() + "-wal";
    const auto serverHasTheWins = [this] {
        const std::optional<backend::Account> account = Backend().FindAccount(ZubZorphServices::UserID());
        return account && account->level == LevelsWon() + 1;
    };
    Launch({.dataFolder = folder, .level = 7});
    WinAndReturnToMenu();
    WinAndReturnToMenu();
    WaitUntilTrue("the server to have the wins", serverHasTheWins);
    int number = 0;
    for (const bool isRemoved : {false, true}) {
        SCOPED_TRACE(isRemoved ? "removed" : "emptied");
        // As a kill of the game, and of the server inside it, leaves it.
        const std::string killedLog = Files::Read(log);
        ASSERT_FALSE(killedLog.empty());
        Launch({.dataFolder = folder, .prepare = [&] {
                    Files::Write(log, killedLog);
                    if (isRemoved) {
                        std::filesystem::remove(file);
                    } else {
                        std::filesystem::resize_file(file, 0);
                    }
                }});
        WaitFor("SaveNotice/Notice");
        const std::string aside = fmt::format("backend.sqlite.damaged-{}", ++number);
        EXPECT_EQ(TextOf("SaveNotice/Notice/Title"), "Server data lost");
        EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                    AllOf(HasSubstr("The server's data was damaged"), HasSubstr(aside)));
        EXPECT_TRUE(Files::Read(folder / aside).empty());
        EXPECT_TRUE(Files::Read(folder / (aside + "-wal")) == killedLog);
        Tap("SaveNotice/Notice/Close");
        WaitUntilGone("SaveNotice/Notice");
        WaitForScene("Menu");
        EXPECT_EQ(LevelsWon(), 8);
        WaitUntilTrue("the progress on the device to go up again", serverHasTheWins);
    }
}

// The records that the save keeps as text are held to the same rule as its numbers: one that no longer reads is damage
// of the save, told of and set aside whole, and never read as a new record that would go up over the server's copy.
class DamagedRecords : public SaveNotices {
protected:
    static int Purchases() { return InAppPurchaseController::PurchaseCount(); }

    std::optional<std::string> ServerCopy(UserDataType type) {
        const std::optional<backend::Account> account = Backend().FindAccount(ZubZorphServices::UserID());
        if (!account || !account->userData.contains(static_cast<int>(type))) {
            return std::nullopt;
        }
        return account->userData.at(static_cast<int>(type));
    }

    /// The ways a disk or a hand damages a stored text, each of which leaves the file as SQLite's checks pass it.
    static std::string Damaged(const std::string& text, int how) {
        switch (how) {
        case 0:
            return text.substr(0, text.size() / 2);
        case 1:
            return "?" + text.substr(1);
        default:
            return "[" + text + "]";
        }
    }

    /// Damages the record under `key` in a save that no game has open, and checks at the next start that the player is
    /// told, that the damaged save is kept aside, and that the server's copy of `type` (where it keeps one) is what it
    /// was. Leaves the game with the notice closed and the server's copy taken back.
    void ExpectTheDamageTold(const std::string& key, std::optional<UserDataType> type,
                             const std::function<void(const std::filesystem::path&)>& damage) {
        const std::optional<std::string> serverCopy = type ? ServerCopy(*type) : std::nullopt;
        const int levelsWon = LevelsWon();
        const std::string aside = fmt::format("preferences.sqlite.damaged-{}", ++setAside);
        SCOPED_TRACE(key + " set aside as " + aside);
        const std::filesystem::path file = Paths::Data() / "preferences.sqlite";
        std::string damaged;
        KillAndRestart({}, [&] {
            damage(file);
            damaged = Files::Read(file);
        });
        WaitFor("SaveNotice/Notice");
        EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                    AllOf(HasSubstr("Your saved game was damaged"), HasSubstr(aside)));
        EXPECT_TRUE(Files::Read(Paths::Data() / aside) == damaged);
        CloseTheNoticeAndTakeTheProgressBack(levelsWon);
        if (type) {
            EXPECT_EQ(ServerCopy(*type), serverCopy) << "the server's copy was written over";
        }
    }

    int setAside = 0;
};

TEST_F(DamagedRecords, AnUnreadablePurchaseHistoryIsToldOfAndTheServerBringsItBack) {
    StartAtLevel(7);
    WinAndReturnToMenu();
    WinAndReturnToMenu();
    Tap("StoreTab");
    WaitSeconds(0.5f);
    BuyTheSmallestGoldPack();
    Tap("StoreTab");
    WaitSeconds(0.5f);
    BuyTheSmallestGoldPack();
    ASSERT_EQ(Purchases(), 2);
    const auto serverHoldsBoth = [this] {
        const auto copy = ServerCopy(UserDataType::InAppPurchaseData);
        return copy && Json::TryRead<InAppPurchaseData>(*copy) &&
               Json::TryRead<InAppPurchaseData>(*copy)->purchases.size() == 2;
    };
    WaitUntilTrue("the server to hold both purchases", serverHoldsBoth);
    const std::string history = Preferences::GetString(PlayerprefKeys::inAppPurchaseData);
    const std::string wrongField =
        Strings::Replace(history, "\"priceCoefficient\":", "\"priceCoefficient\":\"x\",\"_\":");
    ASSERT_NE(wrongField, history);
    const std::vector<std::function<void(const std::filesystem::path&)>> damages = {
        [&](const auto& file) { DamagedValue::Put(file, PlayerprefKeys::inAppPurchaseData, Damaged(history, 0)); },
        [&](const auto& file) { DamagedValue::Put(file, PlayerprefKeys::inAppPurchaseData, Damaged(history, 1)); },
        [&](const auto& file) { DamagedValue::Put(file, PlayerprefKeys::inAppPurchaseData, wrongField); },
        [&](const auto& file) { DamagedValue::Put(file, PlayerprefKeys::inAppPurchaseData, 2); },
    };
    for (const auto& damage : damages) {
        ExpectTheDamageTold(PlayerprefKeys::inAppPurchaseData, UserDataType::InAppPurchaseData, damage);
        EXPECT_EQ(Purchases(), 2);
        EXPECT_TRUE(serverHoldsBoth());
    }
}

// The records that a profile past the quests' level holds, and the mini-games' and the store's, which it is given.
TEST_F(DamagedRecords, EveryRecordKeptAsTextIsToldOfWhenItNoLongerReads) {
    Launch({.level = 45, .prepare = [] {
                QZPlayerPrefs::SetRecord(PlayerprefKeys::miniGameSystemData, MiniGames::MiniGamesData());
                QZPlayerPrefs::SetRecord(PlayerprefKeys::storeData, ::StoreData());
            }});
    WinAndReturnToMenu();
    WinAndReturnToMenu();
    const struct {
        const char* key;
        std::optional<UserDataType> type;
    } records[] = {
        {PlayerprefKeys::questSystemData, UserDataType::QuestSystemData},
        {PlayerprefKeys::miniGameSystemData, UserDataType::MiniGameSystemData},
        {PlayerprefKeys::storeData, UserDataType::StoreData},
        {PlayerprefKeys::winStreakData, UserDataType::WinStreakData},
        {PlayerprefKeys::inGameEventDatas, UserDataType::InGameEventData},
        {PlayerprefKeys::guides, UserDataType::Guides},
        {PlayerprefKeys::collectedSpecialLevelIndexes, UserDataType::PlayerPrefData},
        {PlayerprefKeys::eventTrackingProperties, UserDataType::PlayerPrefData},
        {PlayerprefKeys::starterPackDatas, std::nullopt},
    };
    int how = 0;
    for (const auto& [key, type] : records) {
        const std::string text = Preferences::GetString(key);
        ASSERT_FALSE(text.empty()) << "the save holds no record under " << key;
        ExpectTheDamageTold(key, type, [&](const std::filesystem::path& file) {
            DamagedValue::Put(file, key, Damaged(text, how++ % 3));
        });
    }
}

// An avatar won while the server cannot be reached is kept only on the device until the server takes the claim: its
// damage is told, with where the damaged text is kept, as the server holds nothing to bring it back.
TEST_F(DamagedRecords, AnAvatarClaimedWhileTheServerIsAwayIsToldOfWhenItsRecordNoLongerReads) {
    StartAtLevel(10);
    WinAndReturnToMenu();
    SetFailing("server", true);
    ZubZorphServices::AvatarService().ClaimAvatar({{201, CurrencyChangeSource::Unknown, 0}});
    Step();
    const std::string claims = Preferences::GetString(PlayerprefKeys::claimedAvatars);
    ASSERT_EQ(claims, "[201]");
    ExpectTheDamageTold(PlayerprefKeys::claimedAvatars, std::nullopt, [&](const std::filesystem::path& file) {
        SetFailing("server", false);
        DamagedValue::Put(file, PlayerprefKeys::claimedAvatars, Damaged(claims, 0));
    });
}

// An event's own record inside the events' records is held to their rule: one that its event no longer reads is damage
// of the save, and the server's copy brings the event's progress back. What the event reads today still reads: no
// record, "null", and one of an older version, with members it no longer has and without those it added since.
TEST_F(DamagedRecords, AnEventsOwnRecordThatNoLongerReadsIsToldOfAndTheServerBringsItsProgressBack) {
    using InGameEvents::CollectAndWin;
    using InGameEvents::InGameEventSystem;
    using InGameEvents::InGameEventType;
    Launch({.level = 21, .prepare = [] { RunEventAlone(InGameEventType::CollectAndWin, 16); }});
    DismissPopUps();
    const auto event = [] { return InGameEventSystem::Instance()->GetInGameEvent<CollectAndWin>(); };
    ASSERT_EQ(event()->eventState, InGameEvents::InGameEventState::Active);
    InGameEvents::InGameEventData progressed = event()->GetEventData();
    Value inner = Json::Parse(progressed.eventSpecificData);
    inner.Set("currentStage", 2);
    inner.Set("eventScore", 30);
    progressed.eventSpecificData = Json::Print(inner);
    event()->Initialize(progressed);
    InGameEventSystem::Instance()->SaveEventDatas();
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    WaitUntilTrue("the server to hold the event's progress", [this] {
        const auto copy = ServerCopy(UserDataType::InGameEventData);
        return copy && copy->find(R"(\"eventScore\":30)") != std::string::npos;
    });
    const std::string stored = Preferences::GetString(PlayerprefKeys::inGameEventDatas);
    const auto withInner = [&](const std::string& text) {
        auto records = Json::Read<InGameEvents::InGameEventDatas>(stored);
        for (InGameEvents::InGameEventData& record : records.eventDatas) {
            if (record.eventType == InGameEventType::CollectAndWin) {
                record.eventSpecificData = text;
            }
        }
        return Json::Write(records, InGameEventSystem::JSON_MODE);
    };
    ASSERT_NE(withInner("?"), stored) << "the stored records hold no collect-and-win record";

    const std::string wrongMember =
        Strings::Replace(progressed.eventSpecificData, "\"eventScore\":30", "\"eventScore\":\"x\"");
    ASSERT_NE(wrongMember, progressed.eventSpecificData);
    for (const std::string& damaged :
         {Damaged(progressed.eventSpecificData, 0), Damaged(progressed.eventSpecificData, 1),
          Damaged(progressed.eventSpecificData, 2), wrongMember}) {
        ExpectTheDamageTold(PlayerprefKeys::inGameEventDatas, UserDataType::InGameEventData,
                            [&](const std::filesystem::path& file) {
                                DamagedValue::Put(file, PlayerprefKeys::inGameEventDatas, withInner(damaged));
                            });
        WaitUntilTrue("the event's progress to come back", [&] { return event() && event()->eventScore == 30; });
    }

    const std::string older = R"({"ID":"Hearts","currentStage":2,"eventScore":30,"retiredMember":[1,2]})";
    for (const std::string& reads : {std::string(), std::string("null"), older}) {
        SCOPED_TRACE(reads);
        KillAndRestart({}, [&] {
            DamagedValue::Put(Paths::Data() / "preferences.sqlite", PlayerprefKeys::inGameEventDatas, withInner(reads));
        });
        WaitForScene("Menu");
        WaitSeconds(1);
        ExpectNoNotice("for a record that its event reads");
    }
}

// What the game keeps beside the save (its device's id, caches, the stand-ins' files) is read at each start. A pipe in
// the place of one would hold the start for good, and a link to a device that never ends would fill the memory.
TEST_F(SaveNotices, APipeOrADeviceInThePlaceOfAFileBesideTheSaveNeitherHoldsTheStartNorCostsTheProgress) {
    StartAtLevel(12);
    WinAndReturnToMenu();
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    const std::string player = ZubZorphServices::UserID();
    const struct {
        const char* kind;
        std::function<void(const std::filesystem::path&)> make;
    } kinds[] = {
        {"a named pipe", [](const std::filesystem::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"a link to a device",
         [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); }},
    };
    for (const auto& [kind, make] : kinds) {
        for (const char* name :
             {"device-id", "remote_config.json", "cache/bundles/daily_bonus_meadow", "Services/unconfirmed_orders.json",
              "Services/game-analytics.log", "notification_permission.txt"}) {
            SCOPED_TRACE(fmt::format("{} as {}", name, kind));
            KillAndRestart({}, [&] {
                const std::filesystem::path file = Paths::Data() / name;
                std::filesystem::create_directories(file.parent_path());
                std::filesystem::remove(file);
                make(file);
            });
            WaitForScene("Menu");
            DismissPopUps();
            EXPECT_EQ(LevelsWon(), 12);
            EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold);
            EXPECT_EQ(ZubZorphServices::UserID(), player);
            ExpectNoNotice("for a cache or a stand-in's file");
            std::filesystem::remove(Paths::Data() / name);
        }
    }
}

} // namespace
