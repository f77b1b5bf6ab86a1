/*
 * Plays sessions of the game through its screens and checks what they do to lives, gold, boosters
 * and timed gifts. A test brings the game to a known place through the helpers of the fixture,
 * taps nodes by name, and lets time pass by a restart, a kill or a minimise. It then compares the
 * labels on the screen with the counts behind them, since the two can differ while a gift is in
 * flight. Fixed sums such as 2000 + 300 or 3 + 1 reckon from a start with 2000 gold, three bombs
 * and five lives.
 */
#include "support/economy_test.h"

#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "engine/scene/scene.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/presentation/gift_area.h"
#include "game/economy/presentation/gift_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/boosters/bomb.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/zub_zorph_services.h"

using Gifts::CollectionSource;
using Gifts::Gift;

namespace {

/// The first that has boosters and no tutorial.
constexpr int LEVEL_WITH_BOOSTERS = 10;
// For taps whose place does not matter, such as the one that claims an opened chest or sends a
// shown gift on its way.
constexpr Vec2 ANYWHERE{20, 600};

// Adds the steps that the tests below share: reaching a quiet menu, losing a level, tapping twice
// in a row and putting a gift on the home page.
class EconomyJourney : public EconomyTest {
protected:
    // Pop-ups go first, because the idle check needs a play button that nothing covers.
    void StartInMenu(int level = LEVEL_WITH_BOOSTERS) {
        StartAtLevel(level);
        DismissPopUps();
        WaitForIdleMenu();
    }

    /// Closes what the menu offers, which an event that has just started may add late, until nothing is queued.
    void WaitForIdleMenu() {
        // Both halves are needed: the play button can be free for a moment while a queued command
        // is still about to open the next panel.
        const auto isIdle = [this] { return CanTap("PlayButton") && !CommandManager::IsThereAnyCommandInFlow(); };
        constexpr int MOST_LOOKS = 10;
        // The looks are bounded so that a panel which keeps coming back ends in the named wait
        // below, which then reports it, and not in an endless loop. A menu that is idle at once
        // has nothing dismissed.
        for (int look = 0; look < MOST_LOOKS && !isIdle(); ++look) {
            DismissPopUps();
        }
        WaitUntilTrue("an idle menu", isIdle);
    }

    // Ends on the level's details and not in the menu. The caller decides what follows: closing
    // them leads to the menu, and Play asks for another try.
    void LoseAndRefuse() {
        EnterLevel();
        LoseLevel();
        WaitFor("ContinuePanel");
        // One refusal need not be the last, so the panel is closed again each second until the
        // details show.
        while (!IsVisible("LevelDetailsPanel")) {
            Tap("ContinuePanel/Close");
            WaitSeconds(1);
        }
    }

    // The place is read before the first tap, as that tap may take the button away. The second tap
    // then lands on the same spot, whatever is there by now, which is how an impatient player
    // could claim or pay twice.
    void DoubleTap(const std::string& name) {
        const Ref<Node> button = WaitFor(name);
        const Vec2 place = button->Position();
        Tap(name);
        TapWorld(place);
    }

