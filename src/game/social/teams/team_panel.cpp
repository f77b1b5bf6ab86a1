/*
 * Decides which part of the Team tab is visible and starts the sub-panel that goes with it.
 * SetPanelStates only switches visibility from the state held by the team service; Initialize then
 * hands control to team browsing or to the own team's chat, so the callers run the two in that
 * order. Joining, opening the tab, regaining the connection and a change of the own team lead to
 * this pair. Service events also push the tab's badge, which does not depend on the tab being
 * open.
 */
#include "game/social/teams/team_panel.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "game/foundation/commands/command_manager.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/team_service.h"
#include "game/server/services/user_life_service.h"
#include "game/server/services/zud_oriv_service.h"
#include "game/server/transport/connection_validator.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/teams/team_content_panel.h"
#include "game/social/teams/team_details_panel.h"
#include "game/social/teams/team_interaction_panel.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(Menu::UI::Team::TeamInfoPanel);
REGISTER_TYPE(Menu::UI::Team::TeamPanel);

namespace Menu::UI::Team {

namespace {

constexpr float ARROW_SLIDE = 50;
constexpr float ARROW_SLIDE_SECONDS = 0.5f;

ZubZorphAPI::TeamService& Teams() {
    return ZubZorphServices::TeamService();
}

} // namespace

void TeamInfoPanel::Describe(Fields& fields) {
    fields.Required("descriptionText", descriptionText);
    fields.Required("joinButton", joinButton);
    fields.Required("tutorialArrow", tutorialArrow);
}

void TeamInfoPanel::SetState(bool isActive) {
    if (isActive) {
        const SystemState state = Teams().CurrentState();
        // Whatever other state reaches this point counts as not ready: the button and arrow stay
        // hidden, and the text names the level, with "*" replaced by 21.
        const bool ready = state == SystemState::ReadyToInfo;
        joinButton->node->SetActive(ready);
        descriptionText->SetText(ready ? ""
                                       : Strings::Replace(Phrases::Get("Team/Info/ReachLevelToJoin"), "*",
                                                          std::to_string(TeamPanel::UNLOCK_LEVEL)));
        SetTutorialArrowState(ready);
    }
    node->SetActive(isActive);
}

// The old slide is killed and the arrow put back at rest before anything else, because a tween
// stopped halfway would leave it displaced and the next slide would start from there.
void TeamInfoPanel::SetTutorialArrowState(bool isActive) {
    Tween::KillTarget(tutorialArrow);
    tutorialArrow->SetAnchoredPosition(tutorialArrowCachedPosition.value_or(tutorialArrow->AnchoredPosition()));
    tutorialArrow->SetActive(isActive);
    if (!isActive) {
        return;
    }
    // The first activation stores the resting place and later ones write the same value back, so
    // repeated calls do not drift. From a rest at x = 10 the arrow moves to 60 in half a second,
    // then back, without end.
    const Vec2 start =
        *(tutorialArrowCachedPosition = tutorialArrowCachedPosition.value_or(tutorialArrow->AnchoredPosition()));
    Tween::AnchorPosX(tutorialArrow, start.x + ARROW_SLIDE, ARROW_SLIDE_SECONDS)
        .SetLoops(Tween::ENDLESS, LoopType::Yoyo);
}

void TeamPanel::Describe(Fields& fields) {
    fields.Required("titleText", titleText);
    fields.Required("connectionErrorPanel", connectionErrorPanel);
    fields.Required("contentPanel", contentPanel);
    fields.Required("comingSoonText", comingSoonText);
    fields.Required("teamInfoPanel", teamInfoPanel);
    fields.Required("teamContentPanel", teamContentPanel);
    fields.Required("teamInteractionPanel", teamInteractionPanel);
    fields("NotificationTypeToPush", notificationTypeToPush);
    fields.Operation("Join", [this] { Join(); });
}

void TeamPanel::Awake() {
    menuUIController = node->GetInParent<MenuUIController>();
    menuUIController->OnChangeTab.Subscribe(this, [this](MenuTabType tab) { OnChangeTab(tab); });
    // Registration lasts from Awake to OnDestroy, so disabling the page does not take it out of
    // the notification center.
    Badges::RegisterToNotificationCenter(this);
}

void TeamPanel::Start() {
    SetPanelStates();
    PushTeamNotification();
}

void TeamPanel::OnEnable() {
    // The generic parameter lets one lambda serve events with different arguments; the badge push
    // ignores what they carry.
    auto push = [this](const auto&) { PushTeamNotification(); };
    // The order is a contract with OnDisable, which unsubscribes by index: 0 and 1 belong to the
    // team event, 2 and 3 to lives, 4 to purchase rewards, 5 to the connection. A new entry needs
    // its own index there.
    subscriptions = {
        Teams().OnCurrentTeamInfosChanged.Subscribe(this,
                                                    [this](const auto& team) { OnCurrentTeamInfosChanged(team); }),
        Teams().OnCurrentTeamInfosChanged.Subscribe(this, push),
        ZubZorphServices::UserLifeService().OnAnyLifeResultUpdated.Subscribe(this, push),
        ZubZorphServices::UserLifeService().OnLifeRequestStateChanged.Subscribe(this, push),
        ZubZorphServices::ZudOrivService().OnAnyPurchaseRewardUpdated.Subscribe(this, push),
        ZubZorphServices::Instance()->OnConnectionStatusChanged.Subscribe(this, push),
    };
}

void TeamPanel::OnDisable() {
    Teams().OnCurrentTeamInfosChanged.Unsubscribe(subscriptions[0]);
    Teams().OnCurrentTeamInfosChanged.Unsubscribe(subscriptions[1]);
    ZubZorphServices::UserLifeService().OnAnyLifeResultUpdated.Unsubscribe(subscriptions[2]);
    ZubZorphServices::UserLifeService().OnLifeRequestStateChanged.Unsubscribe(subscriptions[3]);
    ZubZorphServices::ZudOrivService().OnAnyPurchaseRewardUpdated.Unsubscribe(subscriptions[4]);
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::Instance()->OnConnectionStatusChanged.Unsubscribe(subscriptions[5]);
    }
    subscriptions.clear();
}

