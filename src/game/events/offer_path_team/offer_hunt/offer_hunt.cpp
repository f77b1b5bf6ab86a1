/*
 * Runs an event whose tokens climb a track of stages with gifts, next to an offer that depends on
 * what the player has bought so far. Collection and data.stages share one set of stages, which
 * ResetData copies from the fallback and ActivateEvent takes from the activation's data. Tokens go
 * to the cache of InGameEventSystem, capped to the room left on the track. The offer is picked
 * from the purchase total, while a finished purchase is matched by its product ID.
 */
#include "game/events/offer_path_team/offer_hunt/offer_hunt.h"

#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/offer_hunt/offer_hunt_screens.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/shop/purchases/in_app_purchase_controller.h"

REGISTER_TYPE(InGameEvents::OfferHunt);

namespace InGameEvents {

namespace OfferHuntEvent {

void OfferHuntStageInfo::Describe(Fields& fields) {
    StageInfo::Describe(fields);
    fields("gift", gift);
}

void OfferInfo::Describe(Fields& fields) {
    fields("minRequiredPurchaseCoefficientAmount", minRequiredPurchaseCoefficientAmount);
    fields("ID", ID);
    fields("gifts", gifts);
    fields.Required("inAppProduct", inAppProduct);
}

void OfferTemplate::Describe(Fields& fields) {
    fields.Required("offers", offers);
}

// Takes the last offer before the first whose minimum is above the amount, so the offers must be
// sorted by rising minimum. With minimums of 0, 10 and 50, an amount of 20 gives the second. The
// result is null when even the first is too high or there are none, and it points into offers.
const OfferInfo* OfferTemplate::GetAvailableOffer(float purchaseCoefficientAmount) const {
    const OfferInfo* candidate = nullptr;
    for (const OfferInfo& offer : offers) {
        if (offer.minRequiredPurchaseCoefficientAmount > purchaseCoefficientAmount) {
            break;
        }
        candidate = &offer;
    }
    return candidate;
}

} // namespace OfferHuntEvent

namespace {

namespace Track = IStageBasedAdditions;
using namespace OfferHuntEvent;

// Works on a copy, so the stages passed in keep their own gift fields. A stage whose gift is null
// stays in the list, which keeps the stage indexes unchanged.
std::shared_ptr<OfferHuntEvent::Stages> WithoutUnavailableItems(const OfferHuntEvent::Stages& stages) {
    auto copy = std::make_shared<OfferHuntEvent::Stages>(stages);
    for (OfferHuntStageInfo& stage : copy->items) {
        if (stage.gift) {
            stage.gift = Extensions::RemoveUnavailableItems(stage.gift);
        }
    }
    return copy;
}

} // namespace

void OfferHuntData::Describe(Fields& fields) {
    StageBasedData::Describe(fields);
    fields("stages", stages);
}

void OfferHunt::Describe(Fields& fields) {
    InGameEvent::Describe(fields);
    fields.Required("fallbackCollection", fallbackCollection);
    fields.Required("offerTemplate", offerTemplate);
    fields.Required("tokenIcon", tokenIcon);
    fields("eventsToBePassive", eventsToBePassive);
    fields("testValue", testValue);
}

void OfferHunt::ResetData() {
    data = {};
    // A copy, so that no run can change the stages that the event was made with.
    data.stages = fallbackCollection ? std::make_shared<OfferHuntEvent::Stages>(*fallbackCollection) : nullptr;
    collection = data.stages;
}

void OfferHunt::PrepareForInitialize() {
    Track::InitializeCollection<OfferHuntEvent::Stages>(*this, "");
    ResetData();
}

const EventRecordRule recordRule(InGameEventType::OfferHunt, QZPlayerPrefs::ReadsAsRecord<OfferHuntData>);

void OfferHunt::Initialize(const InGameEventData& record) {
    RestoreRunOrReset(record);
    // The track may have changed under the record.
    Track::ClampRestoredProgress(*this);
    // The products of a passive event are not fetched here; ActivateEvent does that when a run
    // starts.
    if (eventState != InGameEventState::Passive) {
        TryToFetchInAppProducts();
    }
}

bool OfferHunt::CanScoreBeIncreased() const {
    return InGameEvent::CanScoreBeIncreased() && data.eventScore < Track::MaxScore(*this);
}

int OfferHunt::GetFinalScore(int score) const {
    return score * LevelManager::Instance()->RewardMultiplier();
}

void OfferHunt::CacheEventScore() {
    if (eventState != InGameEventState::Active) {
        return;
    }
    // One token times the multiplier, cut to the room left: at 98 of 100, a multiplier of 5 gives
    // 2. The inner max keeps the upper bound from falling below 0, which std::clamp does not
    // allow.
    const int amount = std::clamp(GetFinalScore(1), 0, std::max(0, Track::MaxScore(*this) - data.eventScore));
    if (amount > 0) {
        InGameEventSystem::Instance()->CacheInGameEventItem(this, amount, true,
                                                            InventorySystem::Instance()->GetRewardMultiplier());
    }
}

// Counts the stages reached beyond those already shown. With 5 stages and 2 shown, a score inside
// index 4 gives 4 - 2 = 2. Once the last stage is full there is no further index to reach, so
// StageCount is used: 5 - 2 = 3.
int OfferHunt::ClaimableGiftCount() const {
    auto& self = const_cast<OfferHunt&>(*this);
    const int claimed = Track::LastShowedStageIndex(self);
    const int last = StageCount() - 1;
    if (data.currentStage == last && data.eventScore == Track::MaxScore(*this)) {
        return StageCount() - claimed;
    }
    return Track::GetStageIndex(*this, data.eventScore) - claimed;
}

InGameEventActivationInfo OfferHunt::IsReadyToActivateTutorial() {
    if (!IsItFirstActivationOfEvent()) {
        return {};
    }
    return InGameEventSystem::Instance()->IsInGameEventReadyToActivation(InGameEventType::OfferHunt);
}

void OfferHunt::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                              bool checkUIController) {
    Track::InitializeCollection<OfferHuntEvent::Stages>(*this, activationInfo.specificData);
    if (!collection) {
        Track::InitializeCollection<OfferHuntEvent::Stages>(*this, "");
    }
    // Filtered before it goes into the data, so the run keeps the stages without the unavailable
    // items. Both are set before the base activation, which then finds a fresh score.
    collection = WithoutUnavailableItems(*collection);
    data = {};
    data.stages = collection;
    InGameEvent::ActivateEvent(currentDate, activationInfo, checkUIController);
    TryToFetchInAppProducts();
}