    // Only places the gift on the home page. Nothing is granted until the caller runs CollectGift
    // on the returned area.
    Ref<GiftArea> ShowGift(CollectionSource source, Gifts::ConsumableItems items) {
        const Ref<GiftArea> area = Instantiate<GiftArea>("economy/gift_area", WaitFor("HomePage"));
        area->Initialize(Gift::Of(std::move(items), {.source = source}));
        return area;
    }
};

// A lost life needs thirty minutes, so the timer reads 29 minutes and some seconds once the menu
// is idle. Thirty minutes away cover that rest: the count goes from 4 to 5 and the timer gives way
// to the word for a full set.
TEST_F(EconomyJourney, ALostLifeComesBackWhileTheGameIsClosed) {
    StartInMenu();
    LoseAndRefuse();
    Tap("LevelDetailsPanel/Close");
    WaitForIdleMenu();
    EXPECT_EQ(TextOf("LifeIndicator/Count"), "4");
    EXPECT_THAT(TextOf("LifeIndicator/Value"), testing::StartsWith("29:"));

    Restart(TimeSpan::FromMinutes(30));
    WaitForIdleMenu();
    EXPECT_EQ(TextOf("LifeIndicator/Count"), "5");
    EXPECT_EQ(TextOf("LifeIndicator/Value"), "Full");
}

// The first kill happens in the level and costs the life, 5 to 4. The second happens in the menu
// and must find nothing left to charge, so the count stays at 4.
TEST_F(EconomyJourney, KillingTheGameInALevelCostsOneLife) {
    StartInMenu();
    EnterLevel();
    for (int start = 0; start < 2; ++start) {
        KillAndRestart();
        WaitForIdleMenu();
        EXPECT_EQ(TextOf("LifeIndicator/Count"), "4");
    }
}

// A kill after a lost level must not hand the life back, wherever the player stands then.
TEST_F(EconomyJourney, ALifeLostInALevelStaysLostAfterAKill) {
    StartInMenu();
    LoseAndRefuse();
    KillAndRestart();
    WaitForIdleMenu();
    EXPECT_EQ(TextOf("LifeIndicator/Count"), "4") << "killed on the level's details after the loss";
    LoseAndRefuse();
    Tap("LevelDetailsPanel/Close");
    WaitForIdleMenu();
    ASSERT_EQ(TextOf("LifeIndicator/Count"), "3");
    KillAndRestart();
    WaitForIdleMenu();
    EXPECT_EQ(TextOf("LifeIndicator/Count"), "3") << "killed in the menu after the loss";
}

// Here each start leads straight back into the level, without the menu. Three kills there and a
// win must leave all five lives by the time the counter is first seen.
TEST_F(EconomyJourney, AGameClosedInTheFirstLevelsCostsNoLifeBeforeTheMenuHasShownThem) {
    Options options;
    options.ShowAllThatAPlayerMeets();
    options.level = Constants::STARTER_LEVELS;
    Launch(options);
    WaitUntilPlaying();
    for (int start = 0; start < 3; ++start) {
        KillAndRestart();
        WaitUntilPlaying();
    }
    WinLevel();
    Tap("SuccessPanel/Continue");
    WaitForIdleMenu();
    EXPECT_EQ(TextOf("LifeIndicator/Count"), "5");
}

// With one life set, the loss leaves none, and Play leads to the panel that sells a refill for
// 900. The second tap of the pair must not pay again: 1100 gold remain, not 200. The level starts
// with all five lives, so starting it takes none.
TEST_F(EconomyJourney, AfterTheLastLifeGoldBuysAFullSetOnceAndRestartsTheLevel) {
    StartAtLevel(3);
    WaitUntilPlaying();
    SetCount(Item::Life, 1);
    LoseAndRefuse();
    Tap("LevelDetailsPanel/Play");
    EXPECT_EQ(TextOf("ExtraLifePanel/Count"), "0");
    EXPECT_FALSE(IsVisible("ExtraLifePanel/WatchAd"));

    DoubleTap("ExtraLifePanel/Refill");
    WaitUntilPlaying();
    EXPECT_FALSE(IsVisible("ExtraLifePanel"));
    EXPECT_EQ(Gold(), 2000 - 900);
    EXPECT_EQ(Lives().lifeCount, 5);
}

TEST_F(EconomyJourney, TheExtraLifePanelTakesNothingFromThePoorAndClosesWhenALifeArrives) {
    StartInMenu();
    SetCount(Item::Life, 0);
    // One short of the price of 900, the nearest amount that must still be refused.
    SetCount(Item::Gold, 899);
    Tap("PlayButton");
    Tap("LevelDetailsPanel/Play");
    Tap("ExtraLifePanel/Refill");
    WaitSeconds(1);
    EXPECT_EQ(Gold(), 899);

    // Half an hour is the time of one life. Its arrival closes the panel without a tap, and the
    // count goes from 0 to 1 only.
    Minimise(TimeSpan::FromMinutes(30));
    WaitUntilGone("ExtraLifePanel");
    EXPECT_EQ(Lives().lifeCount, 1);
}

// The slot acts by what it holds: empty, a tap opens the purchase; filled, a tap picks the bomb
// for the level. Three bombs for 1900 leave 2100 of the 4000 gold, and the start of the level puts
// one on the board and leaves two.
TEST_F(EconomyJourney, AnEmptyBombSlotSellsThreeAndThePickedOneDropsAtTheStart) {
    StartInMenu();
    SetCount(Item::Bomb, 0);
    SetCount(Item::Gold, 4000);
    Tap("PlayButton");
    Tap("LevelDetailsPanel/Bomb");
    EXPECT_EQ(TextOf("ExtraBoosterPanel/Price"), "1900");
    Tap("ExtraBoosterPanel/Buy");
    EXPECT_EQ(TextOf("LevelDetailsPanel/Bomb/Count"), "3");
    EXPECT_EQ(Gold(), 2100);

    Tap("LevelDetailsPanel/Bomb");
    Tap("LevelDetailsPanel/Play");
    WaitUntilPlaying();
    EXPECT_EQ(Scene::FindAll<Bomb>().size(), 1u);
    EXPECT_EQ(Bombs(), 2);
}

TEST_F(EconomyJourney, AChestWaitsForATapAndItsGoldCountsOnlyOnLanding) {
    StartInMenu();
    const auto area = ShowGift(CollectionSource::Chest,
                               {ConsumableItem::Counted(Item::Gold, 500), ConsumableItem::Counted(Item::Bomb, 1)});
    // The task is kept and not waited for, because the claim cannot end before the taps that the
    // test makes further down.
    const Task claim = area->CollectGift(CurrencyChangeSource::Debugger);
    EXPECT_FALSE(IsVisible("GiftArea"));
    WaitFor("TapToClaim");
    // Long enough for the chest to open. The gold must still be 2000, as opening alone pays
    // nothing.
    WaitSeconds(2);
    EXPECT_TRUE(IsVisible("OpeningChest/CoverOpen"));
    EXPECT_EQ(Gold(), 2000);

    TapAt(ANYWHERE);
    // The second tap must not pay a second time: 2000 + 500 gold and 3 + 1 bombs.
    TapAt(ANYWHERE);
    // Taken in mid-flight: the gold is already the player's, while the indicator keeps the old
    // value until the coins land. After 1.2 seconds more, the indicator has caught up and the
    // claim is done.
    WaitSeconds(0.8f);
    EXPECT_EQ(Gold(), 2500);
    EXPECT_EQ(Bombs(), 4);
    EXPECT_EQ(TextOf("GoldIndicator/Value"), "2,000");
    WaitSeconds(1.2f);
    EXPECT_TRUE(claim.IsDone());
    EXPECT_EQ(TextOf("GoldIndicator/Value"), "2,500");
    EXPECT_TRUE(CanPress("PlayButton"));
}

// The two boxes collect themselves and pay 100 each. The loose gift is shown with collecting
// turned off, so it plays its course and pays nothing: the sum is 2200, not 2300.
TEST_F(EconomyJourney, GiftsFollowEachOtherWithoutATileAndWithoutGrantingTwice) {
    StartInMenu();
    const Gifts::ConsumableItems gold{ConsumableItem::Counted(Item::Gold, 100)};
    const auto& packed = GiftSystem::Instance()->packedGiftsUIController;
    for (int round = 0; round < 2; ++round) {
        const Task box =
            packed->CollectGiftPackage(Gift::Of(gold), nullptr, CurrencyChangeSource::Debugger, {.autoCollect = true});
        // Each box must be done before the next gift begins, so that what one leaves behind would
        // show in the one that follows.
        WaitUntilTrue("the box", [&] { return box.IsDone(); });
    }
    const Task loose =
        ShowGift(CollectionSource::Unpacked, gold)->CollectGift(CurrencyChangeSource::Debugger, {.collect = false});
    WaitSeconds(1.5f);
    TapAt(ANYWHERE);
    WaitUntilTrue("the loose gift", [&] { return loose.IsDone(); });
    EXPECT_EQ(Gold(), 2200);
    WaitForIdleMenu();
}

TEST_F(EconomyJourney, TheHeartOffersNoMoreLivesWhileTheyAreUnlimited) {
    StartInMenu();
    EXPECT_TRUE(IsVisible("LifeIndicator/Plus"));
    // The 600 seconds are ten minutes, which the restart eleven minutes later has passed.
    Grant(ConsumableItem::Timed(Item::Life, 600));
    WaitUntilGone("LifeIndicator/Plus");
    // When the unlimited time is over, lives can be added again.
    Restart(TimeSpan::FromMinutes(11));
    WaitForIdleMenu();
    EXPECT_TRUE(IsVisible("LifeIndicator/Plus"));
    EXPECT_EQ(TextOf("LifeIndicator/Count"), "5");
}

TEST_F(EconomyJourney, TheDailyGiftFliesToTheHeartAndComesOnceADay) {
    StartInMenu(8);
    Restart(TimeSpan::FromDays(1));
    DoubleTap("DailyLifeGiftPanel/Claim");
    // Read right after the taps, while the gift is still flying: the heart has not changed yet.
    // Once it lands, the unlimited time hides the count.
    EXPECT_EQ(TextOf("LifeIndicator/Value"), "Full");
    WaitForIdleMenu();
    WaitUntilGone("LifeIndicator/Count");
    // Half an hour from one claim. A second payment by the second tap would give about 3600.
    EXPECT_NEAR(Lives().InfinityTimer(), 1800, 3);

    // The half hour is over by then, so the heart shows its count again.
    Restart(TimeSpan::FromHours(1));
    WaitForIdleMenu();
    EXPECT_EQ(TextOf("LifeIndicator/Count"), "5");
}

TEST_F(EconomyJourney, AGameBroughtBackOnTheNextDayOffersTheDailyGiftAlsoAfterALevel) {
    StartInMenu();
    WinAndReturnToMenu();
    WaitForIdleMenu();

    Minimise(TimeSpan::FromHours(3));
    WaitSeconds(3);
    EXPECT_FALSE(IsVisible("DailyLifeGiftPanel")) << "not a day since the last gift";
    // Together with the three hours before, this makes a full day since the last gift. The game is
    // only brought back and never launched anew, so the offer has to come from the return itself.
    Minimise(TimeSpan::FromHours(21));
    WaitSeconds(3);
    ASSERT_TRUE(IsVisible("DailyLifeGiftPanel")) << "a day on, without a new launch";
    DoubleTap("DailyLifeGiftPanel/Claim");
    WaitForIdleMenu();
    EXPECT_NEAR(Lives().InfinityTimer(), 1800, 3);
}

TEST_F(EconomyJourney, AFreeLifeWaitsInTheInboxUntilItIsTaken) {
    StartInMenu(21);
    Restart(TimeSpan::FromHours(10));
    // The lucky draw that started with the first session offers itself in the second.
    DismissPopUps();
    WaitForIdleMenu();
    // Makes room for the waiting life, as a full counter would refuse it. The count goes from 5 to
    // 4, and back to 5 when the life is taken.
    Grant(Item::Life, -1);
    EXPECT_EQ(TextOf("LifeIndicator/Badge"), "1");

    Tap("LifeIndicator");
    Tap("UserLifePanel/Take");
    Tap("UserLifePanel/Close");
    // A taken life stays in the records until the server has been told, so the list empties a
    // little later than the tap.
    WaitUntilTrue("the server to hear of it", [] { return Lives().userLifeInfos.empty(); });
    EXPECT_EQ(TextOf("LifeIndicator/Count"), "5");
    EXPECT_FALSE(IsVisible("LifeIndicator/Badge"));
}

// Without waiting lives and without a team to ask, the life counter leads to the store; with a waiting life, to the
// inbox.
TEST_F(EconomyJourney, TheLifeCounterLeadsToTheStoreUnlessALifeWaits) {
    StartInMenu(10);
    // The premise of the first half: with a team to ask, the counter would have another place to
    // lead to.
    ASSERT_EQ(ZubZorphServices::TeamService().CurrentState(), SystemState::Passive);
    const Ref<MenuUIController> menu = GameManager::Instance()->menuController->menuUIController;
    Tap("LifeIndicator");
    WaitSeconds(1);
    EXPECT_EQ(menu->activeTabType, MenuTabType::Store);
    EXPECT_FALSE(IsVisible("UserLifePanel"));

    Tap("HomeTab");
    WaitForIdleMenu();
    LifeSystem::Instance()->TryToAddUserLifeInfos(
        {{.userLifeId = 1, .status = ZubZorphAPI::Models::LifeStatus::Active}}, false);
    Tap("LifeIndicator");
    WaitFor("UserLifePanel");
}

// Only waiting lives are listed; a full counter refuses one and keeps its row, and the last one taken empties the
// inbox.
TEST_F(EconomyJourney, TheInboxListsWaitingLivesAndAFullCounterRefusesThem) {
    StartInMenu(21);
    using enum ZubZorphAPI::Models::LifeStatus;
    // One life for each status. Only the first is waiting, so the inbox counts 1 and shows one row
    // although three are handed over.
    LifeSystem::Instance()->TryToAddUserLifeInfos({{.userLifeId = 1, .fromNickname = "Ana", .status = Active},
                                                   {.userLifeId = 2, .fromNickname = "Bo", .status = Used},
                                                   {.userLifeId = 3, .fromNickname = "Cy", .status = Cancelled}},
                                                  false);
    ASSERT_EQ(Lives().lifeCount, 5);
    const auto& rows =
        ObjectPoolController::Instance()->GetObjectPool(ObjectType::UserLifeInfosLayoutItem).activeObjects;
    Tap("LifeIndicator");
    EXPECT_EQ(TextOf("UserLifePanel/Inbox/Heart/Count"), "1");
    EXPECT_EQ(rows.size(), 1u);
    // Held from here on, because a search for visible nodes could no longer find the list once it
    // is hidden.
    const Ref<Node> list = FindVisible("UserLifePanel/Inbox/List");
    ASSERT_TRUE(list);
    EXPECT_FALSE(IsVisible("UserLifePanel/Inbox/Empty"));
    Tap("UserLifePanel/Take");
    EXPECT_TRUE(ShowsText(Phrases::Get("FreeLives/Full")));
    EXPECT_EQ(rows.size(), 1u);

    // One below the maximum, so the same tap that was refused before now succeeds.
    SetCount(Item::Life, 4);
    Tap("UserLifePanel/Take");
    EXPECT_EQ(Lives().lifeCount, 5);
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(IsVisible("UserLifePanel/Inbox/Empty"));
    EXPECT_FALSE(list->IsActiveSelf()) << "the last life taken, the list makes room for the note";
    EXPECT_EQ(TextOf("UserLifePanel/Inbox/Heart/Count"), "0");
}

// In a level the button offers only the received lives that fit under the maximum; in the menu, all that wait.
TEST_F(EconomyJourney, TheReceivedLivesButtonOffersWhatFitsInALevelAndAllThatWaitInTheMenu) {
    // Given just before the panel opens, as the server's list replaces them on the way.
    const auto receiveSeven = [] {
        std::vector<ZubZorphAPI::Models::UserLifeInfo> received;
        for (int id = 1; id <= 7; ++id) {
            received.push_back({.userLifeId = id, .status = ZubZorphAPI::Models::LifeStatus::Active});
        }
        LifeSystem::Instance()->TryToAddUserLifeInfos(received, false);
    };
    StartInMenu(21);
    // The loss takes this last life. With none left, five of the seven received lives fit under
    // the maximum of five, and the level's panel offers 5.
    SetCount(Item::Life, 1);
    EnterLevel();
    LoseLevel();
    WaitFor("ContinuePanel");
    while (!IsVisible("LevelDetailsPanel")) {
        // An advice panel may lie over the way to the details; it is closed first when it shows.
        Tap(IsVisible("PreLevelAdvicePanel") ? "PreLevelAdvicePanel/Close" : "ContinuePanel/Close");
        WaitSeconds(1);
    }
    receiveSeven();
    Tap("LevelDetailsPanel/Play");
    EXPECT_EQ(TextOf("ExtraLifePanel/FreeLives/Usable"), "5");
    Tap("ExtraLifePanel/Close");
    Tap("LevelDetailsPanel/Close");
    WaitForIdleMenu();
    SetCount(Item::Life, 0);
    receiveSeven();
    Tap("PlayButton");
    Tap("LevelDetailsPanel/Play");
    EXPECT_EQ(TextOf("ExtraLifePanel/FreeLives/Waiting"), "7");
}

TEST_F(EconomyJourney, ALifeUsedWhileTheServerIsBeingToldIsKeptForTheNextReport) {
    StartInMenu(21);
    // Leaves room for both lives to be used.
    SetCount(Item::Life, 0);
    WaitSeconds(1);
    const auto& lives = LifeSystem::Instance();
    constexpr auto WAITING = ZubZorphAPI::Models::LifeStatus::Active;
    lives->TryToAddUserLifeInfos({{.userLifeId = 1, .status = WAITING}, {.userLifeId = 2, .status = WAITING}}, false);
    lives->ConsumeUserLifeInfo(1);
    // The report sets out with life 1 alone. Life 2 is used before the answer comes, so the answer
    // may clear only life 1; clearing all used lives would lose the second without the server
    // hearing of it.
    const TaskOf<bool> report = lives->ConsumeUserLivesOnBackend();
    lives->ConsumeUserLifeInfo(2);
    WaitUntilTrue("the report", [&] { return report.IsDone(); });
    ASSERT_EQ(Lives().userLifeInfos.size(), 1u);
    EXPECT_EQ(Lives().userLifeInfos[0].userLifeId, 2);
}

TEST_F(EconomyJourney, TheUpdateRewardIsPaidOnceWhateverTheTaps) {
    StartInMenu();
    // Without the stored version, the next start takes the app for freshly updated and offers the
    // reward.
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::lastReceivedAppVersion);
    Restart();
    DoubleTap("UpdateRewardPanel/Claim");
    // With the double tap this makes three taps for one payment of 300 gold, a bomb and an hour of
    // unlimited lives.
    TapAt(ANYWHERE);
    WaitForIdleMenu();
    // The heart counts the time once it has landed.
    WaitSeconds(0.2f);
    EXPECT_EQ(Gold(), 2000 + 300);
    EXPECT_EQ(Bombs(), 3 + 1);
    EXPECT_NEAR(Lives().InfinityTimer(), 3600, 5);

