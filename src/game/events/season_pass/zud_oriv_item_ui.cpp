/*
 * Runs the shop tile that sells the season pass. The tile keeps no pass of its own: visibility and
 * purchase look it up anew through ThePass, so a pass that has gone hides the tile and turns a
 * click into nothing. Prices come from the store listing when the tile is enabled.
 */
#include "game/events/season_pass/zud_oriv_item_ui.h"

#include "engine/text/text.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(ZudOrivItemUI);

using InGameEvents::InGameEventState;
using InGameEvents::ZudOriv;

namespace {

Ref<ZudOriv> ThePass() {
    // Null both without an event system and without a pass in it.
    const auto& events = InGameEvents::InGameEventSystem::Instance();
    return events ? events->GetInGameEvent<ZudOriv>() : nullptr;
}

} // namespace

bool ZudOrivItemUI::IsDisplayable() const {
    const Ref<ZudOriv> pass = ThePass();
    return pass && pass->IsZudOrivPurchasable() && ItemUI::IsDisplayable();
}

bool ZudOrivItemUI::SetFakePriceState(bool isActive) {
    const bool isShown = ItemUI::SetFakePriceState(isActive);
    // The crossed-out price may sit in a frame of its own, which comes and goes with it; a button stays.
    if (const Ref<Text>& text = FakePriceTextMesh()) {
        // A parent that is a button is left alone, since hiding it would take the button away with
        // the price.
        if (const Ref<Node> frame = text->node->Parent(); frame && !frame->Get<CustomButton>()) {
            frame->SetActive(isShown);
        }
    }
    return isShown;
}

void ZudOrivItemUI::OnEnable() {
    // Enabling may come before the item is set up, when there is no product to look up yet.
    if (!IsInitialized()) {
        return;
    }
    // Without a listing the price text stays as it was.
    if (const auto listing = InAppPurchaseController::Instance()->GetProduct(ItemID())) {
        SetPriceText(listing->price.ToString() + " " + listing->isoCurrencyCode);
    }
}

void ZudOrivItemUI::OnClickBuyButton() {
    const Ref<ZudOriv> pass = ThePass();
    if (!pass || pass->eventState == InGameEventState::Passive) {
        return;
    }
    ::PurchaseSource source = PurchaseSource();
    // Just the offer panel's source is swapped, for a pass that is neither Passive nor Active;
    // other sources are reported unchanged.
    if (source == PurchaseSource::ZudOrivDetailedOfferPanel && pass->eventState != InGameEventState::Active) {
        source = PurchaseSource::EndOfZudOriv;
    }
    // The stage and start are read at the click, so the purchase carries the pass it was made for.
    InAppPurchaseController::Instance()->BuyInAppProduct(
        ItemID(), "", source,
        Parameter("zudOrivPurchaseDetails",
                  std::map<std::string, std::int64_t>{{"step", pass->StageIndex()},
                                                      {"startDate", pass->startDateTime.ToUnixTimeSeconds()}}));
}
