/*
 * Shows a timed gift of unlimited lives and, when the action button is tapped, notes it as given
 * and flies it to its target.
 */
#include "game/economy/lives/daily_life_gift_panel.h"

#include "engine/core/clock.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/presentation/claims.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"

REGISTER_TYPE(DailyLifeGiftPanel);

namespace {

// Half an hour.
constexpr int GIFT_SECONDS = 1800;

} // namespace

void DailyLifeGiftPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("giftParent", giftParent);
}

Task DailyLifeGiftPanel::Open(Action callback) {
    Panel::Open(std::move(callback));
    // Kept in the panel, because Claim later flies this very object.
    currencyObject = CurrencyObjectController::Instance()->GetCurrencyObject(
        CurrencyTemplates::PRESENTATION, Gifts::ConsumableItem::Timed(Gifts::ConsumableItemType::Life, GIFT_SECONDS),
        {.parent = giftParent, .isCollected = true});
    actionButton->SetOnClick(this, [this] { Claims::Queue([this] { return Claim(); }, true); });
    return {};
}

Task DailyLifeGiftPanel::Claim() {
    // Input stays off until the flight is over, so a second tap cannot start another claim
    // meanwhile.
    CommonSignals::SetInputState(false);
    // Noted with the grant: leaving the game during the flight must not earn a second gift.
    LifeSystem::NoteDailyLifeGift();
    co_await CurrencyObjectController::Instance()->MoveCurrencyObjectToTarget(CurrencyChangeSource::DailyLifePanel,
                                                                              currencyObject);
    CommonSignals::SetInputState(true);
}