    Restart();
    WaitForIdleMenu();
    EXPECT_FALSE(IsVisible("UpdateRewardPanel"));
    EXPECT_EQ(Gold(), 2000 + 300);
}

TEST_F(EconomyJourney, ACalendarGiftShowsGoldAboveTheRestAndIsPaidOnceOnATap) {
    Launch({.level = 17, .utcNow = DateTime::Utc(2027, 1, 2, 12)});
    // The events that have just started greet first.
    WaitUntilTrue("the calendar gift", [this] {
        if (CanTap("Close") && !IsVisible("SpecialTimePeriodGiftPanel")) {
            Tap("Close");
        }
        WaitSeconds(0.5f);
        return IsVisible("SpecialTimePeriodGiftPanel");
    });
    const Ref<Node> panel = WaitFor("SpecialTimePeriodGiftPanel");
    WaitSeconds(1.5f);
    // The widths of the currencies that a row really shows. Inactive ones are left out, as they
    // are children of the row as well.
    const auto shownIn = [&](const std::string& row) {
        std::vector<float> sizes;
        for (const Ref<CurrencyObject>& shown : panel->Find(row)->GetAllInChildren<CurrencyObject>()) {
            if (shown->node->IsActiveInHierarchy()) {
                sizes.push_back(shown->node->Size().x);
            }
        }
        return sizes;
    };
    // A single wide tile above for the gold, and two smaller ones of equal width below for the
    // bombs and the unlimited lives.
    EXPECT_EQ(shownIn("UpperRow"), std::vector<float>{256});
    EXPECT_EQ(shownIn("LowerRow"), (std::vector<float>{250, 250}));
    const int gold = Gold();
    const int bombs = Bombs();
    TapAt(ANYWHERE);
    WaitForIdleMenu();
    WaitSeconds(0.2f);
    EXPECT_EQ(Gold(), gold + 500);
    EXPECT_EQ(Bombs(), bombs + 2);
    EXPECT_NEAR(Lives().InfinityTimer(), 3600, 5);

    Restart();
    WaitForIdleMenu();
    EXPECT_FALSE(IsVisible("SpecialTimePeriodGiftPanel"));
    EXPECT_EQ(Gold(), gold + 500);
}

