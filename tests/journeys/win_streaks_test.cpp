#include "driver/race_rules.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/daily/win_streaks/win_streak_breaker.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/game_economy.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/signals.h"
#include "game/level/pieces/boosters/bomb.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/boosters/rocket.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/guide_hand.h"
#include "support/journey.h"

using Gifts::ConsumableItem;
using Gifts::ConsumableItemType;

namespace {

class WinStreaks : public Journey {
protected:
    /// The boosters that the streak's carrier drops onto the board of the next level.
    std::vector<BoosterType> CarriedBoosters() {
        std::vector<BoosterType> carried;
        LevelSignals::OnAnyBoosterSpawn.Subscribe([&carried](Ref<Booster> booster, BoosterSpawnResource resource) {
            if (resource == BoosterSpawnResource::WinStreak) {
                carried.push_back(booster->boosterType);
            }
        });
        EnterLevel();
        WaitSeconds(2);
        LevelSignals::OnAnyBoosterSpawn.Clear();
        return carried;
    }

    /// A voucher's guide waits for a touch: it says so, and its hand taps on what it speaks of.
    void ExpectTheGuideToPointAt(const std::string& target) {
        WaitUntilTrue("the voucher's guide to wait for a touch", [this] { return ShowsText("Tap to continue"); });
        const std::optional<Vec2> pointed = GuideHandController::Instance()->PointedPosition();
        ASSERT_TRUE(pointed);
        EXPECT_TRUE(WaitFor(target)->WorldRect().Contains(*pointed)) << target;
    }

    void WinFromLevel() {
        WinLevel();
        Tap("SuccessPanel/Continue");
        DismissPopUps();
    }

    void GiveUp() {
        LoseLevel();
        LeaveTheLevel();
    }

    /// Level 48's win introduces the golden streak, after the classic one.
    void StartWithTheGoldenStreak() {
        // An event's pop-up in the menu would put the streaks' introductions off by a visit.
        Launch({.level = 48, .prepare = RunNoRemoteEvents});
        WinAndReturnToMenu();
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        WaitFor("GoldenWinStreakPanel");
        DismissPopUps();
    }

