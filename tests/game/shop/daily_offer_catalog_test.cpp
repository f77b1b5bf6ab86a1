/*
 * Checks how daily offers are picked from a catalog and when they lapse. Each test builds a small
 * catalog by hand and passes a StoreData, whose running index per offer kind decides the next pick
 * and moves on with it. The index is the only memory between picks, so a copied StoreData repeats
 * the same choice and the order of calls matters.
 */
#include "game/foundation/extensions/collections.h"
#include "game/shop/daily_offers/time_based_offers.h"
#include "game/shop/store/store_data.h"
#include "support/journey.h"

namespace {

using Gifts::ConsumableItem;
using Gifts::ConsumableItemType;

/// A player at level 60, who may have every kind of item.
class DailyOfferCatalog : public Journey {
protected:
    void SetUp() override {
        StartAtLevel(60);
        DismissPopUps();
    }

    template <class Info>
    static std::shared_ptr<Info> Offer(ConsumableItemType type, int amount = 1) {
        auto info = std::make_shared<Info>();
        info->gift = Gifts::Gift::Of({ConsumableItem::Counted(type, amount)});
        return info;
    }

    // Works only for offers whose item is a ConsumableItem, as those made by Offer() are, because
    // the result of the cast is used unchecked.
    static ConsumableItemType TypeOf(const TimeBasedOfferItemInfo& info) {
        return info.OfferedItem()->As<ConsumableItem>()->giftType;
    }
};

TEST_F(DailyOfferCatalog, FreeGiftsRotateFromTheSecondEntry) {
    TimeBasedOffersCatalog catalog;
    // The amounts double as labels, so the picks below read as positions in the catalog.
    for (const int gold : {10, 20, 30, 40}) {
        catalog.freeCoinOfferItemInfos.push_back(Offer<PurchasableByCoinOfferItemInfo>(ConsumableItemType::Gold, gold));
    }
    StoreData data;
    std::vector<int> picked;
    for (int i = 0; i < 5; ++i) {
        picked.push_back(catalog.GetFreeCoinOffer(&data)->OfferedItem()->Amount());
    }
    // The index moves before the pick, so a fresh StoreData begins at entry 1 and reaches entry 0
    // on the fourth call.
    EXPECT_EQ(picked, (std::vector{20, 30, 40, 10, 20}));
    // Without a StoreData there is no index to move, and the first entry comes back on each call.
    EXPECT_EQ(catalog.GetFreeCoinOffer(nullptr)->OfferedItem()->Amount(), 10);
    EXPECT_NE(catalog.GetFreeCoinOffer(nullptr), catalog.freeCoinOfferItemInfos[0]) << "a pick is a copy";
}

TEST_F(DailyOfferCatalog, TheGoldDealSkipsTheVideoOffersKindAndGivesUpWhenNothingFits) {
    TimeBasedOffersCatalog catalog;
    for (const auto type : {ConsumableItemType::Bomb, ConsumableItemType::Shuffle, ConsumableItemType::PopOne}) {
        catalog.purchasableByCoinOfferItemInfos.push_back(Offer<PurchasableByCoinOfferItemInfo>(type));
    }
    StoreData data;
    // The amount differs from the catalog's bomb, 5 against 1, so the match has to rest on the
    // kind of item alone.
    data.rewardedAdOfferItemInfos.push_back(Offer<RewardedAdOfferItemInfo>(ConsumableItemType::Bomb, 5));
    EXPECT_EQ(TypeOf(*catalog.GetPurchasableByCoinOffer(data)), ConsumableItemType::Shuffle);
    // Entry 0, the bomb, is passed over and entry 1 is taken, which leaves the index at 2. The
    // next pick takes entry 2 and leaves 3, the start of the second round.
    EXPECT_EQ(data.purchasableByCoinOfferIndex, 2) << "the skipped entry moves the index on too";
    EXPECT_EQ(TypeOf(*catalog.GetPurchasableByCoinOffer(data)), ConsumableItemType::PopOne);

    // Past the first round the order is shuffled, and the same round always shuffles alike.
    StoreData again = data;
    EXPECT_EQ(TypeOf(*catalog.GetPurchasableByCoinOffer(data)), TypeOf(*catalog.GetPurchasableByCoinOffer(again)));

    TimeBasedOffersCatalog onlyBombs;
    // With a single entry, each attempt is a full round, so the index counts the rounds tried and
    // stops at the limit instead of looping forever.
    onlyBombs.purchasableByCoinOfferItemInfos = {Offer<PurchasableByCoinOfferItemInfo>(ConsumableItemType::Bomb)};
    StoreData blocked;
    blocked.rewardedAdOfferItemInfos = data.rewardedAdOfferItemInfos;
    ASSERT_TRUE(onlyBombs.GetPurchasableByCoinOffer(blocked)) << "ends, with the last entry tried";
    EXPECT_EQ(blocked.purchasableByCoinOfferIndex, TimeBasedOffersCatalog::MOST_ROUNDS_TRIED);
}

TEST_F(DailyOfferCatalog, EachRoundAfterTheFirstTakesTheCatalogShuffledWithTheRoundAsSeed) {
    TimeBasedOffersCatalog catalog;
    const std::vector<ConsumableItemType> types{ConsumableItemType::Bomb, ConsumableItemType::Shuffle,
                                                ConsumableItemType::PopOne, ConsumableItemType::HorizontalRocket};
    for (const auto type : types) {
        catalog.rewardedAdOfferItemInfos.push_back(Offer<RewardedAdOfferItemInfo>(type));
    }
    StoreData data;
    std::vector<ConsumableItemType> picked;
    // Twelve picks from four entries make three rounds: indices 0 to 3 are round 0 in catalog
    // order, 4 to 7 are round 1, and 8 to 11 are round 2.
    for (int i = 0; i < 12; ++i) {
        picked.push_back(TypeOf(*catalog.GetRewardedAdOffer(data)));
    }
    std::vector<ConsumableItemType> expected = types;
    // Each pick starts from the catalog's order, shuffled once with the round of its index.
    for (const int round : {1, 2}) {
        // A new copy for each round matters: shuffling the result of round 1 again would give
        // another order than the catalog does.
        std::vector<ConsumableItemType> shuffled = types;
        Extensions::Shuffle(shuffled, round);
        expected.insert(expected.end(), shuffled.begin(), shuffled.end());
    }
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(data.rewardedAdOfferIndex, 12);
}

TEST_F(DailyOfferCatalog, ItemsAreOfOneKindByClassAndType) {
    const auto bomb = ConsumableItem::Counted(ConsumableItemType::Bomb, 1);
    const auto bombs = ConsumableItem::Counted(ConsumableItemType::Bomb, 4);
    const auto rocket = ConsumableItem::Counted(ConsumableItemType::HorizontalRocket, 1);
    const Gifts::InGameEventToken token(InGameEvents::InGameEventType::PiggyBank, 3);
    // Same class and same event with 3 against 9 tokens: the amount plays no part, just as with
    // one bomb and four.
    const Gifts::InGameEventToken other(InGameEvents::InGameEventType::PiggyBank, 9);
    EXPECT_TRUE(TimeBasedOffersCatalog::IsSameItemType(bomb.get(), bombs.get()));
    EXPECT_FALSE(TimeBasedOffersCatalog::IsSameItemType(bomb.get(), rocket.get()));
    EXPECT_FALSE(TimeBasedOffersCatalog::IsSameItemType(bomb.get(), &token));
    EXPECT_TRUE(TimeBasedOffersCatalog::IsSameItemType(&token, &other));
}

TEST_F(DailyOfferCatalog, AnOfferLapsesAtTheMidnightAfterItWasSeenAndNeverWithinADayOfItsDate) {
    PurchasableByCoinOfferItemInfo info;
    info.SetExpireDate(DateTime::Utc(2026, 3, 11, 10));
    // Seen on the 11th at 10:00, the offer ends at the next midnight, the start of the 12th.
    EXPECT_EQ(*info.expireDate, DateTime::Utc(2026, 3, 12));
    info.offerDate = DateTime::Utc(2026, 3, 12, 6);
    info.SetExpireDate(DateTime::Utc(2026, 3, 11, 10));
    // That midnight lies before the offer's own date, so a full day from the date wins: the 12th
    // at 06:00 plus 24 hours.
    EXPECT_EQ(*info.expireDate, DateTime::Utc(2026, 3, 13, 6));
}

} // namespace
