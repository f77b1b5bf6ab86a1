/*
 * Drives the quick race's screens from its event button: the place on the badge, the panel a tap
 * opens, the life granted at the start and the redrawing of the view that shows the standings.
 * Panels go through the menu commands, where ShowNow and ShowNext settle their order. After a win,
 * the cached player score keeps the old place on view until SetEventButtonProgression, called with
 * animation, clears it and sorts again.
 */
#include "game/events/races/quick_race/quick_race_ui_controller.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/economy/presentation/gift_system.h"
#include "game/events/races/quick_race/quick_race_bar.h"
#include "game/events/races/quick_race/quick_race_panels.h"
#include "game/events/races/ui/race_screens.h"
#include "game/level_ui/server_time.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"

REGISTER_TYPE(InGameEvents::QuickRaceEventButton);
REGISTER_TYPE(InGameEvents::QuickRaceUIController);

namespace InGameEvents {

void QuickRaceEventButton::Describe(Fields& fields) {
    fields.Required("rankText", rankText);
    fields.Required("rankBar", rankBar);
    fields.Operation("TryToOpenQuickRacePanel", [this] { TryToOpenQuickRacePanel(); });
}

// The rank is 0-based while the badge counts from 1, so a leader at place 0 reads "1". Setting it
// also shows a hidden badge.
void QuickRaceEventButton::SetRank(int rank) {
    SetRankBarActive(true);
    rankText->SetText(std::to_string(rank + 1));
}

void QuickRaceEventButton::SetRankBarActive(bool isActive) {
    rankBar->SetActive(isActive);
}

void QuickRaceEventButton::TryToOpenQuickRacePanel() {
    RaceScreens::OpenFromEventButton(node->Get<InGameEventButton>()->Event());
}

void QuickRaceUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
    fields.Required("infoPanelPrefab", infoPanelPrefab);
}

Ref<QuickRacePanel> QuickRaceUIController::QuickRacePanel() {
    return EventPanel().As<InGameEvents::QuickRacePanel>();
}

Ref<QuickRaceFullScreenPanel> QuickRaceUIController::QuickRaceFullScreenPanel() {
    return EventFullScreenPanel().As<InGameEvents::QuickRaceFullScreenPanel>();
}

Ref<Panel> QuickRaceUIController::QuickRaceInfoPanel() {
    // The overlay is created only when there is none to reuse, so later calls return the same
    // panel.
    if (!infoPanel) {
        infoPanel = CreatePanel(infoPanelPrefab, menuController->menuUIController->eventPanelsTransform);
    }
    return infoPanel;
}

void QuickRaceUIController::InitializeEventButton() {
    const Ref<QuickRace> race = GetQuickRace();
    if (!eventButton || !race) {
        return;
    }
    SetRankOnEventButton();
    eventButton->CheckLockObjectState();
    RaceScreens::SetRaceBadge(*this, *race, race->RaceState() == QuickRaceState::Finished,
                              race->IsReadyToClaimRaceRewards());
    // Without animation this touches only the progression checker; the cached score stays, so a
    // place still waiting for its tokens is not revealed early.
    SetEventButtonProgression(false);
}

Task QuickRaceUIController::SetEventButtonProgression(bool withAnimation) {
    if (!GetQuickRace() || !eventButton) {
        return {};
    }
    QuickRace& race = *GetQuickRace();
    if (withAnimation) {
        // The tokens of the win have landed: now the player may see the new place.
        race.cachedPlayerScore.reset();
        // The cached score must be gone before the sort, since ComesBefore ranks the player by it
        // while it exists; only then can the button read the new place.
        race.SortRacers();
        SetRankOnEventButton();
        SetUIObjects(false);
    }
    eventButton->SetProgressionCheckerState(race.RaceState() == QuickRaceState::Finished &&
                                            race.IsReadyToClaimRaceRewards());
    return {};
}

void QuickRaceUIController::SetRankOnEventButton() {
    const Ref<QuickRace> race = GetQuickRace();
    const Ref<QuickRaceEventButton> button = RaceButton();
    if (!race || !button) {
        return;
    }
    const bool hasPlace = race->RaceState() == QuickRaceState::Active || race->RaceState() == QuickRaceState::Finished;
    if (hasPlace) {
        // PlayerPlace gives -1 when the list holds no player; the clamp turns that into place 0,
        // so the badge reads 1 rather than 0.
        button->SetRank(std::max(0, race->PlayerPlace()));
    } else {
        button->SetRankBarActive(false);
    }
}

