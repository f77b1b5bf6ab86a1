/*
 * Checks the rules for reward amounts without a scene: how an item's amount is scaled, how like
 * items merge into one, what replaces items that cannot be granted, and that the economy's item
 * and currency tables agree. Items go in through gifts or plain lists, and most results are
 * compared as the amount texts that Amounts collects.
 */
#include "engine/core/json.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_catalogs.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/startup/remote/multipliers.h"

#include <gmock/gmock.h>

using namespace Gifts;
using enum ConsumableItemType;
using enum ConsumableItemAmountType;
using InGameEvents::InGameEventType;
using testing::ElementsAre;

namespace {

std::shared_ptr<ConsumableItem> Multiplied(ConsumableItemType type, ConsumableItemAmountType amountType, int amount) {
    const auto item = std::make_shared<ConsumableItem>(type, amountType, amount);
    item->useMultiplier = true;
    return item;
}

std::vector<std::string> Amounts(const GiftItems& items) {
    std::vector<std::string> amounts;
    for (const auto& item : items) {
        amounts.push_back(item->AmountString());
    }
    return amounts;
}

// A scaled amount loses its fraction but never falls below 1: 5 gold at one half give 2.5,
// expected as 2, and 0 gold gives 1. Three shuffles double to 6, while a timed bomb keeps its 600
// seconds.
TEST(Rewards, FreeSourcesAreScaledByTheKindOfItem) {
    const struct {
        ConsumableItemType type;
        ConsumableItemAmountType amountType;
        int amount;
        int expected;
    } cases[] = {{Gold, CountBased, 5, 2},
                 {Gold, CountBased, 0, 1},
                 {Shuffle, CountBased, 3, 6},
                 {Bomb, TimeBased, 600, 600},
                 {PopArea, TimeBased, 600, 1200}};
    for (const auto& [type, amountType, amount, expected] : cases) {
        EXPECT_EQ(Multiplied(type, amountType, amount)->Amount(), expected) << EnumName(type) << " " << amount;
    }
    Multipliers::freeSCSourcesMultiplier = 0.0f;
    EXPECT_EQ(Multiplied(Shuffle, CountBased, 3)->Amount(), 1);
    // An item without the multiplier flag is neither scaled nor raised to 1, so a cost can stay
    // negative.
    EXPECT_EQ(ConsumableItem::Counted(Gold, -900)->Amount(), -900);
}

TEST(Rewards, AGiftMergesLikeItemsAndAppliesEachMultiplierOnce) {
    const auto gift = Gift::Of({Multiplied(Gold, CountBased, 100)});
    gift->AddGiftItems({Multiplied(Gold, CountBased, 10), ConsumableItem::Counted(Bomb, 2), nullptr,
                        std::make_shared<CollectableAvatar>(7), std::make_shared<CollectableAvatar>(7),
                        ConsumableItem::Counted(Bomb, 4)});
    // Changed after the merge on purpose: the gold still reads 55, half of 100 + 10, so reading a
    // merged amount does not scale it again. The null entry and the second avatar 7 add no item.
    Multipliers::freeHCSourcesMultiplier = 3.0f;
    EXPECT_THAT(Amounts(gift->AllItems()), ElementsAre("55", "x6", ""));
    EXPECT_EQ(gift->CurrencyObjectItems().size(), 2u);
}

TEST(Rewards, AMergedListKeepsItsOrderAndLeavesTheOriginalsAlone) {
    const auto avatar = std::make_shared<CollectableAvatar>(3);
    const GiftItems items{std::make_shared<InGameEventToken>(InGameEventType::StreakRace, 2),
                          ConsumableItem::Counted(Gold, 5),
                          avatar,
                          ConsumableItem::Timed(Life, 30),
                          ConsumableItem::Counted(Life, 4),
                          ConsumableItem::Counted(Gold, 10),
                          avatar,
                          std::make_shared<InGameEventToken>(InGameEventType::StreakRace, 7)};
    // Eight items become six, each at the place where its kind first appeared: the tokens 2 + 7
    // lead as x9. Timed and counted lives stay apart because their amount types differ.
    GiftItems merged = Extensions::MergeSameGifts(items);
    EXPECT_THAT(Amounts(merged), ElementsAre("x9", "15", "", items[3]->AmountString(), "x4", ""));
    EXPECT_EQ(items[1]->Amount(), 5);
    EXPECT_EQ(Extensions::GetGiftDetails(items), (Extensions::GiftDetails{.gold = 15, .lifeSeconds = 30}));

    Extensions::SortByPriority(merged);
    EXPECT_EQ(merged.front()->AmountString(), "15");
    EXPECT_EQ(merged.back()->SortPriority(), 38000);
}

TEST(Rewards, AGiftOfWhatCannotBeGrantedBecomesGold) {
    const auto gift =
        Json::Read<std::shared_ptr<Gift>>(R"({"consumableItems":[{"giftType":42,"amount":1},null],"avatars":null,)"
                                          R"("inGameEventTokens":[{"eventType":99,"amount":3}]})");
    // Neither the unknown item type nor the unknown event can be granted, so 100 gold takes their
    // place. The gift passed in keeps its two entries, as the next check shows.
    EXPECT_EQ(Json::Write(Extensions::RemoveUnavailableItems(gift)->consumableItems),
              R"([{"giftType":1,"amountType":0,"amount":100}])");
    EXPECT_EQ(gift->AllItems().size(), 2u);
}

TEST(Rewards, EveryItemHasItsOwnPriorityAndEveryCurrencyItsItem) {
    std::set<int> priorities;
    for (const ConsumableItemType type : EnumValues<ConsumableItemType>()) {
        const auto data = GameEconomy::Instance()->GetConsumableItemData(type);
        ASSERT_TRUE(data) << EnumName(type);
        // The insert reports false for a priority that another item already has, which makes a
        // duplicate fail here.
        EXPECT_TRUE(data->priority < 100 && priorities.insert(data->priority).second) << EnumName(type);
    }
    for (const CurrencyID id : EnumValues<CurrencyID>()) {
        const auto [type, amountType] = GameEconomy::GetConsumableItemType(id);
        EXPECT_EQ(EnumName(type) + (type == Gold ? "" : EnumName(amountType)), EnumName(id));
        EXPECT_EQ(GameEconomy::GetCurrencyID(type, amountType), id);
    }
}

} // namespace
