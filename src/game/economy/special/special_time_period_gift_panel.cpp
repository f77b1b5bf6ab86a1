/*
 * Presents one calendar gift and turns the closing of its panel into the claim. SetUI remembers
 * the gift, lays out its items in two groups and enables input once the heading is shown. Close
 * takes the remembered gift out and queues Claim, which works on its own copy and needs nothing
 * from the panel.
 */
#include "game/economy/special/special_time_period_gift_panel.h"

#include "game/economy/flight/reward_pictures.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/presentation/claims.h"
#include "game/economy/presentation/gift_heading.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/signals.h"

using namespace Gifts;

REGISTER_TYPE(SpecialTimePeriodGiftPanel);

namespace {

constexpr float UPPER_ROW_SIZE = 256;

// As gives null for an item of another type, so the consumable must be checked before its kind is
// read.
bool BelongsInUpperRow(const IGiftItem& item) {
    const auto* consumable = item.As<ConsumableItem>();
    return item.As<CollectableAvatar>() || (consumable && consumable->giftType == ConsumableItemType::Gold);
}

// Keeps input off from the start until the items have landed. Avatars are granted directly, apart
// from the flight.
Task Claim(SpecialTimePeriodGift claimed) {
    constexpr auto SOURCE = CurrencyChangeSource::SpecialTimePeriodGift;
    CommonSignals::SetInputState(false);
    if (claimed.gift && !claimed.gift->avatars.empty()) {
        GameEconomy::Instance()->CollectItems(claimed.gift->avatars, SOURCE);
    }
    // Recorded before the flight, so an interruption on the way does not make the gift due again.
    SpecialTimePeriodGifts::Instance()->SaveCollectedSpecialTimePeriodGiftID(claimed.ID);
    co_await CurrencyObjectController::Instance()->MoveCurrencyObjectsToTargets(SOURCE,
                                                                                {.forceIncreaseInventory = true});
    CommonSignals::SetInputState(true);
}

} // namespace

void SpecialTimePeriodGiftPanel::Describe(Fields& fields) {
    InfoPanel::Describe(fields);
    fields.Required("heading", heading);
    fields.Required("upRewardsParent", upRewardsParent);
    fields.Required("currencyObjectsParent", currencyObjectsParent);
}

// Without a gift there is nothing to show and only input comes on; closing still records the ID as
// collected.
Task SpecialTimePeriodGiftPanel::SetUI(SpecialTimePeriodGift gift) {
    // Stored before the heading is awaited, so a Close during its animation already finds the gift
    // to claim.
    specialTimePeriodGift = gift;
    if (gift.gift) {
        heading->Prepare(Extensions::Localize(gift.title), Extensions::Localize(gift.description));
        LayOutItems(*gift.gift);
        co_await heading->Show(true);
    }
    CommonSignals::SetInputState(true);
}

void SpecialTimePeriodGiftPanel::LayOutItems(const Gift& gift) {
    GiftItems items = gift.AllItems();
    Extensions::SortByPriority(items);
    for (const auto& item : items) {
        // Items that fit neither this test nor the next get no picture.
        if (BelongsInUpperRow(*item)) {
            RewardPictures::Make(item, CurrencyTemplates::LISTED,
                                 {.parent = upRewardsParent, .rectSize = UPPER_ROW_SIZE, .isCollected = true});
        } else if (item->As<ConsumableItem>() || item->As<InGameEventToken>()) {
            RewardPictures::Make(item, CurrencyTemplates::LISTED,
                                 {.parent = currencyObjectsParent, .isCollected = true});
        }
    }
}

void SpecialTimePeriodGiftPanel::Close(Action callback, bool ignoreCommand) {
    // The exchange empties the field, so closing a second time queues no second claim.
    if (const auto claimed = std::exchange(specialTimePeriodGift, std::nullopt)) {
        Claims::Queue([claimed] { return Claim(*claimed); }, false);
    }
    InfoPanel::Close(std::move(callback), ignoreCommand);
}
