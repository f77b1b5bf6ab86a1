/*
 * Runs one special offer: its visibility, its countdown, its purchase and the granting of its
 * goods. Initialize waits for the store, subscribes to purchase answers, makes up for a purchase
 * paid in an earlier run and shows the store panel. Buy starts a purchase under the offer's own
 * outside identifier, by which OnPurchaseComplete recognises the answer before it calls Grant.
 * Time running out, a purchase and a disabling all end in ChangeOfferState, which takes the offer
 * off the system's lists and saves. An offer that ends while its purchase is on its way keeps
 * listening until the store has answered.
 */
#include "game/shop/special_offers/special_offer.h"

#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/unplayed_continue.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/tracking/base_event.h"
#include "game/shop/offers/end_game_offers.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/shop/purchases/purchase_success_panel.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "game/shop/special_offers/special_offer_ui_controller.h"
#include "game/shop/store/store_controller.h"

namespace {

// The controller may not exist yet, so code that can run early tests the result before using it.
const Ref<InAppPurchaseController>& Purchases() {
    return InAppPurchaseController::Instance();
}

} // namespace

SpecialOffer::SpecialOffer(std::shared_ptr<SpecialOfferInfo> offerInfo) {
    // Copied out beforehand, because the call below moves offerInfo away and the order in which
    // its arguments are evaluated is not fixed.
    const CachedActivationData activation = offerInfo->cachedActivationData;
    offerData = SpecialOfferData(std::move(offerInfo), activation.seconds, 0, activation.start, activation.finish);
    ValidateConsumableItems();
}

SpecialOffer::SpecialOffer(SpecialOfferData offerData) : offerData(std::move(offerData)) {
    ValidateConsumableItems();
}

// Null and unsupported items are dropped once, at construction, so that Grant and the success
// panel meet only items that the game can give.
void SpecialOffer::ValidateConsumableItems() {
    std::erase_if(Info().consumableItems, [](const auto& item) { return !item || !Extensions::IsSupported(*item); });
}

// Empty, not an error, while there is no purchase controller or when the catalog lacks the
// product.
InAppProductList SpecialOffer::GetInAppProducts() const {
    InAppProductList products;
    if (const auto& purchases = Purchases()) {
        if (auto product = purchases->GetInAppProduct(Info().ProductID())) {
            products.push_back(std::move(product));
        }
    }
    return products;
}

Task SpecialOffer::FetchInAppProducts() {
    // Before the controller exists the product list would come out empty, and nothing would be
    // fetched.
    co_await WaitUntil([] { return bool(Purchases()); });
    Purchases()->FetchInAppProducts(GetInAppProducts());
}

// Empty when the controller or the product is missing; callers take that as not ready or no match.
std::string SpecialOffer::StoreProductID() const {
    const auto& purchases = Purchases();
    return purchases ? purchases->GetInAppProductID(Info().ProductID()).value_or("") : "";
}

bool SpecialOffer::DidInAppsInitialized() const {
    const std::string id = StoreProductID();
    // A non-empty identifier proves that the controller exists, which makes this call valid.
    return !id.empty() && Purchases()->GetProduct(id).has_value();
}

bool SpecialOffer::IsAvailable() const {
    const auto& purchases = Purchases();
    return purchases && purchases->isInitialized && OfferState() == SpecialOfferState::Active;
}

// The button does not ask for the store or the listing, so it can appear earlier than the panels,
// which need both.
bool SpecialOffer::IsReadyToShowMenuButton() {
    return OfferState() == SpecialOfferState::Active && CheckVisibleArea(VisibleAreas::MenuButton) &&
           IsRemainingTimeLongEnoughToShow();
}

bool SpecialOffer::IsReadyToShowMenuPanel() {
    return IsAvailable() && CheckVisibleArea(VisibleAreas::MenuPanel) && IsRemainingTimeLongEnoughToShow() &&
           DidInAppsInitialized();
}