void TeamPanel::OnDestroy() {
    Badges::RemoveFromNotificationCenter(this);
}

void TeamPanel::Join() {
    // The state has to be stored first, since both calls below read it back from the service;
    // otherwise the info view would stay and Initialize would return early.
    Teams().SetCurrentState(SystemState::Active);
    SetPanelStates();
    Initialize();
}

// While the feature is enabled exactly one sub-panel is on: info when the state is not Active,
// browsing when it is Active without a team, chat when it is Active with one. While it is disabled
// the sub-panels keep their last state under the hidden content.
void TeamPanel::SetPanelStates() {
    const SystemState state = Teams().CurrentState();
    const bool disabled = state == SystemState::Disabled;
    contentPanel->SetActive(!disabled);
    comingSoonText->SetActive(disabled);
    std::string titleKey = "Team/Teams";
    if (!disabled) {
        const bool hasTeam = Teams().UserHasATeam();
        teamInfoPanel->SetState(Teams().CurrentState() != SystemState::Active);
        teamContentPanel->SetState(!hasTeam && Teams().CurrentState() == SystemState::Active);
        const bool chat = Teams().CurrentState() == SystemState::Active && hasTeam;
        teamInteractionPanel->SetState(chat);
        if (chat) {
            titleKey = "Team/MyTeam";
        }
    }
    titleText->SetText(Phrases::Get(titleKey));
}

void TeamPanel::Initialize() {
    // Comes before the early return, so the badge is refreshed even when teams are not yet
    // entered.
    PushTeamNotification();
    if (Teams().CurrentState() != SystemState::Active) {
        return;
    }
    if (Teams().UserHasATeam()) {
        teamInteractionPanel->Initialize();
    } else {
        teamContentPanel->Initialize();
    }
}

void TeamPanel::OnChangeTab(MenuTabType menuTabType) {
    const Ref<ZubZorphServices> services = ZubZorphServices::Instance();
    if (menuTabType != MenuTabType::Team) {
        if (services) {
            services->OnConnectionStatusChanged.Unsubscribe(connectionSubscription);
        }
        return;
    }
    if (!services) {
        return;
    }
    // Dropping the previous subscription first keeps a single one when the tab is chosen twice in
    // a row.
    services->OnConnectionStatusChanged.Unsubscribe(connectionSubscription);
    connectionSubscription = services->OnConnectionStatusChanged.Subscribe(
        this, [this](bool isActive) { ConnectionStatusChanged(isActive); });
    const bool established = services->IsConnectionEstablished();
    // The error panel should show exactly when there is no connection. A mismatch, such as
    // connected with the error still showing, goes through the full status change; a match while
    // connected only needs a refresh; a match while offline needs nothing.
    if (!established != connectionErrorPanel->IsActiveSelf()) {
        ConnectionStatusChanged(established);
    } else if (established) {
        SetPanelStates();
        Initialize();
    }
}

void TeamPanel::ConnectionStatusChanged(bool isActive) {
    connectionErrorPanel->SetActive(!isActive);
    contentPanel->SetActive(isActive);
    const Ref<ZubZorphServices> services = ZubZorphServices::Instance();
    // The validator runs only while the connection is down: losing the connection activates it,
    // and regaining it deactivates it.
    if (services && services->connectionValidator) {
        // The heartbeat lives on the hub's own object, which stays active throughout.
        if (isActive) {
            services->connectionValidator->Deactivate();
        } else {
            services->connectionValidator->Activate();
        }
    }
    if (isActive) {
        SetPanelStates();
        Initialize();
    }
}

// The argument is ignored, and the current team is read from the service instead, as elsewhere in
// this class.
void TeamPanel::OnCurrentTeamInfosChanged(const std::optional<ZubZorphAPI::Models::TeamDetailInfo>&) {
    const bool onTeamTab = menuUIController->activeTabType == MenuTabType::Team;
    if (onTeamTab && !Teams().UserHasATeam()) {
        // Panels stacked over the details close; with no details open nothing does.
        const Ref<Panel> details = menuUIController->TeamDetailsPanel();
        if (details && details->command) {
            CommandManager::Rollback(details->command);
            details->node->SetAsLastSibling();
        }
    }
    // Runs on other tabs too, so visibility and title already fit the new team; the sub-panels are
    // started only when the Team tab is open.
    SetPanelStates();
    if (onTeamTab) {
        teamContentPanel->ResetSelectedTabIndex();
        Initialize();
    }
}

void TeamPanel::PushTeamNotification() {
    // A page configured with None takes no part in badges, so each caller may push without
    // checking.
    if (notificationTypeToPush != Badges::NotificationType::None) {
        Badges::PushNotification(this);
    }
}

} // namespace Menu::UI::Team