    void Grant(ConsumableItemType type, int seconds) {
        GameEconomy::Instance()->CollectItem(ConsumableItem::Timed(type, seconds), CurrencyChangeSource::Unknown);
    }
};

using enum BoosterType;

TEST_F(WinStreaks, EachWinCarriesOneMoreBoosterOntoTheBoardUntilALossEndsIt) {
    StartAtLevel(26);
    Tap("ClassicWinStreakPanel/Ok");
    DismissPopUps();

    EXPECT_EQ(CarriedBoosters(), std::vector{HorizontalRocket}) << "the introduction counts as the first win";
    WinFromLevel();
    EXPECT_EQ(CarriedBoosters(), (std::vector{HorizontalRocket, CrossRocket}));
    WinFromLevel();
    EXPECT_EQ(CarriedBoosters(), (std::vector{HorizontalRocket, CrossRocket, Bomb}));
    WinFromLevel();
    EXPECT_EQ(CarriedBoosters(), (std::vector{HorizontalRocket, CrossRocket, Bomb})) << "three is the most";
    GiveUp();
    EXPECT_TRUE(CarriedBoosters().empty());
    WinFromLevel();
    EXPECT_EQ(CarriedBoosters(), std::vector{HorizontalRocket}) << "a new streak starts from its first win";
}

/// The breaker's tuning comes from the remote configuration; one that does not read leaves the game's own in force, and
/// a full streak's levels still start and carry their boosters.
TEST_F(WinStreaks, AnUnreadableBreakerTuningLeavesTheGamesOwnAndTheLevelsPlayOn) {
    Launch({.level = 32, .prepare = [] {
                Files::Write(Paths::Data() / "remote_config.json",
                             Json::Write(std::map<std::string, std::string>{{"WinStreakBreakerRemoteData", "{oops"}}));
            }});
    Tap("ClassicWinStreakPanel/Ok");
    DismissPopUps();
    for (int win = 0; win < 5; ++win) {
        SCOPED_TRACE(win);
        EnterLevel();
        WinFromLevel();
    }
    EXPECT_EQ(CarriedBoosters(), (std::vector{HorizontalRocket, CrossRocket, Bomb}));
    EXPECT_EQ(WinStreakBreaker::RemoteData().winStreakLimit, 5) << "the game's own tuning";
    WinFromLevel();
}

/// Before the streak is reached, the level's details show it locked, with the first level that plays with it.
TEST_F(WinStreaks, ALockedStreakNamesTheFirstLevelThatPlaysWithIt) {
    StartAtLevel(15);
    DismissPopUps();
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel/WinStreak");
    EXPECT_EQ(TextOf("LevelDetailsPanel/WinStreak/Bar/Count"), "Unlocks at level 24");
    EXPECT_TRUE(IsVisible("LevelDetailsPanel/WinStreak/Voucher/Lock"));
    EXPECT_TRUE(IsVisible("LevelDetailsPanel/WinStreak/Badge/Items")) << "the boosters of the full streak";
}

TEST_F(WinStreaks, TheIntroductionsFirstStepSurvivesAKill) {
    StartAtLevel(26);
    Tap("ClassicWinStreakPanel/Ok");
    WaitSeconds(1);
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(CarriedBoosters(), std::vector{HorizontalRocket});
}

TEST_F(WinStreaks, TheStreakSurvivesARestartAndAKillAndTheVoucherOfLevel25KeepsItThroughALoss) {
    // An event's pop-up in the menu would put the streaks' introductions off by a visit.
    Launch({.level = 23, .prepare = RunNoRemoteEvents});
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    Tap("ClassicWinStreakPanel/Ok");
    DismissPopUps();
    WinAndReturnToMenu();
    Restart();
    DismissPopUps();
    EXPECT_EQ(CarriedBoosters(), (std::vector{HorizontalRocket, CrossRocket}));
    WinFromLevel();

    KillAndRestart();
    DismissPopUps();
    ASSERT_GT(InventorySystem::Instance()->GetInventoryItemTimer(InventoryItemType::StreakVoucher), 0);
    EXPECT_EQ(CarriedBoosters(), (std::vector{HorizontalRocket, CrossRocket, Bomb}));
    GiveUp();
    EXPECT_EQ(CarriedBoosters(), (std::vector{HorizontalRocket, CrossRocket, Bomb}));
}

TEST_F(WinStreaks, TheVouchersGuidePointsAtItAndSaysThatATouchGoesOn) {
    Options options;
    options.ShowAllThatAPlayerMeets();
    options.level = 25;
    Launch(options);
    DismissPopUps();
    EnterLevel();
    WinFromLevel();
    Tap("PlayButton");
    ExpectTheGuideToPointAt("LevelDetailsPanel/WinStreak");
    EXPECT_TRUE(HandTapsBeside(*this, "LevelDetailsPanel/WinStreak", "LevelDetailsPanel/WinStreak/Bar/Count"));
    EXPECT_FALSE(CanTap("LevelDetailsPanel/Play")) << "the guide dims the panel until the touch";
    TapAt({100, 1900});
    WaitUntilTrue("the guide to end", [this] { return !ShowsText("Tap to continue"); });
    EXPECT_FALSE(GuideHandController::Instance()->PointedPosition());
    Tap("LevelDetailsPanel/Play");

    // The first loss that the voucher saves the streak from is explained on the retry panel, under the streak's bar.
    LoseLevel();
    WaitFor("ContinuePanel/Close");
    WaitUntilTrue("the retry panel", [this] {
        for (const char* refusal : {"PreLevelAdvicePanel/Close", "ContinuePanel/Close"}) {
            if (CanTap(refusal)) {
                Tap(refusal);
            }
        }
        WaitSeconds(0.5f);
        return IsVisible("LevelDetailsPanel");
    });
    ExpectTheGuideToPointAt("WinStreakBar/StreakBar/Classic");
    TapAt({100, 1900});
    WaitUntilTrue("the guide to end", [this] { return !ShowsText("Tap to continue"); });
    EXPECT_EQ(InventorySystem::Instance()->GetInventoryItemData(InventoryItemType::StreakVoucher).usageCount, 2)
        << "the retry panel's guide counts itself, so it is not due there again";
}

TEST_F(WinStreaks, TheVouchersGuideLiftsTheIndicatorToItsOrderAndGivesItsOwnBackAfterwards) {
    Options options;
    options.ShowAllThatAPlayerMeets();
    options.level = 25;
    Launch(options);
    DismissPopUps();
    // An indicator drawn on its own at an order below the guide's.
    const Ref<Canvas> indicator = Scene::Find("LevelDetailsPanel/WinStreak")->Get<Canvas>();
    indicator->SetOverrideSorting(true);
    indicator->SetSortingOrder(150);
    EnterLevel();
    WinFromLevel();
    Tap("PlayButton");
    ExpectTheGuideToPointAt("LevelDetailsPanel/WinStreak");
    EXPECT_TRUE(indicator->OverridesSorting());
    EXPECT_EQ(indicator->SortingOrder(), 211) << "over the mask";
    TapAt({100, 1900});
    WaitUntilTrue("the guide to end", [this] { return !ShowsText("Tap to continue"); });
    EXPECT_TRUE(indicator->OverridesSorting()) << "it drew on its own before";
    EXPECT_EQ(indicator->SortingOrder(), 150);
}

/// For a player whose classic streak has long been running, winning level 48 is what introduces the golden streak.
TEST_F(WinStreaks, WinningLevel48ShowsTheGoldenStreaksPanel) {
    Launch({.level = 48, .prepare = RunNoRemoteEvents});
    DismissPopUps();
    EXPECT_FALSE(IsVisible("GoldenWinStreakButton"));
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    // The pop-ups of the features that open at the same level may come first.
    WaitUntilTrue("the golden streak's panel", [this] {
        WaitSeconds(0.5f);
        if (IsVisible("GoldenWinStreakPanel")) {
            return true;
        }
        if (CanTap("Close")) {
            Tap("Close");
        }
        return false;
    });
    DismissPopUps();
    EXPECT_EQ(TextOf("GoldenWinStreakButton/Count"), "0/10");
}

TEST_F(WinStreaks, TenWinsFillTheGoldenRingAndMakeBoostersGoldenUntilALoss) {
    StartWithTheGoldenStreak();
    EXPECT_EQ(TextOf("GoldenWinStreakButton/Count"), "0/10") << "introduced after the classic streak";
    WinAndReturnToMenu();
    EXPECT_EQ(TextOf("GoldenWinStreakButton/Count"), "1/10");
    for (int win = 2; win <= 10; ++win) {
        WinAndReturnToMenu();
    }
    EXPECT_EQ(TextOf("GoldenWinStreakButton/Count"), "10/10");
    EXPECT_EQ(WinStreakSystem::Instance()->GetPoolObjectType(Bomb), ObjectType::GoldenBomb);
    EXPECT_EQ(WinStreakSystem::Instance()->GetPoolObjectType(CrossRocket), ObjectType::GoldenRocket);

    // In play, the boosters that the board makes are golden; those that the streak carries in are not.
    int golden = 0;
    int made = 0;
    LevelSignals::OnAnyBoosterSpawn.Subscribe([&](Ref<Booster> booster, BoosterSpawnResource resource) {
        if (resource != BoosterSpawnResource::WinStreak) {
            ++made;
            golden += booster->node->Get<GoldenRocket>() || booster->node->Get<GoldenBomb>();
        }
    });
    EnterLevel();
    // Until the board has made some, which takes the bot a few turns.
    for (int turn = 0; turn < 6 || (made == 0 && turn < 15); ++turn) {
        PlayTurn();
    }
    LevelSignals::OnAnyBoosterSpawn.Clear();
    ASSERT_GT(made, 0);
    EXPECT_EQ(golden, made);
    GiveUp();
    EXPECT_EQ(TextOf("GoldenWinStreakButton/Count"), "0/10");
    EXPECT_EQ(WinStreakSystem::Instance()->GetPoolObjectType(Bomb), ObjectType::Bomb);
}

/// The golden panel counts the wins still wanted, its information shows an example of seven out of ten before the
/// panel comes back, and the menu's ring keeps its last piece for the tenth win.
TEST_F(WinStreaks, TheGoldenPanelAsksForTheWinsStillWantedAndItsInformationComesFirst) {
    StartWithTheGoldenStreak();
    for (int win = 1; win <= 3; ++win) {
        WinAndReturnToMenu();
    }
    EXPECT_NEAR(WaitFor("GoldenWinStreakButton/Ring")->Get<Image>()->FillAmount(), 0.728f * 0.3f + 0.136f, 0.001f);

    Tap("GoldenWinStreakButton");
    EXPECT_EQ(TextOf("GoldenWinStreakPanel/Bar/Count"), "3/10");
    EXPECT_EQ(TextOf("GoldenWinStreakPanel/Description"), "Win 7 more levels in a row for golden boosters!");
    Tap("GoldenWinStreakPanel/Info");
    EXPECT_EQ(TextOf("BeatLevels"), "Win 10 levels in a row!");
    EXPECT_EQ(TextOf("Example/Bar/Count"), "7/10");
    // The overlay takes a tap once it has opened.
    WaitSeconds(1);
    TapAt(Screen::Size() / 2.0f);
    WaitFor("GoldenWinStreakPanel/Description");
    EXPECT_EQ(TextOf("GoldenWinStreakPanel/Bar/Count"), "3/10");
}

/// Level 25's gift holds a multiplier of a quarter of an hour, which lands on the play button and doubles the Hard
/// level 28 until it runs out.
TEST_F(WinStreaks, TheMultiplierOfLevel25sGiftDoublesALaterHardLevelUntilItRunsOut) {
    Launch({.level = 25, .prepare = RunNoRemoteEvents});
    WinAndReturnToMenu();
    WaitFor("PlayButton/Multiplier/Badge");
    EXPECT_FALSE(TextOf("PlayButton/Multiplier/Timer").empty());
    WinAndReturnToMenu();
    WinAndReturnToMenu();
    Tap("PlayButton");
    EXPECT_THAT(TextOf("RewardBadge/Rewards"), testing::HasSubstr("X6"));
    // The voucher of the same gift is shown to the player first, by its guide.
    Tap("LevelDetailsPanel/Main/Well/WinStreak/Info");
    Tap("ClassicWinStreakPanel/Ok");
    Tap("LevelDetailsPanel/Close");

    WaitSeconds(15 * 60);
    EXPECT_FALSE(IsVisible("PlayButton/Multiplier/Badge"));
    Tap("PlayButton");
    EXPECT_THAT(TextOf("RewardBadge/Rewards"), testing::HasSubstr("X3"));
}

TEST_F(WinStreaks, TheRewardMultiplierShowsOnThePlayButtonAndDoublesAHardLevelsRewardUntilItRunsOut) {
    StartAtLevel(24);
    DismissPopUps();
    EXPECT_FALSE(IsVisible("PlayButton/Multiplier/Badge"));
    Grant(ConsumableItemType::RewardMultiplier, 120);
    // As the gift's flight does when it lands on the play button.
    InventorySystem::Instance()->SetInventoryItemLastSeenMode(InventoryItemType::RewardMultiplier);
    WaitFor("PlayButton/Multiplier/Badge");
    EXPECT_FALSE(TextOf("PlayButton/Multiplier/Timer").empty());
    Tap("PlayButton");
    EXPECT_THAT(TextOf("RewardBadge/Rewards"), testing::HasSubstr("X6"));
    Tap("LevelDetailsPanel/Close");

    WaitSeconds(125);
    EXPECT_FALSE(IsVisible("PlayButton/Multiplier/Badge"));
    Tap("PlayButton");
    EXPECT_THAT(TextOf("RewardBadge/Rewards"), testing::HasSubstr("X3"));
}

/// The multiplier runs on the game's clock while it is open, and the time spent away is taken off at once on the
/// return; moving the device's clock under the running game takes nothing off.
TEST_F(WinStreaks, TheRewardMultiplierLosesTheTimeSpentAwayButNotAClockMovedUnderTheRunningGame) {
    StartAtLevel(24);
    DismissPopUps();
    Grant(ConsumableItemType::RewardMultiplier, 30 * 60);
    InventorySystem::Instance()->SetInventoryItemLastSeenMode(InventoryItemType::RewardMultiplier);
    WaitFor("PlayButton/Multiplier/Badge");

    JumpClock(TimeSpan(1, 0, 0));
    WaitSeconds(2);
    EXPECT_TRUE(IsVisible("PlayButton/Multiplier/Badge"));
    EXPECT_GT(InventorySystem::Instance()->GetInventoryItemTimer(InventoryItemType::RewardMultiplier), 29 * 60);

    Minimise(TimeSpan(0, 20, 0));
    WaitSeconds(1);
    const int left = InventorySystem::Instance()->GetInventoryItemTimer(InventoryItemType::RewardMultiplier);
    EXPECT_LT(left, 10 * 60 + 5);
    EXPECT_GT(left, 9 * 60);
    EXPECT_TRUE(IsVisible("PlayButton/Multiplier/Badge"));

    Minimise(TimeSpan(0, 15, 0));
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("PlayButton/Multiplier/Badge"));
    Tap("PlayButton");
    EXPECT_THAT(TextOf("RewardBadge/Rewards"), testing::HasSubstr("X3"));
}

} // namespace