bool SpecialOffer::IsReadyToShowEndGamePanel() {
    return IsAvailable() && CheckVisibleArea(VisibleAreas::EndGamePanel) && IsRemainingTimeLongEnoughToShow() &&
           DidInAppsInitialized();
}

bool SpecialOffer::IsReadyToShowStorePanel() {
    return IsAvailable() && CheckVisibleArea(VisibleAreas::StorePanel) && IsRemainingTimeLongEnoughToShow() &&
           DidInAppsInitialized();
}

const LocalizedTextData* SpecialOffer::GetLocalizedTextData(std::string_view key) const {
    const std::vector<LocalizedTextData>* texts = LocalizedTexts();
    if (!texts) {
        return nullptr;
    }
    const auto found = std::ranges::find(*texts, key, &LocalizedTextData::key);
    return found == texts->end() ? nullptr : &*found;
}

Task SpecialOffer::Initialize() {
    CreateUIController();
    co_await WaitUntil([this] { return IsAvailable(); });
    if (OfferState() != SpecialOfferState::Active) {
        co_return;
    }
    // Subscribed before the history is read, so that an answer coming in from here on is not
    // missed.
    ListenForPurchases();
    if (IsPaidFor()) {
        // Paid for in a run that ended before the store's answer came, which the store handed over since.
        Grant();
        co_return;
    }
    if (!CheckVisibleArea(VisibleAreas::StorePanel)) {
        co_return;
    }
    // The listing was asked for when the offer was made, and may arrive later than the store.
    co_await WaitUntil([this] { return IsReadyToShowStorePanel() || OfferState() != SpecialOfferState::Active; });
    // The wait also ends when the offer does, so the state is tested again before the panel is
    // shown.
    if (OfferState() == SpecialOfferState::Active && uiController) {
        uiController->SetStorePanelState(true);
        SpecialOfferSystem::Instance()->SortStorePanels();
    }
}

void SpecialOffer::CreateUIController() {
    SpecialOfferUIController::Create(Shared(this));
}

void SpecialOffer::SetUIController(std::shared_ptr<SpecialOfferUIController> controller) {
    uiController = std::move(controller);
    // The offer may have become active before it got this controller, so the timer and the button
    // are brought up to date at once.
    CheckUIController();
}

void SpecialOffer::CheckUIController() {
    if (uiController && OfferState() == SpecialOfferState::Active) {
        uiController->SetTimerTexts();
        uiController->SetMenuButtonState(true);
    }
}

void SpecialOffer::ListenForPurchases() {
    // Initialize and Buy both come here; the flag keeps the second call from subscribing again and
    // having one answer handled twice.
    if (!std::exchange(isListening, true)) {
        CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &SpecialOffer::OnPurchaseComplete);
    }
}

void SpecialOffer::StopListeningForPurchases() {
    // A purchase on its way keeps the offer listening until the store has answered it.
    if (!isAwaitingPurchase && std::exchange(isListening, false)) {
        CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    }
}

void SpecialOffer::Buy(PurchaseSource source, VisibleAreas area) {
    if (OfferState() != SpecialOfferState::Active) {
        return;
    }
    // None keeps the area set before, which the reports and the choice of success panel go by.
    if (area != VisibleAreas::None) {
        currentVisiblePurchaseArea = area;
    }
    const Value details = BaseEvent::CreateDataObject(
        {{"offerID", ID()}, {"templateID", TemplateID()}, {"area", EnumName(currentVisiblePurchaseArea)}});
    // Set before the purchase starts, so that an offer whose time runs out meanwhile stays
    // subscribed.
    isAwaitingPurchase = true;
    if (const auto& system = SpecialOfferSystem::Instance()) {
        system->HoldUntilAnswered(Shared(this));
    }
    ListenForPurchases();
    // The prefixed identifier makes the purchase controller leave the goods to this offer. It is
    // also stored in the history, where IsPaidFor finds it after a restart.
    Purchases()->BuyInAppProduct(StoreProductID(), OUTSOURCE_PREFIX + ID(), source,
                                 Parameter("specialOfferPurchaseDetails", details));
}

