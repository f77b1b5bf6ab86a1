/*
 * Runs the extra-life card: it holds the card back after a purchase that day, picks the product by
 * user segment, writes the gift's amounts on the tile and grants the gift once bought. The base
 * Initialize asks for the product first, so the choice is made before the amounts are read.
 */
#include "game/shop/offers/extra_life_offer.h"

#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "engine/text/text.h"
#include "game/economy/neighbours.h"
#include "game/shop/purchases/in_app_purchase_controller.h"

using Gifts::ConsumableItemType;
using InAppProducts::FindItem;

REGISTER_TYPE(ExtraLifeOffer);

namespace {

constexpr int SECONDS_PER_HOUR = 3600;

} // namespace

void ExtraLifeOffer::Describe(Fields& fields) {
    PanelSpecificOffer::Describe(fields);
    fields.Required("inAppProducts", inAppProducts);
    fields.Required("countBasedLifeIcon", countBasedLifeIcon);
    fields.Required("timeBasedLifeIcon", timeBasedLifeIcon);
    fields.Required("goldCountText", goldCountText);
    fields.Required("hammerCountText", hammerCountText);
    fields.Required("lifeCountText", lifeCountText);
}

bool ExtraLifeOffer::IsReadyToShow() const {
    const InAppPurchaseData history = InAppPurchaseController::InAppPurchaseData();
    // A purchase of any listed product blocks the card, not just this segment's. Both dates are
    // local, so after buying at 23:00 the card can return at midnight.
    return std::ranges::none_of(inAppProducts, [&](const auto& product) {
        const std::optional<DateTime> bought = history.GetLastPurchaseDate(product->name);
        return bought && bought->ToLocalTime().Date() == Clock::Now().Date();
    });
}

std::shared_ptr<::InAppProduct> ExtraLifeOffer::InAppProduct() {
    if (!inAppProduct) {
        // Chosen once and kept, so a later change of segment does not swap the product. at()
        // throws if the list has no entry for the segment.
        inAppProduct = inAppProducts.at(static_cast<std::size_t>(InAppPurchaseController::UserSegment()));
    }
    return PanelSpecificOffer::InAppProduct();
}

bool ExtraLifeOffer::Initialize(Ref<SlidableOffers> slidableOffers, bool force) {
    const bool hasInitialized = PanelSpecificOffer::Initialize(std::move(slidableOffers), force);
    if (hasInitialized) {
        SetAmountTexts();
    }
    return hasInitialized;
}

void ExtraLifeOffer::SetAmountTexts() {
    const std::shared_ptr<Gifts::Gift> gift = Gift();
    if (!gift) {
        return;
    }
    const Gifts::ConsumableItems items = gift->consumableItems;
    // A kind of item that the gift lacks leaves its text as it was.
    if (const auto gold = FindItem(items, ConsumableItemType::Gold)) {
        goldCountText->SetText(gold->AmountString());
    }
    if (const auto hammers = FindItem(items, ConsumableItemType::PopOne)) {
        hammerCountText->SetText(hammers->AmountString());
    }
    if (const auto life = FindItem(items, ConsumableItemType::Life)) {
        timeBasedLifeIcon->SetActive(life->IsTimeBased());
        countBasedLifeIcon->SetActive(!life->IsTimeBased());
        // A time-based amount is in seconds and is cut to whole hours: 7200 shows 2, and 5400
        // shows 1.
        const std::string hours = std::to_string(life->Amount() / SECONDS_PER_HOUR);
        lifeCountText->SetText(life->IsTimeBased()
                                   ? Strings::Replace(Phrases::Get("ExtraLifeOffer/UnlimitedLife"), "*", hours)
                                   : Phrases::Get("ExtraLifeOffer/Refill"));
    }
}

void ExtraLifeOffer::PurchaseOffer() {
    PanelSpecificOffer::PurchaseOffer();
    GrantGift(CurrencyChangeSource::ExtraLivesOffer);
}
