/*
 * Ties the weekly contest to the menu: it creates the contest's panels on demand, redraws the
 * standings while they are in sight and announces changes of place. News travels in two ways that
 * share the contest's ReadyToNotifyUser flag and cached place change. A redraw in sight clears the
 * flag, while a message sets it and queues a bubble in the main command flow. Both then push the
 * notification, so the flag has to be changed before the push.
 */
#include "game/events/races/weekly_contest/weekly_contest_ui_controller.h"

#include "engine/assets/phrases.h"
#include "game/events/races/weekly_contest/weekly_contest_panel.h"
#include "game/events/races/weekly_contest/weekly_contest_rules.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_buttons.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/social/leaderboards/leaderboard_panel.h"
#include "game/ui/messages/alignable_message_panel.h"

REGISTER_TYPE(InGameEvents::WeeklyContestUIController);

namespace InGameEvents {

namespace {

// How long the bubble stays, as it is shown with the option to close by time.
constexpr float MESSAGE_SECONDS = 2;

} // namespace

void WeeklyContestUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
    fields.Required("weeklyContestPanelPrefab", weeklyContestPanelPrefab);
    fields.Required("weeklyContestInfoPanelPrefab", weeklyContestInfoPanelPrefab);
    fields("NotificationTypeToPush", notificationTypeToPush);
    fields.Operation("ShowInfoPanel", [this] { ShowInfoPanel(); });
}

void WeeklyContestUIController::Awake() {
    InGameEventUIController::Awake();
    // Paired with the removal in OnDestroy, so the registration lasts through disabling and
    // enabling.
    Badges::RegisterToNotificationCenter(this);
}

void WeeklyContestUIController::OnDestroy() {
    Badges::RemoveFromNotificationCenter(this);
}

void WeeklyContestUIController::OnEnable() {
    // The contest is attached before the push, since the notification is about its state.
    AttachTo<InGameEvents::WeeklyContest>();
    PushNotification();
}

void WeeklyContestUIController::OnDisable() {
    InGameEventUIController::OnDisable();
    if (const Ref<InGameEvents::WeeklyContest> contest = WeeklyContest()) {
        // The player's present rank is handed over while the contest is still held, before it gets
        // the chance to be disabled.
        contest->UpdateCachedRacerRankInfo(contest->GetPlayerRank());
        contest->TryToDisableEvent();
    }
}

Ref<InGameEvents::WeeklyContestPanel> WeeklyContestUIController::WeeklyContestPanel() {
    if (!weeklyContestPanel) {
        // The parent is chosen in three steps: the place set from outside, else the inner area of
        // the leaderboard found under the menu, else the menu's own node.
        Ref<Node> parent = weeklyContestPanelParent;
        if (!parent) {
            const Ref<Social::Leaderboards::LeaderboardPanel> leaderboard =
                menuController->menuUIController->node->GetInChildren<Social::Leaderboards::LeaderboardPanel>(true);
            parent = leaderboard ? leaderboard->WeeklyContestInnerArea() : menuController->menuUIController->node;
        }
        weeklyContestPanel = Instantiate<InGameEvents::WeeklyContestPanel>(weeklyContestPanelPrefab, parent);
        // This overload only stores the menu controller; the panel's Initialize without arguments
        // is a separate step that returns a Task.
        weeklyContestPanel->Initialize(menuController);
        // The inherited field must point to the same panel, so that code working through the base
        // class reaches it too.
        panel = weeklyContestPanel;
    }
    return weeklyContestPanel;
}

Ref<Panel> WeeklyContestUIController::WeeklyContestInfoPanel() {
    if (!weeklyContestInfoPanel) {
        weeklyContestInfoPanel =
            CreatePanel(weeklyContestInfoPanelPrefab, menuController->menuUIController->eventPanelsTransform);
    }
    return weeklyContestInfoPanel;
}

Ref<Interfaces::ILeaderboardTabPanel> WeeklyContestUIController::LeaderboardTabPanel() {
    return WeeklyContestPanel();
}

