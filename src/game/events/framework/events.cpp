/*
 * Offers the event system to the rest of the game as free functions, so that callers depend on the
 * events header and not on the system itself. Except for the static calls and the two button
 * functions, they work on the system's instance, so AreThere() has to hold before they are used.
 * The button functions go through the event's UI controller and have an answer for an event
 * without one. Nothing is stored here.
 */
#include "game/event_face/events.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/server/transport/sync_mode.h"

namespace InGameEvents::Events {

bool AreThere() {
    return bool(InGameEventSystem::Instance());
}

bool IsSwitchedOn() {
    return InGameEventSystem::IsSwitchedOn();
}

Ref<InGameEvent> Find(InGameEventType type) {
    // Can be null when the game has no event of the type, so test the result before use.
    return InGameEventSystem::Instance()->GetInGameEvent(type);
}

std::vector<Ref<InGameEvent>> All() {
    return InGameEventSystem::Instance()->AllEvents();
}

InGameEventActivationInfo ReadinessToActivate(InGameEventType type) {
    return InGameEventSystem::Instance()->IsInGameEventReadyToActivation(type);
}

void Activate(const Ref<InGameEvent>& event, const InGameEventActivationInfo& activationInfo, bool checkUIController) {
    // The dates and the source in the activation info become the run's own. Pass on the answer of
    // ReadinessToActivate(), and only after its isReady has been found true.
    InGameEventSystem::ActivateEvent(event, activationInfo, checkUIController);
}

void ForceRefresh(InGameEventType type) {
    InGameEventSystem::Instance()->ForceRefreshInGameEvent(type);
}

CachedItems CachedItemsOfTheLevel(bool checkInvalidScores) {
    return InGameEventSystem::Instance()->GetCachedInGameEventItems(checkInvalidScores);
}

void CollectCachedItems() {
    InGameEventSystem::Instance()->CollectCachedInGameEventItems();
}

void ResetCachedItems() {
    InGameEventSystem::Instance()->ResetCachedInGameEventItems();
}

std::vector<std::shared_ptr<GameUnit>> GameUnits() {
    return InGameEventSystem::Instance()->GetGameUnits();
}

void ResetSpawnConditions() {
    InGameEventSystem::Instance()->ResetInGameEventsSpawnConditions();
}

Task CollectTokenFromGift(std::shared_ptr<Gifts::InGameEventToken> token) {
    // The token is handed over by move, so the caller's pointer is empty afterwards if it was
    // moved in as well.
    return InGameEventSystem::Instance()->CollectInGameEventItemFromGift(std::move(token));
}

Task AnimateSelfAnimations() {
    return InGameEventSystem::Instance()->AnimateSelfAnimations();
}

void DisplayButtonMessages() {
    InGameEventSystem::Instance()->DisplayButtonMessages();
}

std::optional<std::string> WindowToDownloadAssetsAhead(InGameEventType type) {
    return InGameEventSystem::Instance()->IsInGameEventReadyToDownloadAddressableAssets(type);
}

Ref<Node> ButtonOrigin(const InGameEvent& event) {
    const Ref<InGameEventUIController> controller = event.GetUIController();
    // Null for an event without a controller, so a caller that animates towards the button needs
    // another target or must skip the animation.
    return controller ? controller->GetEventButtonOrigin() : nullptr;
}

Task RefreshButtonProgression(const InGameEvent& event, bool withAnimation) {
    const Ref<InGameEventUIController> controller = event.GetUIController();
    // An event without a controller has no button to refresh and gives back an empty task.
    return controller ? controller->SetEventButtonProgression(withAnimation) : Task();
}

void TakeCalendar(const std::string& calendarJson) {
    // Handing over the calendar is also what sets off the system's attempt to initialize.
    InGameEventSystem::Instance()->TryToInitialize(calendarJson);
}

void OverrideRemoteData(const std::optional<std::string>& json) {
    InGameEventSystem::Instance()->OverrideInGameEventRemoteData(json);
}

std::string SerializedData() {
    return InGameEventSystem::Instance()->GetSerializedData();
}

void OverrideLocalDataByCloudData(const std::string& json, bool modifyRuntimeScripts) {
    InGameEventSystem::Instance()->OverrideLocalDataByCloudData(json, modifyRuntimeScripts);
}

void ResyncTimersToServer() {
    // The mode is fixed to success, so this belongs after a time sync that has succeeded.
    InGameEventSystem::Instance()->ResyncRemainingTimes(SyncMode::Success);
}

} // namespace InGameEvents::Events
