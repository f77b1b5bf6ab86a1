/*
 * Answers the rest of the game's questions about the season pass by passing them on to the pass,
 * the environment system or the game's UI controller. It keeps no state: the pass is looked up
 * anew at each call. Exists, IsOfferedForSale and SeasonTitle accept that there is no pass; the
 * other functions that ask the pass need it to be there, so Exists comes first.
 */
#include "game/event_face/season_pass.h"

#include "engine/assets/phrases.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/events/season_pass/zud_oriv_purchase_panel.h"
#include "game/foundation/commands/commands.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"

namespace SeasonPass {

namespace {

using InGameEvents::InGameEventState;

Ref<InGameEvents::ZudOriv> Pass() {
    const Ref<InGameEvents::InGameEventSystem>& events = InGameEvents::InGameEventSystem::Instance();
    return events ? events->GetInGameEvent<InGameEvents::ZudOriv>() : nullptr;
}

} // namespace

bool Exists() {
    return bool(Pass());
}

bool IsActive() {
    return Pass()->eventState == InGameEventState::Active;
}

bool IsPassive() {
    return Pass()->eventState == InGameEventState::Passive;
}

int SeasonIndex() {
    return Pass()->eventIndex;
}

bool IsReadyToCollectGifts() {
    return Pass()->IsReadyToCollectZudOrivGifts();
}

Ref<Panel> CompletePanel() {
    return Pass()->ZudOrivCompletePanel();
}

bool IsLeagueCompletePanelDue() {
    return Pass()->IsReadyToDisplayMastersLeagueCompletePanel();
}

Ref<Panel> LeagueCompletePanel() {
    return Pass()->MastersLeagueCompletePanel();
}

bool IsDetailedOfferDue() {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    return pass->eventState == InGameEventState::Completed && pass->IsReadyToShowDetailedOfferPanel();
}

Ref<Panel> DetailedOfferPanel() {
    return Pass()->ZudOrivDetailedOfferPanel();
}

bool IsSceneryTransitionReady() {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    // Applies to the very first pass alone: 29 keys of 30 hold the transition back, 30 of 30 do
    // not.
    const bool isFirstPassUnfinished = pass->eventIndex == 0 && pass->CollectedKeyCount() < pass->MaxScore();
    // An ended pass with gifts left hands them out first; its complete panel moves on to the next season.
    const bool hasGiftsLeft = pass->eventIndex > 0 && pass->eventState == InGameEventState::Completed &&
                              pass->GetClaimableGiftCount(pass->StageIndex()) > 0;
    // A running pass blocks the transition whatever else holds. A completed pass with index 2 and
    // three gifts to claim blocks it too, and passes once they are claimed. The environment system
    // is asked last, when nothing else stands in the way.
    return pass->eventState != InGameEventState::Active && !isFirstPassUnfinished && !hasGiftsLeft &&
           EnvironmentSystem::Instance()->IsNewTemplateAvailable();
}

TaskOf<bool> TryToDownloadNextLook() {
    return Pass()->TryToDownloadNextTemplate();
}

Task CompleteSceneryWithAnimation(float durationShare) {
    return EnvironmentSystem::Instance()->CompleteEnvironmentTemplateWithAnimation(durationShare);
}

void TryToSetTaskIconButton() {
    EnvironmentSystem::Instance()->TryToSetTaskIconButton();
}

bool IsOfferedForSale() {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    return pass && pass->IsProductPurchasable() && pass->IsZudOrivPurchasable();
}

// The panel is fetched now, but it is initialized when the command calls the lambda. Everything is
// captured by value because that happens after this function has returned. Initialize has nothing
// to wait for, hence the empty task.
std::shared_ptr<Commands::PanelCommand> PurchasePanelCommand(ZudOrivPurchaseSource source, Action purchaseCallback,
                                                             Action cancelCallback) {
    const Ref<ZudOrivPurchasePanel> panel = GameManager::Instance()->gameUIController->ZudOrivPurchasePanel();
    return Commands::PanelCommand::Create(panel, [panel, source, purchaseCallback, cancelCallback] {
        panel->Initialize(false, purchaseCallback, cancelCallback, source);
        return Task();
    });
}

// The end date identifies the season: the pass's own header is used just when its finish matches
// exactly. Another date, or no pass, gets the first season's title.
std::string SeasonTitle(DateTime seasonEnd) {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    return pass && pass->finishDateTime == seasonEnd ? pass->HeaderText()
                                                     : Phrases::Get("InGameEvents/ZudOriv/FirstSeasonTitle");
}

void JumpToTestStage(int stage) {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    // The stage has to be stored first, as SetTestStage takes no argument.
    pass->testValue = stage;
    pass->SetTestStage();
}

Task CompleteStageToDebug() {
    return Pass()->CompleteCurrentStageToDebug();
}

} // namespace SeasonPass
