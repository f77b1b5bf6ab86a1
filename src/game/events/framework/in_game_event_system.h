#pragma once

#include "engine/core/ordered_map.h"
#include "engine/core/per_run.h"
#include "game/economy/gifts/gift_items.h"
#include "game/event_face/events.h"
#include "game/event_face/in_game_event.h"
#include "game/events/framework/calendar/in_game_event_calendar.h"
#include "game/events/framework/calendar/in_game_event_remote_data.h"
#include "game/foundation/singleton.h"
#include "game/server/transport/sync_mode.h"

class GameUnit;

namespace InGameEvents {

/// The manager of the live events. It saves and restores them, starts them by the remote rules or the server's
/// calendar, runs their timers, and holds what a level earns for them until the level is won.
class InGameEventSystem : public Singleton<InGameEventSystem> {
public:
    /// For the events' own data.
    static constexpr JsonMode JSON_MODE = JsonMode::OmitDefaults;

    /// How far an event is from starting by the calendar, and the window that it would get.
    struct CalendarCheck {
        ActivationDependency passed = ActivationDependency::None;
        DateWindow window;
        std::string eventSpecificData;
    };

    using CachedItem = Events::CachedItem;
    using CachedItems = Events::CachedItems;

    void Describe(Fields& fields) override;

    /// Both are empty when there is no such event.
    Ref<InGameEvent> GetInGameEvent(InGameEventType type) const;
    /// The event of exactly this class.
    template <class Event>
    Ref<Event> GetInGameEvent() const {
        return GetInGameEvent(typeid(Event)).template As<Event>();
    }

    /// A copy of the list, which the caller may walk while events start or end.
    std::vector<Ref<InGameEvent>> AllEvents() const { return inGameEvents; }

    /// Takes the calendar's JSON, and applies it once the remote configuration is in and no level is being played.
    void TryToInitialize(const std::string& calendarJson);
    bool IsCalendarDataReceived() const { return inGameEventCalendar.has_value(); }
    /// Whether the events hold their stored records yet.
    bool IsDataLoaded() const { return isDataLoaded; }
    /// Installs the rules of the remote configuration; an empty text means none. Without a text the present ones stay.
    void OverrideInGameEventRemoteData(const std::optional<std::string>& json);
    bool IsRemoteDataAvailableForInGameEvent(InGameEventType type) const;

    /// Starts every event that is ready.
    void CheckInGameEvents();
    void CheckCalenderFreeInGameEvents();
    /// False when it is not ready, or when this is a first run that its tutorial starts.
    bool TryToActivateInGameEvent(const Ref<InGameEvent>& event, bool checkUIController);
    InGameEventActivationInfo IsInGameEventReadyToActivation(InGameEventType type) const;
    /// The same for an announced first run that the player taps on its button: the remote rules let the player pick
    /// it out of its group's turn, while nothing else of the group runs.
    InGameEventActivationInfo IsReadyToActivateAtPlayersTap(InGameEventType type) const;
    CalendarCheck CheckInGameEventActivationDependencies(InGameEventType type) const;
    /// The window's text for the event, if its assets may be fetched ahead of its start.
    std::optional<std::string> IsInGameEventReadyToDownloadAddressableAssets(InGameEventType type) const;
    static void ActivateEvent(const Ref<InGameEvent>& event, const InGameEventActivationInfo& activationInfo,
                              bool checkUIController);
    /// True when the event's first run waits for its tutorial, which is then queued.
    bool ActivateInGameEventFromDebugger(InGameEventType type);
    /// Ends the active events that the calendar does not list, whatever started them.
    void ClearDeprecatedEvents();
    /// Notes that a push message has named the event.
    void ForceRefreshInGameEvent(InGameEventType type) { forceRefreshEvent.insert(type); }

    void SyncRemainingTimes(float seconds);
    /// On `Success`, sets the timers from the server's clock.
    void ResyncRemainingTimes(SyncMode mode);