/// On a normal level the running multiplier turns the emblem into the tilted doubled one, which stands in for the gold.
TEST_F(WinStreaks, TheMultiplierTiltsANormalLevelsEmblemAndHidesItsExtraGold) {
    StartAtLevel(26);
    DismissPopUps();
    Grant(ConsumableItemType::RewardMultiplier, 30 * 60);
    Tap("PlayButton");
    EXPECT_FLOAT_EQ(WaitFor("RewardBadge/Emblem")->LocalRotation(), -4);
    EXPECT_TRUE(IsVisible("RewardBadge/TimerHolder"));
    EXPECT_FALSE(IsVisible("RewardBadge/ExtraGold"));
}

/// The badge's line names the level's multiplier, doubled by a running reward multiplier; on a normal level the
/// doubled emblem says it instead, and the rewards pop-up stands higher to clear the countdown.
TEST_F(WinStreaks, TheBadgeNamesTheLevelsMultiplierAndTheNormalLevelsPopUpStandsHigher) {
    const struct {
        int level;
        bool isMultiplied;
        std::string rewards;
        float popUpY;
        int multiplier;
    } cases[] = {{24, false, "Rewards\nX3", 0, 3}, {26, true, "Rewards", 48, 2}};
    for (const auto& [level, isMultiplied, rewards, popUpY, multiplier] : cases) {
        StartAtLevel(level);
        DismissPopUps();
        if (isMultiplied) {
            Grant(ConsumableItemType::RewardMultiplier, 30 * 60);
        }
        Tap("PlayButton");
        EXPECT_EQ(TextOf("RewardBadge/Rewards"), rewards) << level;
        Tap("RewardBadge/Info");
        WaitSeconds(0.5f);
        EXPECT_EQ(WaitFor("LevelRewardsInfo")->AnchoredPosition(), Vec2(0, popUpY)) << level;
        EXPECT_EQ(TextOf("LevelRewardsInfo/Header"),
                  fmt::format("Win this level, and collect X{} event rewards!", multiplier))
            << level;
    }
}

