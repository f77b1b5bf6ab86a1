/*
 * Shows the starter pack in a pop-up and its countdown on the store tile. Both views hand their
 * timer text to StarterPackController, which keeps it up to date, so neither counts time itself.
 * Opening the pop-up also records the impression and the day it was shown.
 */
#include "game/shop/starter_pack/starter_pack_panel.h"

#include "engine/text/text.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/shop/starter_pack/starter_pack_controller.h"
#include "game/shop/tiles/bundle_item_ui.h"

REGISTER_TYPE(StarterPackPanel);
REGISTER_TYPE(StarterPackStoreTimer);

void StarterPackPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("starterPackItemUI", starterPackItemUI);
    fields.Required("timerObject", timerObject);
    fields.Required("timerText", timerText);
    fields.Required("discountBadge", discountBadge);
}

// Accepts a pack that may begin now as well as one that is running, since the pop-up is shown in
// both cases.
bool StarterPackPanel::Displayable() {
    const Ref<StarterPackController>& controller = StarterPackController::Instance();
    return controller && (controller->ReadyToStart() || controller->IsStarterPackActive());
}

int StarterPackPanel::ImpressionCount() {
    impressionCount = QZPlayerPrefs::GetInt(PlayerprefKeys::starterPackPanelImpressionCount, 0);
    return impressionCount;
}

void StarterPackPanel::SetImpressionCount(int value) {
    impressionCount = value;
    QZPlayerPrefs::SetInt(PlayerprefKeys::starterPackPanelImpressionCount, value);
}

Task StarterPackPanel::Open(Action callback) {
    // Counted before the panel opens and read afresh from storage: a stored 4 becomes 5 here.
    SetImpressionCount(ImpressionCount() + 1);
    // Marks today as shown, so ReadyToShow answers no for the rest of the day.
    StarterPackController::Instance()->SetStarterPackShowedInfo();
    return Panel::Open(std::move(callback));
}

void StarterPackPanel::Initialize(Ref<MenuController>) {
    const Ref<StarterPackController>& controller = StarterPackController::Instance();
    controller->AddUpdatingTimerTextToList(timerText);
    timerObject->SetActive(true);
    timerText->node->SetActive(true);
    discountBadge->SetActive(true);
    starterPackItemUI->TryToInitialize(controller->Product());
    // TryToInitialize may leave the tile without its product, and then the badge and the
    // crossed-out price are left alone.
    if (starterPackItemUI->IsInitialized()) {
        starterPackItemUI->SetBadgeState(true, BadgeType::Discount, "");
        starterPackItemUI->SetFakePriceState(true);
    }
    if (cancelButton) {
        cancelButton->SetOnClick(this, [this] { Close(); });
    }
}

void StarterPackStoreTimer::Describe(Fields& fields) {
    fields.Required("timerText", timerText);
    fields.Required("timerObject", timerObject);
}

void StarterPackStoreTimer::OnEnable() {
    const Ref<StarterPackController>& controller = StarterPackController::Instance();
    // A tile enabled before the pack starts registers nothing; it gets its countdown the next time
    // it is enabled.
    if (controller && controller->IsStarterPackAlreadyActivated() && controller->IsStarterPackPurchasable()) {
        controller->AddUpdatingTimerTextToList(timerText);
        timerObject->SetActive(true);
    }
}