    void SaveEventDatas();
    /// The upload is not waited for.
    void SaveEventDatasToCloud();
    /// Saves the records, here and to the cloud, at the end of this frame: for the end of a run or of a round within
    /// it, once whatever ended it has settled what the run holds. Stored then, a kill cannot find the run going on,
    /// to be ended anew with other results, nor can the server's copy bring it back.
    void SaveEventDatasAtFrameEnd() { isSaveOwed = true; }
    /// Run by the frame loop before the frame's commit.
    void SaveWhatTheFrameOwes();
    /// The records as they were last saved.
    std::string GetSerializedData() const;
    /// Without `modifyRuntimeScripts` the server's copy is only stored, and takes effect at the next start.
    void OverrideLocalDataByCloudData(const std::string& json, bool modifyRuntimeScripts);

    /// Sets, or adds to, what winning this level earns an active event.
    void CacheInGameEventItem(const Ref<InGameEvent>& event, int amount, bool increaseItemCount = true,
                              int multiplier = 1);
    /// A copy. With `checkInvalidScores` the entries that can no longer be credited are dropped first.
    CachedItems GetCachedInGameEventItems(bool checkInvalidScores);
    std::vector<Ref<InGameEvent>> GetInGameEventsWithInvalidCachedScore() const;
    /// The entries stay after a win, until the next level, so that the menu can show what was earned.
    int GetCachedInGameEventItemCount(const Ref<InGameEvent>& event) const;
    int GetLastCollectedItemCount(InGameEventType type) const;
    int GetCachedInGameEventCountForAnimation() const;
    /// Credits the entries, and saves.
    void CollectCachedInGameEventItems();
    void ResetCachedInGameEventItems() { cachedItems.clear(); }
    Task CollectInGameEventItemFromGift(std::shared_ptr<Gifts::InGameEventToken> token);

    /// One draw for each active event that drops pieces into levels.
    std::vector<std::shared_ptr<GameUnit>> GetGameUnits();
    void ResetInGameEventsSpawnConditions();

    /// Lets each event move its menu button, when its score has changed without a level.
    Task AnimateSelfAnimations();
    /// Lets the first button that has a message show it.
    void DisplayButtonMessages();
    /// The active and completed events, in the order of their pins.
    std::vector<Ref<InGameEvent>> TryToGetDisplayingEventsPins() const;

    std::vector<Ref<InGameEvent>> inGameEvents;
    InGameEventDatas inGameEventDatas;
    std::optional<InGameEventRemoteData> inGameEventRemoteData;
    std::optional<InGameEventCalendar> inGameEventCalendar;

    /// Keeps the manager from starting events and from supplying pieces.
    static inline PerRun<bool> isDebugMode;
    /// False while the game's settings or the debug flag keep the events from starting.
    static bool IsSwitchedOn();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    Ref<InGameEvent> GetInGameEvent(const std::type_info& eventClass) const;
    InGameEventActivationInfo IsReadyToActivate(InGameEventType type, bool isPlayersPick) const;
    Task Initialize();
    void OverrideInGameEventRequiredLevelIndexes();

    void LoadDatas();
    /// Counts the running timers down by the time since the loaded records were taken.
    void SyncTimeAwaySinceLoad();
    void InitializeAllInGameEvents();
    void ClearNonInteractableEvents();
    void ClearRunningEvents();
    void SetEventDatas();

    /// For development: the two texts after it take the place of the server's and the remote configuration's.
    bool useEventCalendarOnInspector = false;
    std::string eventCalendarData;
    std::string inGameEventRemoteDataForDebugging;

    bool isDataLoaded = false;
    bool isSaveOwed = false;
    /// When the records read at wake had been taken. Their timers hold what passed until then, which after a kill may
    /// be later than the last session mark.
    JsonDateTime loadedSyncTime;
    CachedItems cachedItems;
    std::set<InGameEventType> forceRefreshEvent;
};

} // namespace InGameEvents
