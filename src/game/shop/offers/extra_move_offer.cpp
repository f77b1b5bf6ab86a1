/*
 * Sells a gift together with extra moves to players who have not paid yet. Once the purchase
 * completes, the base shows the success panel, the gift is granted, the sale is logged, and the
 * level goes on with the moves.
 */
#include "game/shop/offers/extra_move_offer.h"

#include "game/economy/unplayed_continue.h"
#include "game/level/loop/game_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/offers/end_game_offers.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "game/shop/tiles/bundle_item_ui_parts.h"

REGISTER_TYPE(ExtraMoveOffer);

namespace {

constexpr int EXTRA_MOVES = 5;
constexpr int INPUT_DELAY_SECONDS = 1;

} // namespace

void ExtraMoveOffer::Describe(Fields& fields) {
    PanelSpecificOffer::Describe(fields);
    fields("giftParts", giftParts);
}

bool ExtraMoveOffer::IsReadyToShow() const {
    return SpecialOfferSystem::isLoseOfferAvailable && !InAppPurchaseController::InAppPurchaseData().IsPayer();
}

bool ExtraMoveOffer::Initialize(Ref<SlidableOffers> slidableOffers, bool force) {
    // The parts are refreshed on every call, even when the base then reports that there was
    // nothing to do.
    if (const std::shared_ptr<Gifts::Gift> gift = Gift()) {
        for (const Ref<BundleItemUIPart>& part : giftParts) {
            part->Initialize(gift->consumableItems);
        }
    }
    return PanelSpecificOffer::Initialize(std::move(slidableOffers), force);
}

void ExtraMoveOffer::PurchaseOffer() {
    PanelSpecificOffer::PurchaseOffer();
    GrantGift(CurrencyChangeSource::ExtraMovesOffer);
    const std::shared_ptr<::InAppProduct> product = InAppProduct();
    // Without a product or a store listing only the log entry is skipped; the moves are still
    // given.
    if (const auto listing =
            product ? InAppPurchaseController::Instance()->GetProduct(product->GetID()) : std::nullopt) {
        EventLogger::LogLoseOfferPurchaseComplete(InAppPurchaseController::Reported(*listing));
    }
    const auto& game = GameManager::Instance();
    // Failures count from 1 and offers from 0, so the first failure takes offer 0.
    game->ContinueGameWithExtraMoves(EXTRA_MOVES, EndGameOffers::Instance()->GetOffer(game->failCount - 1),
                                     INPUT_DELAY_SECONDS);
    UnplayedContinue::RecordBought();
}
