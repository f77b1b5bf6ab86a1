/*
 * Keeps a ladder race's event button and race page in step with the race. SetUIObjects redraws the
 * page, if it is visible, and then the badge, while the smaller refresh calls touch only a visible
 * page. The badge shows a place once the race has left its Passive and ReadyToStart states. After
 * a win, SetEventButtonProgression sorts the racers and brings the badge up to date.
 */
#include "game/events/races/ladder/ladder_race_ui_controller.h"

#include "engine/text/text.h"
#include "game/events/races/ladder/ladder_race_screens.h"
#include "game/events/races/ui/race_screens.h"
#include "game/menu/flow/menu_commands.h"

namespace InGameEvents {

void LadderRaceEventButton::Describe(Fields& fields) {
    fields.Required("rankText", rankText);
    fields.Required("rankBar", rankBar);
    fields.Operation("TryToOpenPanel", [this] { TryToOpenPanel(); });
}

void LadderRaceEventButton::SetRank(int rank) {
    SetRankBarActive(true);
    // Ranks are 0-based, so rank 0 shows as "1".
    rankText->SetText(std::to_string(rank + 1));
}

void LadderRaceEventButton::SetRankBarActive(bool isActive) {
    rankBar->SetActive(isActive);
}

void LadderRaceEventButton::TryToOpenPanel() {
    RaceScreens::OpenFromEventButton(node->Get<InGameEventButton>()->Event());
}

Ref<LadderRaceEventButton> LadderRaceUIController::RaceButton() const {
    return eventButton ? eventButton->node->Get<LadderRaceEventButton>() : nullptr;
}

Ref<LadderRaceFullScreenPanel> LadderRaceUIController::RacePage() {
    return EventFullScreenPanel().As<LadderRaceFullScreenPanel>();
}

void LadderRaceUIController::InitializeEventButton() {
    const Ref<LadderRace> race = Race();
    if (!eventButton || !race) {
        return;
    }
    SetRankOnEventButton();
    eventButton->CheckLockObjectState();
    RaceScreens::SetRaceBadge(*this, *race, race->RaceState() == LadderRaceState::Finished,
                              race->IsReadyToClaimRaceRewards());
    // Without animation this sets only the checker, leaving the cached score and the order
    // untouched; the badge was already filled above.
    SetEventButtonProgression(false);
}

Task LadderRaceUIController::SetEventButtonProgression(bool withAnimation) {
    if (!Race() || !eventButton) {
        return {};
    }
    LadderRace& race = *Race();
    if (withAnimation) {
        // The tokens of the win have landed: now the player may see the new place.
        race.cachedPlayerScore.reset();
        race.SortRacers();
        SetRankOnEventButton();
    }
    // The checker needs both: a finished race and rewards that can be claimed.
    eventButton->SetProgressionCheckerState(race.RaceState() == LadderRaceState::Finished &&
                                            race.IsReadyToClaimRaceRewards());
    return {};
}

void LadderRaceUIController::SetRankOnEventButton() {
    const Ref<LadderRace> race = Race();
    const Ref<LadderRaceEventButton> button = RaceButton();
    if (!race || !button) {
        return;
    }
    if (race->RaceState() == LadderRaceState::Passive || race->RaceState() == LadderRaceState::ReadyToStart) {
        button->SetRankBarActive(false);
    } else {
        button->SetRank(race->GetPlayerRank());
    }
}

void LadderRaceUIController::ShowFullScreenPanel() {
    MenuCommands::ShowNow(RacePage());
}

Ref<Panel> LadderRaceUIController::Introduce() {
    if (!Race()->IsRequiredLevelReached()) {
        MenuCommands::ShowNow(IntroductionPanel());
        // The introduction has been shown here already, so null leaves the caller no panel to
        // open.
        return nullptr;
    }
    return IntroduceOr(EventPanel());
}

void LadderRaceUIController::SetUIObjects(bool waitForAlignment) {
    const Ref<LadderRace> race = Race();
    if (!race || race->RaceState() == LadderRaceState::ReadyToStart) {
        return;
    }
    if (IsFullScreenPanelVisible()) {
        const Ref<LadderRaceFullScreenPanel> page = RacePage();
        page->SetPanelStates();
        // Not awaited: the rows may be refilled later, but the racers are sorted before its first
        // wait, so the gift details and the badge below go by the new order.
        page->SetRacerItemUIs(waitForAlignment);
        page->CloseGiftDetailsOfAnotherPlace();
    }
    SetRankOnEventButton();
}

void LadderRaceUIController::RefreshRacerItemUI(const RacerSystem::BotRace::Entry& racer) {
    if (IsFullScreenPanelVisible()) {
        RacePage()->RefreshRacerItemUI(racer);
    }
}

void LadderRaceUIController::RefreshPanelStates() {
    if (IsFullScreenPanelVisible()) {
        RacePage()->SetPanelStates();
    }
}

} // namespace InGameEvents