// Offline, so that no copy from the server replaces the stored records: each start after a kill counts the time since
// its record was stored, which a start that charged for the left level has already moved past the last minimise.
TEST_F(EconomyJourney, KillsAfterTimeAwayCountItOnceForTheRefill) {
    StartInMenu();
    SetFailing("network", true);
    LoseAndRefuse();
    Tap("LevelDetailsPanel/Close");
    WaitForIdleMenu();
    ASSERT_EQ(Lives().lifeCount, 4);
    Minimise(TimeSpan::FromMinutes(10));
    EnterLevel();
    KillAndRestart(TimeSpan::FromMinutes(5));
    WaitForIdleMenu();
    ASSERT_EQ(Lives().lifeCount, 3);
    const float refill = Lives().classicTimer;
    // About 30 minutes less the 10 and the 5 away leave 15. Had the ten minutes been counted
    // twice, about 5 would be left, and this would fail.
    ASSERT_GT(refill, TimeSpan::FromMinutes(10).TotalSeconds());
    // Taken together with the timer above, so that the time the start itself needs is part of the
    // expected difference.
    const DateTime killed = Clock::UtcNow();

    KillAndRestart(TimeSpan::FromMinutes(1));
    WaitForIdleMenu();
    EXPECT_EQ(Lives().lifeCount, 3);
    EXPECT_NEAR(Lives().classicTimer, refill - (Clock::UtcNow() - killed).TotalSeconds(), 3);
}