void QuickRaceUIController::ShowPanel() {
    const Ref<QuickRace> race = GetQuickRace();
    SetNotificationObjectState(false);
    // An event awaiting its introduction is settled before the race state is looked at: below the
    // required level the introduction panel appears, otherwise IntroduceOr decides, and a panel it
    // returns is shown after the information overlay.
    if (race->IsReadyToIntroduce()) {
        if (!race->IsRequiredLevelReached()) {
            MenuCommands::ShowNow(IntroductionPanel());
        } else if (const Ref<Panel> entry = IntroduceOr(QuickRacePanel())) {
            // A first run that starts at the tap explains itself before its entry panel.
            ShowInfoPanel(entry);
        }
        return;
    }
    if (race->RaceState() == QuickRaceState::ReadyToStart) {
        MenuCommands::ShowNow(QuickRacePanel());
    } else {
        MenuCommands::ShowNow(QuickRaceFullScreenPanel());
    }
}

void QuickRaceUIController::ShowFullScreenPanel() {
    MenuCommands::ShowNow(QuickRaceFullScreenPanel());
}

void QuickRaceUIController::ShowInfoPanel(Ref<Panel> sourcePanel) {
    MenuCommands::ShowNext(sourcePanel);
    MenuCommands::ShowNow(QuickRaceInfoPanel());
}

void QuickRaceUIController::SetUIObjects(bool waitForAlignment) {
    const Ref<QuickRace> race = GetQuickRace();
    if (race->RaceState() == QuickRaceState::Passive) {
        return;
    }
    if (IsFullScreenPanelVisible()) {
        QuickRaceFullScreenPanel()->SetPanelStates();
        // The flag is the opposite of the row animation: SetEventButtonProgression passes false,
        // and the page's rows are then set with animation.
        QuickRaceFullScreenPanel()->SetRacerItemUIs(!waitForAlignment);
        QuickRaceFullScreenPanel()->CloseGiftDetailsOfAnotherPlace();
    } else if (race->IsBarVisible()) {
        race->GetQuickRaceBar()->RefreshRacerItemUIs();
    }
    SetRankOnEventButton();
}

void QuickRaceUIController::RefreshRacerItemUI(const RacerSystem::BotRace::Entry& racer) {
    if (IsFullScreenPanelVisible()) {
        QuickRaceFullScreenPanel()->RefreshRacerItemUI(racer);
    }
}

void QuickRaceUIController::RefreshPanelStates() {
    if (IsFullScreenPanelVisible()) {
        QuickRaceFullScreenPanel()->SetPanelStates();
    }
}

void QuickRaceUIController::CollectLifeGift(std::string raceActivationSource) {
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create(
            [this, raceActivationSource] { return ClaimTheLifeOfTheStart(raceActivationSource); }, "QuickRaceLifeGift"),
        true, true);
}

Task QuickRaceUIController::ClaimTheLifeOfTheStart(std::string raceActivationSource) {
    const Ref<QuickRace> race = GetQuickRace();
    race->AwaitTheLifeOfTheStart(raceActivationSource);
    const Ref<NonPackedGiftsUIController> gifts = GiftSystem::Instance()->nonPackedGiftsUIController;
    gifts->Initialize(Phrases::Get("InGameEvents/QuickRace/Start"));
    // The race is activated from the gift's click callback, not here, so the wait has to finish
    // before the state below can tell whether the race started.
    co_await gifts->CollectGifts(race->LifeGift(), CurrencyChangeSource::QuickRace,
                                 {.onClick = [race, raceActivationSource] {
                                     if (race) {
                                         race->ActivateRace(raceActivationSource);
                                     }
                                 }});
    // The page follows only if the race is now Active; otherwise nothing more is shown.
    if (race && race->RaceState() == QuickRaceState::Active) {
        MenuCommands::ShowNext(QuickRaceFullScreenPanel());
    }
}

} // namespace InGameEvents
