/*
 * Checks what a player holds: gold, counted and timed items, muted amounts still in flight, and
 * gifts tied to levels or dates. Tests start an economy, grant or spend through the game's own
 * systems, and read balances, indicator texts or the analytics log. Many of them then restart,
 * pause or kill the game, because balances, timers and collected gifts must come back from
 * storage. The starting stock of 2,000 gold, 5 lives and 3 of an item underlies the expected
 * numbers.
 */
#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "game/economy/special/special_gifts.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "support/economy_test.h"

#include <gmock/gmock.h>

namespace {

using Holdings = EconomyTest;

/// The changes of balances that game analytics have heard of since a number of them, in order.
std::vector<std::string> ReportedChanges(std::size_t after = 0) {
    // A log that does not exist yet reads as empty text and gives no changes.
    const std::string log = Files::TryRead(Paths::Data() / "Services" / "game-analytics.log").value_or("");
    std::vector<std::string> changes;
    for (const std::string& line : Strings::SplitNonEmpty(log, '\n')) {
        if (const auto start = line.find("CurrencyChange:"); start != std::string::npos) {
            changes.push_back(line.substr(start + std::string_view("CurrencyChange:").size()));
        }
    }
    // The bound keeps the erase inside the list when fewer changes exist than the number to skip.
    changes.erase(changes.begin(), changes.begin() + static_cast<std::ptrdiff_t>(std::min(after, changes.size())));
    return changes;
}

TEST_F(Holdings, GoldIsCappedUnlessForcedAndNeverOverspent) {
    StartEconomy();
    EXPECT_EQ(TextOf("GoldIndicator/Value"), "2,000");
    EXPECT_FALSE(CurrencySystem::Instance()->TryToSpendGold(2001, CurrencyChangeSource::Debugger));
    // This spends the full 2000, which also shows that the refused attempt took nothing.
    EXPECT_TRUE(CurrencySystem::Instance()->TryToSpendGold(2000, CurrencyChangeSource::Debugger));
    EXPECT_EQ(Gold(), 0);

    Grant(Item::Gold, 499'990);
    // Added to 499,990 this would overflow an int, so the sum has to be capped without being
    // formed as one.
    Grant(Item::Gold, std::numeric_limits<int>::max());
    EXPECT_EQ(Gold(), 500'000);
    Grant(Item::Gold, 50, true);
    // The forced grant stands at 500,050, above the cap. A plain grant up there must neither add
    // its 50 nor cut the balance back to 500,000.
    Grant(Item::Gold, 50);
    Step();
    KillAndRestart();
    EXPECT_EQ(Gold(), 500'050);
}

TEST_F(Holdings, TheGoldCounterEndsOnTheBalanceWhenItsCountUpIsKilled) {
    StartEconomy();
    Grant(Item::Gold, 1000);
    WaitSeconds(0.2f);
    // The label is still counting from 2,000 towards 3,000 at this point. Killing the tween must
    // leave the final balance on it and not the number it had reached.
    Tween::KillAll();
    EXPECT_EQ(TextOf("GoldIndicator/Value"), "3,000");
}

TEST_F(Holdings, TheChangesOfAGrantAreReportedTogetherAndThoseLeftOverOutliveAQuit) {
    StartEconomy();
    // Starting the economy may log changes of its own, so later reads skip as many as there are
    // now.
    const std::size_t before = ReportedChanges().size();
    GameEconomy::Instance()->CollectItems(Gifts::ConsumableItems{ConsumableItem::Counted(Item::Gold, 30),
                                                                 ConsumableItem::Counted(Item::Bomb, 2),
                                                                 ConsumableItem::Counted(Item::Life, -1)},
                                          CurrencyChangeSource::LevelComplete);
    // A grant of zero seconds reports the balance without changing it. 1799.5 and 1800.5 both come
    // out as 1800, so halves round to the even second.
    Lives().infinityTimer = 1799.5f;
    Grant(ConsumableItem::Timed(Item::Life, 0));
    Lives().infinityTimer = 1800.5f;
    Grant(ConsumableItem::Timed(Item::Life, 0));
    // The numbers are the change and then the new balance: 30 gold on 2,000 give 30_2030, 2 bombs
    // on 3 give 2_5, and one life off 5 gives -1_4.
    EXPECT_THAT(ReportedChanges(before), testing::ElementsAre("Gold_CountBased:LevelComplete:30_2030:Level-001",
                                                              "Bomb_CountBased:LevelComplete:2_5:Level-001",
                                                              "Life_CountBased:LevelComplete:-1_4:Level-001",
                                                              "Life_TimeBased:Debugger:0_1800:Level-001",
                                                              "Life_TimeBased:Debugger:0_1800:Level-001"));

    // A change that no grant flushed is kept over a pause, and the next run reports it once it has settled.
    Minimise(TimeSpan::FromSeconds(1));
    // The grants have already sent their changes, so the pause finds none to store.
    EXPECT_FALSE(QZPlayerPrefs::HasKey(PlayerprefKeys::currencyChanges));
    CurrencySystem::Instance()->AddGold(-100, CurrencyChangeSource::ContinuePanel, false, false);
    const std::size_t beforeQuit = ReportedChanges().size();
    Restart();
    constexpr float LOGGER_SETTLING_SECONDS = 5.5f;
    WaitSeconds(LOGGER_SETTLING_SECONDS);
    EXPECT_THAT(ReportedChanges(beforeQuit), testing::ElementsAre("Gold_CountBased:ContinuePanel:-100_1930:Level-001"));
    EXPECT_FALSE(QZPlayerPrefs::HasKey(PlayerprefKeys::currencyChanges));
}

TEST_F(Holdings, CountsAreCappedAndAnUnlimitedItemIsUsedForFreeUntilItsTimeIsUp) {
    StartEconomy();
    Grant(Item::Bomb, 500);
    EXPECT_EQ(Bombs(), 99);
    Grant(Item::Bomb, 5, true);
    Grant(ConsumableItem::Timed(Item::Bomb, 600));
    // Unlimited time is running, so this use leaves the count at 104, yet it is still counted as a
    // usage.
    Grant(Item::Bomb, -1);
    EXPECT_EQ(Bombs(), 104);
    EXPECT_EQ(InventorySystem::Instance()->TryToGetInventoryItemUsage(InventoryItemType::Bomb), 1);

    Restart(TimeSpan::FromSeconds(500));
    WaitSeconds(0.1f);
    // 500 of the 600 seconds passed while the game was closed. The tolerance covers the time that
    // the restart itself takes.
    EXPECT_NEAR(InventorySystem::Instance()->GetInventoryItemTimer(InventoryItemType::Bomb), 100, 2);
    Minimise(TimeSpan::FromSeconds(200));
    // Another 200 seconds in the background outlast the remaining 100, so this use is paid for and
    // 104 becomes 103.
    Grant(Item::Bomb, -1);
    EXPECT_EQ(Bombs(), 103);
}

TEST_F(Holdings, MutedSecondsNeitherShowNorRunDownNorAddTime) {
    StartEconomy();
    const auto& inventory = InventorySystem::Instance();
    const auto multiplier = ConsumableItem::Timed(Item::RewardMultiplier, 900);
    Grant(ConsumableItem::Timed(Item::RewardMultiplier, 10));
    // The mute covers 900 seconds while 10 are held. The 10 must stay as they are through the next
    // second, and the multiplier must read as 1.
    CurrencyObjectController::Instance()->MuteConsumableItemType(multiplier);
    inventory->SyncTimers(1);
    EXPECT_EQ(inventory->GetInventoryItemData(InventoryItemType::RewardMultiplier).timer, 10);
    EXPECT_EQ(inventory->GetRewardMultiplier(), 1);

    Grant(multiplier);
    Restart(TimeSpan::FromHours(2));
    WaitSeconds(0.1f);
    CurrencyObjectController::Instance()->UnMuteGiftItemType(multiplier);
    // Two hours went by, yet the muted 900 seconds are whole. The result is 900 and not 910, since
    // the earlier 10 add nothing.
    EXPECT_EQ(inventory->GetInventoryItemTimer(InventoryItemType::RewardMultiplier), 900);
    EXPECT_EQ(inventory->GetRewardMultiplier(), 2);
}

TEST_F(Holdings, AFlightThatMutedNothingLeavesTheNextMuteWhole) {
    StartEconomy();
    const auto& flights = CurrencyObjectController::Instance();
    const auto gold = ConsumableItem::Counted(Item::Gold, 100);
    flights->MuteConsumableItemType(gold);
    flights->UnMuteGiftItemType(gold);
    // Every flight unmutes its item when it lands, muted or not.
    flights->UnMuteGiftItemType(gold);
    flights->MuteConsumableItemType(gold);
    // If the surplus unmute were booked as -100, this mute would only bring the amount back to 0
    // and the gold would show too early.
    EXPECT_TRUE(flights->CheckGiftItemIsMuted(*gold));
    EXPECT_EQ(flights->GetMutedGiftItemAmount(gold->giftType, gold->amountType), 100);
}

TEST_F(Holdings, NeitherUnlimitedLivesNorAnUnknownItemTouchesTheRocket) {
    StartEconomy();
    const auto lives = ConsumableItem::Timed(Item::Life, 1800);
    CurrencyObjectController::Instance()->MuteConsumableItemType(lives);
    Grant(lives);
    // The time has been granted but is muted, so unlimited lives must not start until the unmute.
    EXPECT_FALSE(LifeSystem::Instance()->IsInfinityTimerActive());
    CurrencyObjectController::Instance()->UnMuteGiftItemType(lives);
    // This number stands for no known item, and the grant must be dropped and not land on the
    // horizontal rocket.
    Grant(static_cast<Item>(42), 7);
    const InventoryItemData rocket =
        InventorySystem::Instance()->GetInventoryItemData(InventoryItemType::HorizontalRocket);
    EXPECT_FALSE(rocket.IsTimeBased());
    EXPECT_EQ(rocket.count, 3);
    WaitSeconds(0.1f);
    EXPECT_TRUE(LifeSystem::Instance()->IsInfinityTimerActive());
}

TEST_F(Holdings, UnreadableRecordsCountAsMissing) {
    // The callback plants the records that the starting game will read: one text breaks off, the
    // other is valid JSON but a list. Both must give the starting stock.
    StartEconomy([] {
        QZPlayerPrefs::SetString(PlayerprefKeys::lifeData, "{\"lifeCount\":");
        QZPlayerPrefs::SetString(PlayerprefKeys::inventoryData, "[1]");
    });
    EXPECT_EQ(Lives().lifeCount, 5);
    EXPECT_EQ(Bombs(), 3);
}

TEST_F(Holdings, ALevelGiftIsTheMostSpecificOneAndComesOnce) {
    StartEconomy();
    const auto goldAt = [](int level) {
        UserDataController::Instance()->shownLevelIndex = level;
        const auto gifts = SpecialLevelGifts::Instance()->GetGifts();
        return gifts.empty() ? 0 : gifts.front()->amount;
    };
    for (const auto& [level, gold] : {std::pair(0, 0), {7, 0}, {10, 200}, {150, 400}, {200, 1000}}) {
        EXPECT_EQ(goldAt(level), gold) << level;
    }
    // The loop has left the shown level at 200, so that is the level marked as collected.
    SpecialLevelGifts::Instance()->SaveCollectedLevelIndex();
    Restart();
    EXPECT_EQ(goldAt(200), 0);
}

TEST_F(Holdings, ACalendarGiftIsDueInsideItsWindowBothEndsIncludedFromItsLevelOnAndOnce) {
    StartEconomy();
    const auto dueAt = [](int level, DateTime time) {
        UserDataController::Instance()->shownLevelIndex = level;
        std::vector<std::string> ids;
        for (const SpecialTimePeriodGift& gift : SpecialTimePeriodGifts::Instance()->GetGifts(time)) {
            ids.push_back(gift.ID);
        }
        return ids;
    };
    const DateTime start(2027, 1, 1, 0, 0, 0);
    const DateTime finish(2027, 1, 3, 23, 0, 0);
    const std::vector<std::string> newYear{"NewYear2027"};
    // Both ends of the window count, and one second outside either end does not. Level 15 is
    // enough, 14 is not.
    EXPECT_EQ(dueAt(15, start), newYear);
    EXPECT_EQ(dueAt(15, finish), newYear);
    EXPECT_THAT(dueAt(15, finish.AddSeconds(1)), testing::IsEmpty());
    EXPECT_THAT(dueAt(15, start.AddSeconds(-1)), testing::IsEmpty());
    EXPECT_THAT(dueAt(14, finish), testing::IsEmpty());

    SpecialTimePeriodGifts::Instance()->SaveCollectedSpecialTimePeriodGiftID("NewYear2027");
    Restart();
    EXPECT_THAT(dueAt(15, finish), testing::IsEmpty());
    // Collecting is remembered by ID, so taking the New Year gift leaves the spring one due.
    EXPECT_EQ(dueAt(15, DateTime(2027, 3, 22, 23, 0, 0)), std::vector<std::string>{"Spring2027"});
}

} // namespace
