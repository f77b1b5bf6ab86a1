#include "game/events/season_pass/ui/zud_oriv_full_screen_panel.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/events/season_pass/ui/masters_league_screens.h"
#include "game/events/season_pass/ui/zud_oriv_section.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/events/season_pass/zud_oriv_purchase_panel.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(ZudOrivFullScreenPanel);

using namespace InGameEvents;

void ZudOrivFullScreenPanel::Describe(Fields& fields) {
    InGameEventFullScreenPanel::Describe(fields);
    fields("StylizedComponents", stylizedComponents);
    fields("NotificationTypeToPush", notificationTypeToPush);
    fields.Required("zudOrivSection", zudOrivSection);
    fields.Required("mastersLeagueSection", mastersLeagueSection);
    fields("timer", timer);
    fields.Required("infoButton", infoButton);
    fields.OperationWith<int>("SetSectionActive",
                              [this](int section) { SetSectionActive(static_cast<Section>(section), false); });
    fields.Operation("OnCloseButtonClick", [this] { OnCloseButtonClick(); });
    fields.Operation("ActivationButtonClick", [this] { ActivationButtonClick(); });
}

void ZudOrivFullScreenPanel::Awake() {
    FindEvent<InGameEvents::ZudOriv>();
    Badges::RegisterToNotificationCenter(this);
}

void ZudOrivFullScreenPanel::OnEnable() {
    // A page of another season brings its own look.
    if (const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance()) {
        environments->OnCurrentEnvironmentChanged.Subscribe(this, [this] { InitializeStylizedComponents(); });
    }
}

void ZudOrivFullScreenPanel::OnDisable() {
    if (const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance()) {
        environments->OnCurrentEnvironmentChanged.Unsubscribe(this);
    }
}

void ZudOrivFullScreenPanel::InitializeStylizedComponents() {
    if (const Ref<InGameEvents::ZudOriv> pass = ZudOriv()) {
        pass->InitializeStylizedComponents(stylizedComponents);
    }
}

void ZudOrivFullScreenPanel::OnDestroy() {
    Badges::RemoveFromNotificationCenter(this);
}

Ref<ZudOriv> ZudOrivFullScreenPanel::ZudOriv() const {
    // A screen never shown has not woken yet, and its sections are asked for all the same.
    if (!inGameEvent) {
        const auto events = InGameEventSystem::Instance();
        return events ? events->GetInGameEvent<InGameEvents::ZudOriv>() : nullptr;
    }
    return inGameEvent.As<InGameEvents::ZudOriv>();
}

void ZudOrivFullScreenPanel::SetState(bool active) {
    InGameEventFullScreenPanel::SetState(active);
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (active) {
        // While its tutorial leads there, the league waits behind its tab; too late to join, it opens only once
        // running.
        const bool joined = pass->MastersLeague().State() != MastersLeagueState::Passive;
        const bool league =
            joined && !pass->IsMastersLeagueTutorialActive() &&
            (pass->IsMastersLeagueInteractable() || pass->IsRemainingTimeLongEnoughToStartMastersLeague());
        SetSectionActive(league ? Section::MastersLeague : Section::Default, true);
        // The two tabs go together: with the league not joined there is only the one page.
        mastersLeagueSection->SetSectionButtonActive(joined);
        zudOrivSection->SetSectionButtonActive(joined);
        InitializeStylizedComponents();
        giftClaimed = false;
        InitializeScreen();
        pass->IncreaseImpressionCount();
        return;
    }
    if (std::exchange(giftClaimed, false)) {
        InGameEventSystem::Instance()->SaveEventDatasToCloud();
    }
    mastersLeagueSection->ResetContentPanelPosition();
    if (const Ref<ZudOrivUIController> controller = pass->ZudOrivUIController()) {
        controller->SetEventButtonProgressionOnPanelClose();
    }
}

void ZudOrivFullScreenPanel::Close(Action callback, bool ignoreCommand) {
    zudOrivSection->OnClose();
    mastersLeagueSection->OnClose();
    InGameEventFullScreenPanel::Close(std::move(callback), ignoreCommand);
}

void ZudOrivFullScreenPanel::SetSectionActive(Section section, bool force) {
    activeSection = section;
    const bool isLeague = section == Section::MastersLeague;
    const Ref<ZudOrivScreens::Section> target =
        isLeague ? Ref<ZudOrivScreens::Section>(mastersLeagueSection) : Ref<ZudOrivScreens::Section>(zudOrivSection);
    if (force || !target->IsActive()) {
        // The hidden one first, so that the shown one's refresh finds the page to itself.
        (isLeague ? Ref<ZudOrivScreens::Section>(zudOrivSection) : Ref<ZudOrivScreens::Section>(mastersLeagueSection))
            ->SetActive(false);
        target->SetActive(true);
        // The league's first showing may start it: the bar shows the place at once.
        if (const Ref<ZudOrivUIController> controller = ZudOriv()->ZudOrivUIController(); controller && isLeague) {
            controller->InitializeEventButton();
        }
    }
    Badges::PushNotification(this);
}

void ZudOrivFullScreenPanel::InitializeScreen() {
    infoButton->SetOnClick(this, [this] {
        activeSection == Section::MastersLeague ? mastersLeagueSection->ShowInfoPanel()
                                                : zudOrivSection->ShowInfoPanel();
    });
    zudOrivSection->SetHeaderText();
    // The purchase stands over both sections.
    zudOrivSection->CheckActivationButtonState();
    if (timer) {
        timer->SetActive(ZudOriv()->eventIndex != 0);
    }
}

void ZudOrivFullScreenPanel::BuildEnvironmentItemsOnClose() {
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([] { return EnvironmentSystem::Instance()->BuildCachedEnvironmentItems(); },
                                      "ZudOrivBuildOnClose"),
        false, true);
}

void ZudOrivFullScreenPanel::ActivationButtonClick() {
    if (ZudOriv()->eventState == InGameEventState::Passive) {
        return;
    }
    const Ref<Panel> purchase = GameManager::Instance()->gameUIController->ZudOrivPurchasePanel();
    const auto fill = [purchase] {
        purchase.As<ZudOrivPurchasePanel>()->Initialize(
            true, {}, [purchase] { purchase->Close(); }, ZudOrivPurchaseSource::ZudOrivPanel);
        return Task();
    };
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(purchase, fill), true, true);
}

void ZudOrivFullScreenPanel::OnCloseButtonClick() {
    BuildEnvironmentItemsOnClose();
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // A player who has just seen the last stage done is invited to the league; this screen opens again after it.
    const bool invitesToLeague =
        pass->eventState == InGameEventState::Active && pass->ZudOrivData().mastersLeagueData &&
        IStageBasedAdditions::AreAllStagesCompleted(*pass) && !pass->IsMastersLeagueTutorialActive() &&
        pass->IsCurrentTemplateContainsMastersLeague() && !pass->IsMastersLeagueEnvironmentActive();
    // Once in the menu's life: the invitation's own close brings this screen back, whose close must then let go.
    if (!invitesToLeague || std::exchange(hasInvitedToLeague, true)) {
        Close();
        return;
    }
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(pass->MastersLeaguePanel()), true, true);
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(Ref<Panel>(this)), false, true);
}