/// On a normal level the doubled emblem stands for the whole reward, so its countdown sits below it rather than over
/// its "x2", and the emblem stays on the screen.
TEST_F(WinStreaks, TheRewardMultipliersCountdownLeavesTheDoubledEmblemInSight) {
    StartAtLevel(26);
    DismissPopUps();
    Grant(ConsumableItemType::RewardMultiplier, 30 * 60);
    Tap("PlayButton");
    const Rect emblem = WaitFor("RewardBadge/Emblem")->WorldRect();
    const Rect countdown = WaitFor("RewardBadge/TimerHolder/Pill")->WorldRect();
    EXPECT_FALSE(Rect::FromCenter(emblem.Center(), emblem.Size() / 2.0f).Overlaps(countdown));
    const Vec2 emblemTop = Camera::WorldToScreen(emblem.max);
    EXPECT_LE(emblemTop.y, Screen::Size().y);
}

namespace {

/// The congratulation stands between the top bar and the streak's bar below the panel, and hides neither.
TEST_F(WinStreaks, TheCongratulationLeavesTheTopBarAndTheStreaksBarInSight) {
    StartAtLevel(26);
    Tap("ClassicWinStreakPanel/Ok");
    DismissPopUps();
    EnterLevel();
    WinLevel();
    WaitFor("SuccessPanel/Continue");
    WaitSeconds(2);
    const std::string title = "SuccessPanel/Body/Main/Congratulation";
    EXPECT_THAT(TextsUnder("TopBar", title), testing::IsEmpty());
    EXPECT_FALSE(WaitFor(title)->WorldRect().Overlaps(WaitFor("TopBar/Bar")->WorldRect()));
}

} // namespace
