/*
 * Drives the streak race's panels, its pin and its menu button. The controller picks what to open
 * from the race's state, and both panels send their info button to the controller, which shows the
 * information with that panel queued behind it. The full-screen panel turns the streak into
 * particle settings each time its states are set while the race is active.
 */
#include "game/events/races/streak_race/streak_race_screens.h"

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/text/text.h"
#include "game/economy/presentation/gift_area.h"
#include "game/events/races/streak_race/streak_indicator.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"

REGISTER_TYPE(InGameEvents::StreakRacePanel);
REGISTER_TYPE(InGameEvents::StreakRaceFullScreenPanel);
REGISTER_TYPE(InGameEvents::StreakRacePin);
REGISTER_TYPE(InGameEvents::StreakRaceUIController);
REGISTER_TYPE(InGameEvents::StreakRaceEventButton);

namespace InGameEvents {

void StreakRaceEventButton::Describe(Fields& fields) {
    LadderRaceEventButton::Describe(fields);
    fields.Operation("TryToOpenStreakRacePanel", [this] { TryToOpenStreakRacePanel(); });
}

namespace {

/// The circles behind the strip, and the ring of its stars, from no streak to the top multiplier.
constexpr float MIN_CIRCLE_SIZE = 3;
constexpr float MAX_CIRCLE_SIZE = 11;
constexpr float MIN_RADIUS = 0;
constexpr float MAX_RADIUS = 3;

// Null when there is no race or its controller is of another kind, so callers test the result
// before use.
Ref<StreakRaceUIController> ControllerOf(const Ref<InGameEvent>& race) {
    return race ? race->GetUIController().As<StreakRaceUIController>() : nullptr;
}

} // namespace

void StreakRacePanel::Describe(Fields& fields) {
    LadderRaceEntryPanel::Describe(fields);
    fields("animator", animator);
}

Task StreakRacePanel::Open(Action callback) {
    Task opening = LadderRaceEntryPanel::Open(std::move(callback));
    if (animator) {
        // Set before the opening is awaited, so the intro need not wait until the panel is open.
        animator->SetTrigger("Intro");
    }
    co_await opening;
}

void StreakRacePanel::OnInfoButtonClicked() {
    if (const Ref<StreakRaceUIController> controller = ControllerOf(inGameEvent)) {
        controller->ShowInfoPanel(this);
    }
}

void StreakRaceFullScreenPanel::Describe(Fields& fields) {
    LadderRaceFullScreenPanel::Describe(fields);
    fields.Required("streakIndicator", streakIndicator);
    fields.Required("giftArea", giftArea);
    fields("animationMask", animationMask);
    fields("animator", animator);
    fields("stars", stars);
    fields("circles", circles);
}

Task StreakRaceFullScreenPanel::Open(Action callback) {
    streakIndicator->Initialize();
    co_await LadderRaceFullScreenPanel::Open(std::move(callback));
}

void StreakRaceFullScreenPanel::SetPanelStates() {
    LadderRaceFullScreenPanel::SetPanelStates();
    const bool isRunning = Race().RaceState() == StreakRace::RaceState::Active;
    streakIndicator->node->SetActive(isRunning);
    if (animationMask) {
        animationMask->SetActive(isRunning);
    }
    if (isRunning) {
        SetAnimationState();
    }
}

// Both values grow linearly over the 4 steps from no streak to the longest. At a streak of 2 the
// circles get size (11 - 3) / 4 * 2 + 3 = 7 and the stars radius (3 - 0) / 4 * 2 + 0 = 1.5.
void StreakRaceFullScreenPanel::SetAnimationState() {
    if (animator) {
        animator->SetTrigger("Idle");
    }
    // The unchecked cast relies on Awake, which binds this panel to a StreakRace.
    const auto& race = static_cast<const StreakRace&>(Race());
    const float steps = static_cast<float>(StreakRace::MULTIPLIERS.size() - 1);
    const float streak = static_cast<float>(race.StreakCount());
    if (circles) {
        circles->Settings().size = (MAX_CIRCLE_SIZE - MIN_CIRCLE_SIZE) / steps * streak + MIN_CIRCLE_SIZE;
    }
    if (stars) {
        stars->Settings().radius = (MAX_RADIUS - MIN_RADIUS) / steps * streak + MIN_RADIUS;
    }
}

void StreakRaceFullScreenPanel::SetPrizeImage(const std::shared_ptr<Gifts::Gift>& gift) {
    giftArea->Reset();
    giftArea->node->SetActive(gift != nullptr);
    if (gift) {
        giftArea->Initialize(gift);
    }
}

Task StreakRaceFullScreenPanel::CollectGift(std::shared_ptr<Gifts::Gift> gift, Action end) {
    const Ref<StreakRaceFullScreenPanel> self = this;
    co_await giftArea->CollectGift(Source(), {.onClick = end, .moveDuration = 1});
    // The panel may have been destroyed or hidden while the gift was being collected, so it is
    // closed only if still shown.
    if (self && self->node->IsActiveInHierarchy()) {
        self->Close();
    }
}

void StreakRaceFullScreenPanel::OnInfoButtonClicked() {
    if (const Ref<StreakRaceUIController> controller = ControllerOf(inGameEvent)) {
        controller->ShowInfoPanel(this);
    }
}

void StreakRacePin::Describe(Fields& fields) {
    fields.Required("multiplierText", multiplierText);
}

void StreakRacePin::SetBadge(int multiplier) {
    // The cache starts at -1, which is no entry of MULTIPLIERS, so the first badge is written and
    // later equal ones leave the text alone.
    if (multiplier == cachedMultiplier) {
        return;
    }
    cachedMultiplier = multiplier;
    multiplierText->SetText("X" + std::to_string(multiplier));
}

void StreakRaceUIController::Describe(Fields& fields) {
    LadderRaceUIController::Describe(fields);
    fields.Required("infoPanelPrefab", infoPanelPrefab);
}

Ref<StreakRacePanel> StreakRaceUIController::StreakRacePanel() {
    // Qualified, since inside this class the plain name means the method and not the panel type.
    return EventPanel().As<InGameEvents::StreakRacePanel>();
}

Ref<StreakRaceFullScreenPanel> StreakRaceUIController::StreakRaceFullScreenPanel() {
    return EventFullScreenPanel().As<InGameEvents::StreakRaceFullScreenPanel>();
}

Ref<Panel> StreakRaceUIController::StreakRaceInfoPanel() {
    // Created on first use and kept, so later calls return the same panel.
    if (!infoPanel) {
        infoPanel = CreatePanel(infoPanelPrefab, menuController->menuUIController->eventPanelsTransform);
    }
    return infoPanel;
}

void StreakRaceUIController::ShowInfoPanel(Ref<Panel> sourcePanel) {
    // The source is queued first, so that it is already waiting when the information takes the
    // screen.
    MenuCommands::ShowNext(sourcePanel);
    MenuCommands::ShowNow(StreakRaceInfoPanel());
}

// The order of the cases matters: introduction and tutorial come before the state is looked at. A
// race in ReadyToStart begins here only when a first score above 0 is held; with 0 it falls
// through to the entry panel. Without a race the method returns early and leaves the notification
// as it was.
void StreakRaceUIController::ShowPanel() {
    const Ref<StreakRace> race = GetStreakRace();
    if (!race) {
        return;
    }
    if (race->IsReadyToIntroduce()) {
        if (const Ref<Panel> entry = Introduce()) {
            ShowInfoPanel(entry);
        }
    } else if (race->IsTutorialActiveNow()) {
        ShowInfoPanel(StreakRacePanel());
    } else if (race->StreakRaceState() == StreakRace::RaceState::ReadyToStart && race->FirstScore() > 0) {
        race->InitiateTheRace();
    } else if (race->StreakRaceState() == StreakRace::RaceState::Active ||
               race->StreakRaceState() == StreakRace::RaceState::Finished) {
        MenuCommands::ShowNow(StreakRaceFullScreenPanel());
    } else {
        MenuCommands::ShowNow(StreakRacePanel());
    }
    SetNotificationObjectState(false);
}

} // namespace InGameEvents