// A tutorial that is due comes first and holds back all the rest. A full track asks to be shown
// until its final score has been shown.
bool OfferHunt::IsReadyToShow() {
    if (IsReadyToActivateTutorial().isReady) {
        return false;
    }
    if (isReadyToActivation) {
        return true;
    }
    if (eventState != InGameEventState::Passive && data.eventScore == Track::MaxScore(*this) &&
        Track::LastShownScore(*this) < data.eventScore) {
        return true;
    }
    return eventState == InGameEventState::Completed;
}

// Looked up on first use and then kept, even when null, so a later purchase that raises the total
// does not change the offer.
const OfferInfo* OfferHunt::OfferInfo() {
    if (!offerInfo) {
        const float total = InAppPurchaseController::InAppPurchaseData().GetTotalPurchaseCoefficientAmount(0);
        offerInfo = offerTemplate.GetAvailableOffer(total);
    }
    return *offerInfo;
}

// The const_cast lets OfferInfo fill its cache. The list is empty when no offer fits, the offer
// names no product or the controller returns none.
InAppProductList OfferHunt::GetInAppProducts() const {
    const auto offer = const_cast<OfferHunt&>(*this).OfferInfo();
    const auto product = offer && offer->inAppProduct
                             ? InAppPurchaseController::Instance()->GetInAppProduct(offer->inAppProduct->name)
                             : nullptr;
    return product ? InAppProductList{product} : InAppProductList{};
}

Ref<OfferHuntUIController> OfferHunt::OfferHuntUIController() const {
    return uiController.As<InGameEvents::OfferHuntUIController>();
}

Ref<Panel> OfferHunt::OfferHuntPanel() const {
    const auto controller = OfferHuntUIController();
    return controller ? Ref<Panel>(controller->OfferHuntPanel()) : nullptr;
}

void OfferHunt::OnPurchaseComplete(const std::string& packageID, bool isSucceeded) {
    // The history may already count this purchase and so point at another offer: the order names its own.
    const auto sold = std::ranges::find_if(offerTemplate.offers, [&packageID](const OfferHuntEvent::OfferInfo& offer) {
        return offer.inAppProduct &&
               InAppPurchaseController::Instance()->GetInAppProductID(offer.inAppProduct->name) == packageID;
    });
    // A package that no offer of this event sells is ignored.
    if (sold == offerTemplate.offers.end()) {
        return;
    }
    const auto controller = OfferHuntUIController();
    const auto panel = controller ? controller->ExistingOfferPanel() : nullptr;
    const bool isPanelShown = panel && panel->node->IsActiveInHierarchy();
    if (!isSucceeded) {
        if (isPanelShown) {
            panel->OnPurchaseFailed();
        }
        return;
    }
    // Muting comes before CollectItems, so that it is in force when the gifts are added. Without a
    // visible panel nothing is muted, but the gifts are still collected.
    if (isPanelShown) {
        for (const auto& gift : sold->gifts) {
            CurrencyObjectController::Instance()->MuteConsumableItemType(gift);
        }
    }
    GameEconomy::Instance()->CollectItems(sold->gifts, CurrencyChangeSource::OfferHunt, true, true);
    InAppPurchaseController::Instance()->lastPurchasedItems = sold->gifts;
    if (isPanelShown) {
        panel->OnPurchaseSucceeded(sold->gifts);
    }
}

} // namespace InGameEvents
