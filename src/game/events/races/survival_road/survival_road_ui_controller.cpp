/*
 * Links the event's state to the menu: it chooses the panel that a tap opens and works out the
 * button's badge and progress bar. The information and entry panels are created on first request
 * and then kept, while the button is computed afresh from the event each time. While enabled, the
 * controller listens for race state changes and hides the button once the road waits for a new
 * race.
 */
#include "game/events/races/survival_road/survival_road_ui_controller.h"

#include "game/events/races/survival_road/survival_road_full_screen_panel.h"
#include "game/events/races/survival_road/survival_road_info_panels.h"
#include "game/events/races/survival_road/survival_road_panels.h"
#include "game/events/races/ui/race_screens.h"
#include "game/level_ui/server_time.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"

REGISTER_TYPE(InGameEvents::SurvivalRoadEventButton);
REGISTER_TYPE(InGameEvents::SurvivalRoadUIController);

namespace InGameEvents {

namespace {

constexpr float PROGRESS_SECONDS = 0.5f;

} // namespace

void SurvivalRoadEventButton::Describe(Fields& fields) {
    fields("clickAction", clickAction);
    fields.Operation("TryToOpenPanel", [this] { TryToOpenPanel(); });
}

// Runs the bound actions in their stored order; with none bound, a tap does nothing.
void SurvivalRoadEventButton::TryToOpenPanel() {
    for (const Binding& action : clickAction) {
        action();
    }
}

void SurvivalRoadUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
    fields.Required("infoPanelPrefab", infoPanelPrefab);
    fields.Required("entryPanelPrefab", entryPanelPrefab);
}

void SurvivalRoadUIController::OnEnable() {
    // Has to precede the subscription, because GetSurvivalRoad reads the event that is attached
    // here.
    AttachTo<SurvivalRoad>();
    GetSurvivalRoad()->OnRaceStateChanged.Subscribe(this, &SurvivalRoadUIController::CheckUIsForStateChange);
}

void SurvivalRoadUIController::OnDisable() {
    InGameEventUIController::OnDisable();
    // The event may be absent by now, hence the test. The pair given here must match the one in
    // OnEnable, or the event would go on calling a disabled controller.
    if (const Ref<SurvivalRoad> road = GetSurvivalRoad()) {
        road->OnRaceStateChanged.Unsubscribe(this, &SurvivalRoadUIController::CheckUIsForStateChange);
    }
}

Ref<SurvivalRoadPanel> SurvivalRoadUIController::SurvivalRoadPanel() {
    return EventPanel().As<InGameEvents::SurvivalRoadPanel>();
}

Ref<SurvivalRoadInfoPanel> SurvivalRoadUIController::SurvivalRoadInfoPanel() {
    // If creation or the cast yields null, nothing is kept and the next request tries again.
    if (!infoPanel) {
        infoPanel = CreatePanel(infoPanelPrefab, menuController->menuUIController->eventPanelsTransform)
                        .As<InGameEvents::SurvivalRoadInfoPanel>();
    }
    return infoPanel;
}

Ref<SurvivalRoadEntryPanel> SurvivalRoadUIController::SurvivalRoadEntryPanel() {
    if (!entryPanel) {
        entryPanel = CreatePanel(entryPanelPrefab, menuController->menuUIController->eventPanelsTransform)
                         .As<InGameEvents::SurvivalRoadEntryPanel>();
    }
    return entryPanel;
}

