#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"

#include "engine/assets/phrases.h"
#include "engine/platform/device.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/progression_target_indicator.h"
#include "game/events/season_pass/ui/masters_league_screens.h"
#include "game/events/season_pass/ui/zud_oriv_full_screen_panel.h"
#include "game/events/season_pass/ui/zud_oriv_menu_bar.h"
#include "game/events/season_pass/ui/zud_oriv_section.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(ZudOrivUIController);

using namespace InGameEvents;
namespace Stage = IStageBasedAdditions;

namespace {

/// From the bar's lower edge to the middle of the locked pass's message, in world units: a two-line message clears the
/// bar as it appears, and reaches it only as it fades.
constexpr float LOCKED_MESSAGE_DROP = 1.5f;

} // namespace

void ZudOrivUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
    fields("menuBarOriginObject", menuBarOriginObject);
    fields("menuBarTargetIndicator", menuBarTargetIndicator);
    fields.Required("completePanelPrefab", completePanelPrefab);
    fields.Required("litePanelPrefab", litePanelPrefab);
    fields.Required("infoPanelPrefab", infoPanelPrefab);
    fields.Required("detailedOfferPanelPrefab", detailedOfferPanelPrefab);
    fields.Required("mastersLeaguePanelPrefab", mastersLeaguePanelPrefab);
    fields.Required("mastersLeagueCompletePanelPrefab", mastersLeagueCompletePanelPrefab);
    fields.Required("mastersLeagueInfoPanelPrefab", mastersLeagueInfoPanelPrefab);
}

Ref<Panel> ZudOrivUIController::CreateEventPanel(const Prefab& prefab) const {
    return CreatePanel(prefab, menuController->menuUIController->eventPanelsTransform);
}

Ref<Panel> ZudOrivUIController::ZudOrivDetailedOfferPanel() {
    if (!detailedOfferPanel) {
        detailedOfferPanel = CreateEventPanel(detailedOfferPanelPrefab);
    }
    return detailedOfferPanel;
}

Ref<Panel> ZudOrivUIController::ZudOrivLitePanel() {
    if (!litePanel) {
        litePanel = CreateEventPanel(litePanelPrefab);
        litePanel->Root()->SetLocalScale(Vec2(0));
    }
    return litePanel;
}

Ref<Panel> ZudOrivUIController::ZudOrivInfoPanel() {
    if (!infoPanel) {
        infoPanel = CreateEventPanel(infoPanelPrefab);
        infoPanel->Root()->SetLocalScale(Vec2(0));
        infoPanel->Initialize(menuController);
    }
    return infoPanel;
}

Ref<Panel> ZudOrivUIController::MastersLeaguePanel() {
    if (!mastersLeaguePanel) {
        mastersLeaguePanel = CreateEventPanel(mastersLeaguePanelPrefab);
    }
    return mastersLeaguePanel;
}

Ref<Panel> ZudOrivUIController::MastersLeagueInfoPanel() {
    if (!mastersLeagueInfoPanel) {
        mastersLeagueInfoPanel = CreateEventPanel(mastersLeagueInfoPanelPrefab);
    }
    return mastersLeagueInfoPanel;
}

Ref<Panel> ZudOrivUIController::MastersLeagueCompletePanel() {
    if (!mastersLeagueCompletePanel) {
        mastersLeagueCompletePanel = CreateEventPanel(mastersLeagueCompletePanelPrefab);
    }
    return mastersLeagueCompletePanel;
}

void ZudOrivUIController::SetUIObjects(bool withAlignment) {
    const Ref<ZudOriv> pass = inGameEvent.As<ZudOriv>();
    if (!pass || !pass->IsMastersLeagueInteractable() || !IsMastersLeagueSectionVisible()) {
        return;
    }
    const Ref<ZudOrivScreens::MastersLeagueSection> section = ZudOrivFullScreenPanel()->mastersLeagueSection;
    // Offline the rows keep the order they last had.
    if (Device::IsNetworkReachable() && ZubZorphServices::TimeService().IsSynced()) {
        section->SetRacerItemUIs(withAlignment);
    }
    section->CloseGiftDetailsOfAnotherPlace();
}

bool ZudOrivUIController::IsMastersLeagueSectionVisible() {
    // Both sections stay in place while the screen is up and switch by fading, so the league's rows are kept up to
    // date whichever of them shows.
    const Ref<::ZudOrivFullScreenPanel> panel = fullScreenPanel.As<::ZudOrivFullScreenPanel>();
    return panel && panel->zudOrivSection && panel->zudOrivSection->node->IsActiveInHierarchy();
}

void ZudOrivUIController::RefreshRacerItemUI(const std::shared_ptr<RacerSystem::BotRacer>& racer) {
    if (IsMastersLeagueSectionVisible()) {
        ZudOrivFullScreenPanel()->mastersLeagueSection->RefreshRacerItemUI(
            std::static_pointer_cast<ZudOrivEvent::Racer>(racer));
    }
}

