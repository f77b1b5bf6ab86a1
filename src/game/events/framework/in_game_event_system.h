#pragma once

#include "engine/core/per_run.h"
#include "game/economy/gifts/gift_items.h"
#include "game/events/framework/in_game_event.h"
#include "game/server/transport/sync_mode.h"

class GameUnit;

namespace InGameEvents {

// NOT BUILT YET
/// Holds the live events and runs their calendar.
class InGameEventSystem {
public:
    static InGameEventSystem* Instance() {
        static InGameEventSystem instance;
        return &instance;
    }

    void ResetInGameEventsSpawnConditions() {}
    void CacheInGameEventItem(Ref<InGameEvent> targetEvent, int amount, bool increaseItemCount, int multiplier) {}
    void ResetCachedInGameEventItems() {}
    void CollectCachedInGameEventItems() {}
    /// What the last level earned for an event: the amount and its multiplier.
    using CachedItems = std::vector<std::pair<Ref<InGameEvent>, std::pair<int, int>>>;

    template <class Event>
    Ref<Event> GetInGameEvent() {
        static PerRun<std::shared_ptr<Event>> event;
        if (!*event) {
            event = std::make_shared<Event>();
        }
        return *event;
    }

    Ref<InGameEvent> GetInGameEvent(InGameEventType type) { return nullptr; }

    /// The JSON of the remote configuration; nothing when it could not be fetched.
    void OverrideInGameEventRemoteData(const std::optional<std::string>& json) {}
    bool IsInGameEventReadyToDownloadAddressableAssets(InGameEventType type) { return false; }
    void CollectInGameEventItemFromGift(std::shared_ptr<Gifts::InGameEventToken> token) {}
    CachedItems GetCachedInGameEventItems(bool checkInvalidScores) { return {}; }
    Task AnimateSelfAnimations() { return {}; }
    void DisplayButtonMessages() {}
    /// The pieces that running events want dropped into a level.
    std::vector<std::shared_ptr<GameUnit>> GetGameUnits() { return {}; }

    std::vector<Ref<InGameEvent>> inGameEvents;

    std::string GetSerializedData() { return ""; }
    void TryToInitialize(const std::string& calendarJson) {}
    void OverrideLocalDataByCloudData(const std::string& json, bool modifyRuntimeScripts) {}
    void ResyncRemainingTimes(SyncMode mode) {}
};

} // namespace InGameEvents