bool SpecialOffer::IsPaidFor() const {
    // The same offer may run again in a later window, and be bought again.
    const std::string outsourceID = OUTSOURCE_PREFIX + ID();
    return std::ranges::any_of(InAppPurchaseController::InAppPurchaseData().purchases, [&](const Purchase& purchase) {
        const std::optional<DateTime> date = purchase.Date();
        // A purchase made two days before the current window opened does not count, nor does one
        // whose date cannot be read.
        return purchase.specialOfferID == outsourceID && date && *date >= StartDateTime();
    });
}

// The product alone does not decide, as another seller may offer the same one, so the current
// request must carry this offer's identifier. The identifier alone does not either, since orders
// for other products can complete while the request stands.
bool SpecialOffer::IsOwnPurchase(const std::string& packageID) const {
    const std::string& outsourceID = Purchases()->OutsourceID();
    return packageID == StoreProductID() && !outsourceID.empty() && outsourceID == OUTSOURCE_PREFIX + ID();
}

void SpecialOffer::OnPurchaseComplete(const std::string& packageID, bool succeeded) {
    if (!IsOwnPurchase(packageID)) {
        return;
    }
    // Released at the end of the call, once nothing of the offer is needed any more.
    const std::shared_ptr<SpecialOffer> answered = Shared(this);
    // Cleared first, because StopListeningForPurchases does nothing while it is set.
    isAwaitingPurchase = false;
    if (const auto& system = SpecialOfferSystem::Instance()) {
        system->LetGo(*this);
    }
    if (!succeeded) {
        PurchaseCanvasController::Instance()->OpenPurchaseFailPanel();
        // An offer still active stays subscribed after a failure, so that the player can try
        // again; one that ended in the meantime does not need the signal any more.
        if (OfferState() != SpecialOfferState::Active) {
            StopListeningForPurchases();
        }
        return;
    }
    Grant();
}

// Reached from the store's answer and, for a purchase answered without this offer listening, from
// Initialize.
void SpecialOffer::Grant() {
    // Set before CompleteOffer, whose save is then to include it.
    offerData.isPurchased = true;
    SpecialOfferSystem::Instance()->SpecialOfferDatas().lastSeenTime.reset();
    const Gifts::ConsumableItems& items = ConsumableItems();
    for (const auto& item : items) {
        CurrencyObjectController::Instance()->MuteConsumableItemType(item);
    }
    GameEconomy::Instance()->CollectItems(items, CurrencyChangeSource::SpecialOffer, true, true);
    DisplayPurchaseSuccessPanel(currentVisiblePurchaseArea, Gifts::Gift::Of(items));
    // The purchase controller grants nothing for a seller's purchase, so the offer fills in what
    // was bought.
    Purchases()->lastPurchasedItems = items;
    // Read now, since CompleteOffer changes the state.
    const bool wasActive = OfferState() == SpecialOfferState::Active;
    // For an active offer this also unsubscribes and saves. For one already completed
    // ChangeOfferState returns at once, so the branch below does both.
    CompleteOffer();
    if (!wasActive) {
        // It ended before the answer came, and left the lists then; the state must still say that it was paid for.
        StopListeningForPurchases();
        SpecialOfferSystem::Instance()->SaveOfferDatas();
    }
    EventLogger::LogSpecialOfferPurchaseComplete(ID(), Info().ProductID(), EnumName(currentVisiblePurchaseArea),
                                                 TemplateID());
    CheckIfSpecialOfferGivesExtraMoves();
}