Ref<Panel> ZudOrivUIController::ZudOrivCompletePanel() {
    if (!completePanel) {
        completePanel = CreateEventPanel(completePanelPrefab);
    }
    return completePanel;
}

void ZudOrivUIController::Awake() {
    InGameEventUIController::Awake();
    // The bar lies across the top of the home page, between the columns of the other events.
    if (eventButton && menuController && menuController->menuUIController) {
        eventButton->node->SetParent(menuController->menuUIController->eventButtonsParent, false);
    }
}

void ZudOrivUIController::OnEnable() {
    AttachTo<ZudOriv>();
}

Ref<ZudOrivMenuBar> ZudOrivUIController::MenuBar() const {
    return eventButton.As<ZudOrivMenuBar>();
}

void ZudOrivUIController::SetEventButtonState(bool isActive) {
    if (eventButton) {
        eventButton->SetState(isActive);
    }
    if (const Ref<ZudOriv> pass = inGameEvent.As<ZudOriv>()) {
        const int claimable = pass->GetClaimableGiftCount(pass->StageIndex());
        SetNotificationObjectState(claimable > 0, claimable);
    }
}

bool ZudOrivUIController::CanDisplayClaimImageOnEventButton() const {
    const Ref<ZudOriv> pass = inGameEvent.As<ZudOriv>();
    return pass && (pass->StageIndex() <= pass->StageCount() || pass->GetClaimableGiftCount(pass->StageIndex()) > 0);
}

void ZudOrivUIController::InitializeEventButton() {
    const Ref<ZudOriv> pass = inGameEvent.As<ZudOriv>();
    const Ref<ZudOrivMenuBar> bar = MenuBar();
    if (!pass || !bar) {
        return;
    }
    bar->Initialize();
    const int pending = InGameEventSystem::Instance()->GetCachedInGameEventItemCount(pass);
    const bool isWaiting = pass->isReadyToActivation;
    if (pass->IsMastersLeagueInteractable()) {
        // While the league runs, the keys of a won level are its score.
        const int score =
            pass->MastersLeague().Score() - (pass->MastersLeague().State() == MastersLeagueState::Active ? pending : 0);
        const int count = isWaiting ? 0 : pass->GetClaimableGiftCount(pass->StageIndex());
        SetEventButtonProgressionFillAmount({.current = score,
                                             .max = score,
                                             .target = score,
                                             .stageIndex = pass->StageIndex(),
                                             .showClaim = CanDisplayClaimImageOnEventButton()});
        SetNotificationObjectState(isWaiting || count >= 1, count);
        return;
    }
    // What the last level earned is shown when its keys have landed on the bar. Once the bar has shown them (the
    // win that unlocks the first calendar pass settles so, before the won keys leave the cache), none are held back.
    const int held = pass->LastShownScore() >= pass->CollectedKeyCount() ? 0 : pending;
    const int shown = pass->IsFirstZudOriv() ? pass->LastShownScore() : pass->CollectedKeyCount() - held;
    // A score that just fills the first stage shows it full until the player has seen it.
    const bool holdsFirstStage = pass->StageIndex() <= 1 && pass->LastShowedStageIndex() == 0 &&
                                 pass->CollectedKeyCount() == pass->GetRequiredScore(0);
    const int stage = holdsFirstStage ? 0 : Stage::GetStageIndex(*pass, shown);
    const int count = isWaiting ? 0 : pass->GetClaimableGiftCount(stage);
    if (pass->IsEventIndexValidForTutorial() && pass->CollectedKeyCount() - held < 0) {
        // Locked until the next win: the bar counts that win's keys, and nothing is claimable yet.
        SetEventButtonProgressionFillAmount(
            {.current = 0, .max = std::abs(pass->LastShownScore()), .stageIndex = stage, .showClaim = false});
        SetNotificationObjectState(false, 0);
        return;
    }
    SetEventButtonProgressionFillAmount({.current = Stage::GetEventScoreForTargetStage(*pass, stage, shown),
                                         .max = pass->GetRequiredScore(stage),
                                         .stageIndex = stage,
                                         .showClaim = CanDisplayClaimImageOnEventButton()});
    SetNotificationObjectState(isWaiting || count >= 1, count);
}

void ZudOrivUIController::SetNotificationObjectState(bool isActive, int claimableGiftCount) {
    const Ref<ZudOriv> pass = inGameEvent.As<ZudOriv>();
    // The introductory pass hands its gifts out from the bar: there is never anything to come and claim.
    InGameEventUIController::SetNotificationObjectState(isActive && pass && !pass->IsFirstZudOriv(),
                                                        claimableGiftCount);
}

