/*
 * Shows the amount of a gold pack and turns its doubling on and off. The multiplier is kept in the
 * product, so SetMultiplierState changes it first and then refreshes the amount, the badge and the
 * plain amount.
 */
#include "game/shop/tiles/hard_currency_item_ui.h"

#include "engine/text/text.h"
#include "game/foundation/extensions/labels.h"

REGISTER_TYPE(HardCurrencyItemUI);

void HardCurrencyItemUI::Describe(Fields& fields) {
    StoreItemUI::Describe(fields);
    fields.Required("goldAmountText", goldAmountText);
    fields.Required("fakeGoldAmountText", fakeGoldAmountText);
}

void HardCurrencyItemUI::SetContent() {
    goldAmountText->SetText(Extensions::ToString(inAppProduct->GetItems().at(0)->Amount(), true));
}

void HardCurrencyItemUI::SetMultiplierState(bool isActive) {
    inAppProduct->SetMultiplier(isActive ? 2 : 1);
    SetContent();
    // Goes straight to the base method, since this class's own override ignores calls while the
    // multiplier is above 1.
    StoreItemUI::SetBadgeState(isActive, BadgeType::MultipliedOffer);
    fakeGoldAmountText->node->SetActive(isActive);
    fakeGoldAmountText->SetText(Extensions::ToString(inAppProduct->GetItems(true).at(0)->Amount(), true));
}

void HardCurrencyItemUI::SetBadgeState(bool isActive, std::optional<BadgeType> badgeType, const std::string&) {
    if (inAppProduct->Multiplier() <= 1) {
        StoreItemUI::SetBadgeState(isActive, badgeType);
    }
}
