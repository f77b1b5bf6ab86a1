#pragma once

#include "game/events/framework/lifecycle/stage_track_event.h"
#include "game/foundation/signals.h"

namespace InGameEvents {

namespace StageTrackOffers {

/// Has the shop fetch the holder's listings once the shop is there, unless the lifetime ends first.
Task FetchOnceTheShopIsUp(const Interfaces::IInAppProductHolder& holder, CancellationToken lifetime);
/// Whether the first of the holder's listings has been fetched; false without any.
bool AreFetched(const Interfaces::IInAppProductHolder& holder);

} // namespace StageTrackOffers

/// A stage track event that sells something of its own in the shop. While it is enabled it counts each level that
/// starts and hears of every purchase, before any panel of its offer exists, so that such a panel finds the purchase
/// already recorded.
template <std::derived_from<StageInfo> Stage, std::derived_from<StageBasedData> Record>
class StageTrackOfferEvent : public StageTrackEvent<Stage, Record>, public Interfaces::IInAppProductHolder {
public:
    Task FetchInAppProducts() override { return TryToFetchInAppProducts(); }
    bool DidInAppsInitialized() const override { return StageTrackOffers::AreFetched(*this); }

protected:
    void OnEnable() override {
        LevelSignals::OnLevelStarted.Subscribe(this, &StageTrackOfferEvent::CacheEventScore);
        CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &StageTrackOfferEvent::OnPurchaseComplete);
    }

    void OnDisable() override {
        LevelSignals::OnLevelStarted.Unsubscribe(this);
        CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    }

    /// Caches what the level that starts would earn the run.
    virtual void CacheEventScore() = 0;
    /// Every purchase that the shop completes, the event's own or not.
    virtual void OnPurchaseComplete(const std::string& packageID, bool isSucceeded) = 0;

    Task TryToFetchInAppProducts() { return StageTrackOffers::FetchOnceTheShopIsUp(*this, this->Lifetime()); }
};

} // namespace InGameEvents
