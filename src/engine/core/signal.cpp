#include "engine/core/signal.h"

#include "engine/core/per_run.h"

#include <algorithm>

namespace {

struct StaticHandler : Object {
    std::string DebugName() const override { return "A static handler"; }
};

PerRun<StaticHandler> runOwner;
std::uint64_t lastSubscription = 0;

} // namespace

Object* SignalBase::RunOwner() {
    return &*runOwner;
}

Subscription SignalBase::Add(Object* owner, Key key, std::shared_ptr<void> handler) {
    auto grown = std::make_shared<std::vector<Slot>>();
    if (slots) {
        grown->reserve(slots->size() + 1);
        std::ranges::copy_if(*slots, std::back_inserter(*grown), [](const Slot& slot) { return bool(slot.owner); });
    }
    const Subscription id{++lastSubscription};
    grown->push_back({owner, key, id, std::move(handler)});
    slots = std::move(grown);
    return id;
}

void SignalBase::RemoveIf(const std::function<bool(const Slot&)>& isRemoved) {
    if (slots && std::ranges::any_of(*slots, isRemoved)) {
        auto kept = std::make_shared<std::vector<Slot>>(*slots);
        std::erase_if(*kept, isRemoved);
        slots = std::move(kept);
    }
}

void SignalBase::Unsubscribe(Subscription subscription) {
    RemoveIf([subscription](const Slot& slot) { return slot.id == subscription; });
}

void SignalBase::Unsubscribe(const Object* owner) {
    RemoveIf([owner](const Slot& slot) { return slot.owner == owner; });
}

void SignalBase::RemoveLast(const Object* owner, Key key) {
    if (!slots) {
        return;
    }
    const auto last = std::find_if(slots->rbegin(), slots->rend(),
                                   [&](const Slot& slot) { return slot.owner == owner && slot.key == key; });
    if (last != slots->rend()) {
        Unsubscribe(last->id);
    }
}

bool SignalBase::HasListeners() const {
    return slots && std::ranges::any_of(*slots, [](const Slot& slot) { return bool(slot.owner); });
}

void SignalBase::Dispatch(void (*invoke)(void*, void*), void* call) const {
    // From here on `this` is not used: a handler may destroy the signal.
    const auto snapshot = slots;
    if (!snapshot) {
        return;
    }
    for (const Slot& slot : *snapshot) {
        if (Object* owner = slot.owner.Get()) {
            const auto pin = owner->weak_from_this().lock();
            try {
                invoke(slot.handler.get(), call);
            } catch (...) {
                Log::CurrentException(pin ? pin.get() : slot.owner.Get());
            }
        }
    }
}