TEST_F(EconomyJourney, KillsAfterTimeAwayCountItOnceForUnlimitedLivesAndBoosters) {
    StartInMenu();
    SetFailing("network", true);
    Grant(ConsumableItem::Timed(Item::Life, 3600));
    Grant(ConsumableItem::Timed(Item::HorizontalRocket, 3600));
    // An empty slot, so that the tap on the bomb opens the purchase which stores the inventory.
    SetCount(Item::Bomb, 0);
    SetCount(Item::Gold, 4000);
    WaitSeconds(3);
    Minimise(TimeSpan::FromMinutes(10));
    WaitForIdleMenu();
    // A purchase stores the inventory after the return.
    Tap("PlayButton");
    Tap("LevelDetailsPanel/Bomb");
    Tap("ExtraBoosterPanel/Buy");
    ASSERT_EQ(Bombs(), 3);
    const auto rocketSeconds = [] {
        return InventorySystem::Instance()->GetInventoryItemTimer(InventoryItemType::HorizontalRocket);
    };
    const int rocketLeft = rocketSeconds();
    // An hour less the ten minutes away, with ten seconds for what the taps and waits took.
    ASSERT_NEAR(rocketLeft, 3600 - 600, 10);
    const DateTime bought = Clock::UtcNow();
    Tap("LevelDetailsPanel/Play");
    WaitUntilPlaying();

    // The start charges for the left level, which stores the lives.
    KillAndRestart(TimeSpan::FromMinutes(5));
    WaitForIdleMenu();
    // Counting the ten minutes again from the last minimise would put the rocket 600 seconds off,
    // far beyond the three allowed.
    EXPECT_NEAR(rocketSeconds(), rocketLeft - (Clock::UtcNow() - bought).TotalSeconds(), 3);
    const float unlimited = Lives().InfinityTimer();
    ASSERT_GT(unlimited, TimeSpan::FromMinutes(30).TotalSeconds());
    const DateTime killed = Clock::UtcNow();

    KillAndRestart(TimeSpan::FromMinutes(1));
    WaitForIdleMenu();
    EXPECT_NEAR(Lives().InfinityTimer(), unlimited - (Clock::UtcNow() - killed).TotalSeconds(), 3);
    EXPECT_NEAR(rocketSeconds(), rocketLeft - (Clock::UtcNow() - bought).TotalSeconds(), 3);
}

} // namespace
