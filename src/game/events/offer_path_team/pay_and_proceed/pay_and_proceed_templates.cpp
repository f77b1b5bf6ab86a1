/*
 * Turns the calendar's JSON into a chain of steps and cuts out those already bought. Read removes
 * null steps, and SkipBoughtSteps relies on that, since it dereferences each one. A step's product
 * serves as a name, by which the shop is asked for the full product at the time of use. The
 * template catalog ends the event when its look is unknown.
 */
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed_templates.h"

#include "engine/core/json.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed.h"
#include "game/shop/purchases/in_app_purchase_controller.h"

REGISTER_TYPE(InGameEvents::PayAndProceedEvent::PayAndProceedGiftCollectionItem);
REGISTER_TYPE(InGameEvents::PayAndProceedEvent::PayAndProceedGiftCollection);
REGISTER_TYPE(InGameEvents::PayAndProceedEvent::Template);
REGISTER_TYPE(InGameEvents::PayAndProceedEvent::TemplateCatalog);

namespace InGameEvents::PayAndProceedEvent {

void PayAndProceedGiftCollectionItem::Describe(Fields& fields) {
    Gift::Describe(fields);
    fields("inAppProduct", inAppProduct);
}

std::shared_ptr<::InAppProduct> PayAndProceedGiftCollectionItem::InAppProduct() const {
    const auto& shop = InAppPurchaseController::Instance();
    // Null can mean a free step or a shop that is not up yet; IsPaid tells the two apart.
    return inAppProduct && shop ? shop->GetInAppProduct(inAppProduct->name) : nullptr;
}

void PayAndProceedGiftCollection::Describe(Fields& fields) {
    Collection::Describe(fields);
    fields("templateID", templateID);
}

std::shared_ptr<PayAndProceedGiftCollection> PayAndProceedGiftCollection::Read(std::string_view json) {
    auto chain = Json::Read<std::shared_ptr<PayAndProceedGiftCollection>>(json);
    if (!chain) {
        return nullptr;
    }
    for (auto& step : chain->items) {
        if (!step) {
            continue;
        }
        if (!step->collectionInfo) {
            step->collectionInfo = Gifts::CollectionInfo{};
        }
        // The copy keeps the step's class, and with it the product that makes the step a paid one.
        const auto copy =
            std::dynamic_pointer_cast<PayAndProceedGiftCollectionItem>(Extensions::RemoveUnavailableItems(step));
        // If no step of this class comes back, the parsed one stays in the chain with its items
        // unfiltered.
        if (copy) {
            step = copy;
        }
    }
    // Nulls are removed only after the loop, because erasing inside it would invalidate its
    // iterators.
    std::erase(chain->items, nullptr);
    return chain;
}

int SkipBoughtSteps(PayAndProceedGiftCollection& chain, int boughtCount) {
    auto& steps = chain.items;
    std::vector<int> paid;
    for (int index = 0; index < std::ssize(steps); ++index) {
        if (steps[index]->IsPaid()) {
            paid.push_back(index);
        }
    }
    // The strict bound guarantees that `paid[boughtCount]` exists: with two paid steps, a count of
    // two or more drops nothing.
    if (boughtCount < 1 || std::ssize(paid) <= boughtCount) {
        return 0;
    }
    const int before = static_cast<int>(steps.size());
    // For free, paid, free, paid, paid and a count of 1, `paid` is {1, 3, 4}: steps 1 and 2 go,
    // free, paid, paid remain, and the answer is 2.
    steps.erase(steps.begin() + paid.front(), steps.begin() + paid[boughtCount]);
    return before - static_cast<int>(steps.size());
}

void TemplateCatalog::OnUnknownID() {
    // A run whose look is gone cannot be shown: it ends, whatever its state.
    if (const auto event = InGameEventSystem::Instance()->GetInGameEvent<PayAndProceed>()) {
        event->DisableEvent(true);
    }
}

} // namespace InGameEvents::PayAndProceedEvent