bool WeeklyContestUIController::PanelAlreadyCreated() const {
    // Existing is not enough: a panel that is hidden, itself or through a parent, counts as not
    // created here.
    return weeklyContestPanel && weeklyContestPanel->node->IsActiveInHierarchy();
}

bool WeeklyContestUIController::IsPanelVisible() const {
    return menuController && menuController->menuUIController->activeTabType == MenuTabType::Leaderboard &&
           PanelAlreadyCreated();
}

void WeeklyContestUIController::SetUIObjects(bool waitForAlignment) {
    const Ref<InGameEvents::WeeklyContest> contest = WeeklyContest();
    if (!contest || contest->eventState == InGameEventState::Passive) {
        return;
    }
    if (IsPanelVisible()) {
        // Cleared only when the player can see the standings; with the panel out of sight, the
        // flag keeps its value for the push below.
        contest->ReadyToNotifyUser = false;
        // The returned task is not awaited, so the push below does not wait for the rows to be
        // finished.
        weeklyContestPanel->SetRacerItemUIs(waitForAlignment);
    }
    PushNotification();
}

void WeeklyContestUIController::ShowInfoPanel() {
    MenuCommands::ShowNow(WeeklyContestInfoPanel());
}

void WeeklyContestUIController::PushNotification() {
    Badges::PushNotification(this);
}

Ref<Node> WeeklyContestUIController::GetEventButtonOrigin() const {
    const auto button = menuController->menuUIController->GetMenuButton(MenuTabType::Leaderboard);
    return button ? button->node : nullptr;
}

std::string WeeklyContestUIController::GetButtonMessage() const {
    const Ref<InGameEvents::WeeklyContest> contest = WeeklyContest();
    // A message needs an active contest, a connection and a cached place change; an empty result
    // means there is nothing to tell.
    if (!contest || contest->eventState != InGameEventState::Active ||
        !InGameEvents::WeeklyContest::IsConnectionAvailable() || !contest->CachedRacerRankInfo()) {
        return "";
    }
    const std::string key = WeeklyContestRules::ButtonMessageKey(*contest->CachedRacerRankInfo());
    return key.empty() ? "" : Phrases::Get(key);
}

bool WeeklyContestUIController::TryToDisplayButtonMessage() {
    std::string message = GetButtonMessage();
    if (message.empty()) {
        return false;
    }
    // A message that is not empty proves that the contest exists, so it is used here without a
    // check.
    WeeklyContest()->ReadyToNotifyUser = true;
    PushNotification();
    // The command may run after this controller is gone, so it holds a reference to test and its
    // own copy of the text.
    const Ref<WeeklyContestUIController> self = this;
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([self, message] { return self ? self->ShowButtonMessage(message) : Task(); },
                                      "WeeklyContestMessage"),
        true, false);
    // True means that the bubble is queued, not that it has been shown.
    return true;
}

Task WeeklyContestUIController::ShowButtonMessage(std::string message) {
    using Bubble = AlignableMessagePanel;
    const Ref<Node> button = GetEventButtonOrigin();
    if (button) {
        const Ref<Bubble> bubble =
            ObjectPoolController::Instance()->GetObject<Bubble>(ObjectType::AlignableMessagePanel);
        // The bubble goes two levels above the button when both exist, else under the button
        // itself.
        const Ref<Node> parent = button->Parent() && button->Parent()->Parent() ? button->Parent()->Parent() : button;
        bubble->Show(button, message, Bubble::Position::Above, parent, parent, Bubble::CloseOption::Time,
                     MESSAGE_SECONDS, true, Bubble::TemplateType::Gold);
    }
    // The cached change is reset even when no button was found and no bubble appeared, so it is
    // used up either way.
    if (const Ref<InGameEvents::WeeklyContest> contest = WeeklyContest()) {
        contest->ResetCachedRacerRankInfo();
    }
    co_return;
}

} // namespace InGameEvents