void ZudOrivUIController::SetEventButtonProgressionOnPanelClose() {
    const Ref<ZudOriv> pass = inGameEvent.As<ZudOriv>();
    if (!pass || !MenuBar()) {
        return;
    }
    const int claimable = pass->GetClaimableGiftCount(pass->StageIndex());
    SetNotificationObjectState(claimable > 0, claimable);
    if (!pass->IsMastersLeagueEnvironmentActive()) {
        if (!pass->IsLocked()) {
            SetEventButtonProgressionFillAmount({.current = Stage::GetEventScoreForTargetStage(*pass),
                                                 .max = pass->GetRequiredScore(pass->CurrentStageIndex()),
                                                 .stageIndex = pass->StageIndex(),
                                                 .showClaim = CanDisplayClaimImageOnEventButton()});
        }
        return;
    }
    const int score = pass->MastersLeague().Score();
    SetEventButtonProgressionFillAmount({.current = score,
                                         .max = score,
                                         .target = score,
                                         .stageIndex = pass->StageIndex(),
                                         .showClaim = CanDisplayClaimImageOnEventButton()});
    if (!pass->IsRemainingTimeLongEnoughToStartMastersLeague()) {
        // Too late to join: the bar's league field turns to its notice.
        MenuBar()->Initialize();
    }
}

Task ZudOrivUIController::SetEventButtonProgression(bool withAnimation) {
    const Ref<ZudOrivMenuBar> bar = MenuBar();
    const Ref<ZudOriv> pass = inGameEvent.As<ZudOriv>();
    if (!bar || !pass) {
        co_return;
    }
    if (pass->IsMastersLeagueInteractable()) {
        InGameEvents::MastersLeague& league = pass->MastersLeague();
        if (withAnimation) {
            // The place follows the latest order of the racers.
            league.cachedPlayerScore.reset();
            if (pass->IsMastersLeagueInteractable() && Device::IsNetworkReachable() &&
                ZubZorphServices::TimeService().IsSynced()) {
                league.GetRacers();
            }
        }
        const int score = league.Score();
        const int pending = InGameEventSystem::Instance()->GetCachedInGameEventItemCount(pass);
        const int count = pass->GetClaimableGiftCount(pass->StageIndex());
        const Ref<ZudOrivUIController> self = this;
        co_await SetEventButtonProgressionFillAmount({.current = score - pending,
                                                      .max = score,
                                                      .target = score,
                                                      .stageIndex = pass->StageIndex(),
                                                      .showClaim = CanDisplayClaimImageOnEventButton(),
                                                      .callback = [self, count] {
                                                          if (self) {
                                                              self->SetNotificationObjectState(count > 0, count);
                                                          }
                                                          return Task();
                                                      }});
        co_return;
    }
    // Whatever the flag: a plain refresh would take the keys of the level just won, which the bar has already shown,
    // off the bar again until the next level.
    co_await bar->InitializeAsync();
}

Ref<ZudOrivFullScreenPanel> ZudOrivUIController::ZudOrivFullScreenPanel() {
    return EventFullScreenPanel().As<::ZudOrivFullScreenPanel>();
}

void ZudOrivUIController::ShowFullScreenPanel() {
    const Ref<ZudOriv> pass = inGameEvent.As<ZudOriv>();
    if (!pass) {
        return;
    }
    if (pass->IsFirstZudOriv()) {
        MenuCommands::ShowNow(ZudOrivLitePanel());
        return;
    }
    if (pass->eventState == InGameEventState::Passive) {
        return;
    }
    if (pass->IsLocked()) {
        // Nothing opens: the lock shakes and says what unlocks it.
        if (menuBarTargetIndicator) {
            menuBarTargetIndicator->PlayLockAnimation();
        }
        // Just under the bar, between the columns of event buttons, so that it reads as the bar's own answer.
        const Rect bar = EventButton()->WorldRect();
        WarningMessageText::WarningOver(GetButtonMessage(), {bar.Center().x, bar.min.y - LOCKED_MESSAGE_DROP});
        return;
    }
    const Ref<::ZudOrivFullScreenPanel> panel = ZudOrivFullScreenPanel();
    if (pass->IsTutorialActiveNow()) {
        // The tutorial tells how the pass is played first; the screen follows.
        panel->zudOrivSection->ShowInfoPanel();
        return;
    }
    MenuCommands::ShowNow(panel);
}

Ref<Node> ZudOrivUIController::GetEventButtonOrigin() const {
    return menuBarOriginObject ? menuBarOriginObject : InGameEventUIController::GetEventButtonOrigin();
}

std::string ZudOrivUIController::GetButtonMessage() const {
    const Ref<ZudOriv> pass = inGameEvent.As<ZudOriv>();
    return pass && pass->IsLocked()
               ? Strings::Replace(Phrases::Get("InGameEvents/ZudOriv/UnlockPass"), "*", pass->HeaderText())
               : "";
}

Task ZudOrivUIController::AnimateClaimedGift(Ref<Node> row, const ZudOrivGift& gift) {
    if (const Ref<::ZudOrivFullScreenPanel> panel = ZudOrivFullScreenPanel()) {
        co_await panel->zudOrivSection->CollectGiftsAsync(gift, row);
    }
}