// A purchase from the menu panel queues the success panel as a command, so it takes its turn in
// the main flow. At the end of a game or in the store it opens immediately, outside the queue.
// Other areas show nothing.
void SpecialOffer::DisplayPurchaseSuccessPanel(VisibleAreas area, std::shared_ptr<Gifts::Gift> gift) {
    const auto& canvas = PurchaseCanvasController::Instance();
    if (area == VisibleAreas::MenuPanel) {
        const auto panel = canvas->PurchaseSuccessPanel();
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel,
                                                                             [panel, gift] {
                                                                                 // The panel and the gift are captured by value,
                                                                                 // because the command may run after this method has
                                                                                 // returned.
                                                                                 panel->Initialize(gift);
                                                                                 return Task();
                                                                             }),
                                              false, true);
    } else if (area == VisibleAreas::EndGamePanel || area == VisibleAreas::StorePanel) {
        canvas->OpenPurchaseSuccessPanel(std::move(gift));
    }
}

// Acts only on a level that is lost and not being left; elsewhere the purchase has no extra moves
// to give.
void SpecialOffer::CheckIfSpecialOfferGivesExtraMoves() {
    const auto& game = GameManager::Instance();
    // A player who gave the level up is not sent back into it.
    if (!game || !game->IsGameStatusMatch(GameStatus::Fail) || game->IsGameStatusMatch(GameStatus::Leaving)) {
        return;
    }
    const auto offer = EndGameOffers::Instance()->GetOffer(game->CurrentEndGameOfferIndex());
    UnplayedContinue::RecordBought();
    // While the store is open the moves are kept as a waiting offer, so that play does not resume
    // beneath it.
    if (StoreController::Instance() && StoreController::Instance()->isStoreOpen) {
        EndGameOffers::Instance()->SetWaitingOffer(EXTRA_MOVES, offer);
    } else {
        game->ContinueGameWithExtraMoves(EXTRA_MOVES, offer, 1);
    }
}

// `seconds` is the time that has passed, not the time left: with 50 remaining, 20 leaves 30, while
// 60 is held at 0 and completes the offer.
void SpecialOffer::SetRemainingTime(int seconds) {
    if (OfferState() != SpecialOfferState::Active) {
        return;
    }
    offerData.remainingSeconds = std::max(0, offerData.remainingSeconds - seconds);
    if (offerData.remainingSeconds == 0) {
        CompleteOffer();
    } else if (uiController) {
        uiController->SetTimerTexts();
    }
}

void SpecialOffer::CompleteOffer() {
    ChangeOfferState(SpecialOfferState::Completed);
    offerData.remainingSeconds = 0;
    CheckUIController();
}

// Ends the offer as passive instead of completed; the removal from the lists and the save are the
// same.
void SpecialOffer::DisableOffer() {
    ChangeOfferState(SpecialOfferState::Passive);
    offerData.remainingSeconds = 0;
}

bool SpecialOffer::ChangeOfferState(SpecialOfferState state) {
    // Ending an offer twice is harmless: the second call logs, signals and saves nothing.
    if (state == OfferState()) {
        return false;
    }
    // The system drops its hold on the offer below.
    const std::shared_ptr<SpecialOffer> self = Shared(this);
    if (state == SpecialOfferState::Active) {
        EventLogger::LogSpecialOfferStart(ID(), LoggedProductID(), TemplateID());
    } else {
        // Has no effect while a purchase is on its way; OnPurchaseComplete or Grant unsubscribes
        // later.
        StopListeningForPurchases();
        offerData.menuPanelImpressionCount = 0;
        if (const auto& system = SpecialOfferSystem::Instance()) {
            system->RemoveSpecialOffer(*this);
        }
        EventLogger::LogSpecialOfferComplete(ID(), LoggedProductID(), TemplateID());
    }
    // Changed after the removal, during which the offer still has its old state, and before the
    // signals, whose listeners must find the new one.
    offerData.offerState = state;
    SpecialOfferStateChanged(state);
    SpecialOfferSystem::OnAnySpecialOfferStateChanged(state);
    if (state != SpecialOfferState::Active) {
        if (const auto& system = SpecialOfferSystem::Instance()) {
            // Saved last, so that the stored data holds the new state.
            system->SaveOfferDatas();
        }
    }
    return true;
}