void SurvivalRoadUIController::InitializeEventButton() {
    SurvivalRoad& road = *GetSurvivalRoad();
    const int pending = InGameEventSystem::Instance()->GetLastCollectedItemCount(road.EventType());
    // Steps just collected are held back so that the progress animation can add them: at step 4
    // with 1 pending, the button first shows 3.
    const int shown = pending >= 1 ? road.CurrentStepIndex() - pending : road.CurrentStepIndex();
    eventButton->CheckLockObjectState();
    const bool isRunning =
        road.eventState == InGameEventState::Active || road.eventState == InGameEventState::Completed;
    // Leaves the badge and the bar as they were; only the lock has been refreshed by then.
    if (!isRunning || road.RaceState() == SurvivalRoadRaceState::WaitingForNewRace) {
        return;
    }
    // Compares the held-back step, not the current one, so the claim badge does not appear before
    // the bar has visibly reached the end.
    if (road.RaceState() == SurvivalRoadRaceState::Finished && shown == road.StepCount()) {
        SetNotificationObjectState(true, road.IsReadyToClaimRaceRewards() ? 1 : 0);
    } else {
        SetNotificationObjectState(road.eventState == InGameEventState::Completed || road.isReadyToActivation, 0);
    }
    SetEventButtonProgressionFillAmount(
        {.current = std::max(0, shown), .max = road.StepCount(), .showClaim = true, .duration = PROGRESS_SECONDS});
}

Task SurvivalRoadUIController::SetEventButtonProgression(bool) {
    SurvivalRoad& road = *GetSurvivalRoad();
    const Ref<SurvivalRoadUIController> self = this;
    co_await SetEventButtonProgressionFillAmount({.current = road.CachedStepIndex(),
                                                  .max = road.StepCount(),
                                                  .target = road.CurrentStepIndex(),
                                                  .showClaim = true,
                                                  .duration = PROGRESS_SECONDS});
    // Sets the badge that InitializeEventButton withheld while the last step was pending, and only
    // after the bar has filled.
    if (self && road.RaceState() == SurvivalRoadRaceState::Finished && road.CurrentStepIndex() == road.StepCount()) {
        self->SetNotificationObjectState(true, road.IsReadyToClaimRaceRewards() ? 1 : 0);
    }
}

// The introduction takes precedence. After it, the pop-up covers a race that is ready or waiting,
// and a completed event with nothing to claim; all other cases, such as a running race or a
// claimable reward, lead to the road screen.
void SurvivalRoadUIController::ShowPanel() {
    const Ref<SurvivalRoad> road = GetSurvivalRoad();
    Ref<Panel> chosen;
    if (road->IsReadyToIntroduce()) {
        chosen = IntroduceOr(SurvivalRoadPanel());
        // With nothing to show, the notification stays on, as it does after the connection warning
        // below; it is cleared only once a panel is shown.
        if (!chosen) {
            return;
        }
    } else if (road->RaceState() == SurvivalRoadRaceState::ReadyToStart ||
               road->RaceState() == SurvivalRoadRaceState::WaitingForNewRace ||
               (road->eventState == InGameEventState::Completed && !road->IsReadyToClaimRaceRewards())) {
        chosen = SurvivalRoadPanel();
    } else {
        const Ref<SurvivalRoadFullScreenPanel> screen = road->SurvivalRoadFullScreenPanel();
        if (!screen->Displayable()) {
            RaceScreens::WarnOfConnection();
            return;
        }
        chosen = screen;
    }
    MenuCommands::ShowNow(chosen);
    SetNotificationObjectState(false);
}

void SurvivalRoadUIController::ShowInfoPanel(Ref<Panel> sourcePanel) {
    // The source panel is queued before the overlay is shown, so that it is already in line when
    // the overlay closes.
    MenuCommands::ShowNext(sourcePanel);
    MenuCommands::ShowNow(SurvivalRoadInfoPanel());
}

void SurvivalRoadUIController::CheckUIsForStateChange(SurvivalRoadRaceState raceState) {
    // Acts on this one state only; showing the button again is not done here. The button may be
    // unset or already hidden, and then nothing happens.
    if (raceState == SurvivalRoadRaceState::WaitingForNewRace && eventButton && eventButton->node->IsActiveSelf()) {
        SetEventButtonState(false);
    }
}

} // namespace InGameEvents
