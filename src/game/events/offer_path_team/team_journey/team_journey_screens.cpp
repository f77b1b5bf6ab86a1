/*
 * Runs the journey's menu side: an entry panel, a full page with team scores and gift progress,
 * and a controller that chooses between them. Opening the page starts a sync that posts the
 * player's score, sends pending gift claims and then fetches the team's scores; its outcome
 * becomes the panel state, which decides what is visible. Score rows come from a pool and are
 * reused between refreshes. The content of the player's own row may sit in a pinned holder, and
 * must return to its row before rows are refilled.
 */
#include "game/events/offer_path_team/team_journey/team_journey_screens.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "game/events/offer_path_team/team_journey/team_journey.h"
#include "game/events/offer_path_team/team_journey/team_progress_field.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/error_codes.h"
#include "game/services/analytics/event_logger.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(InGameEvents::TeamJourneyUIController);
REGISTER_TYPE(InGameEvents::TeamJourneyEvent::TeamJourneyPanel);
REGISTER_TYPE(InGameEvents::TeamJourneyEvent::TeamJourneyFullScreenPanel);

namespace InGameEvents {

namespace {

namespace Track = IStageBasedAdditions;

constexpr int ROWS_BETWEEN_FRAMES = 5;
constexpr float SNAP_SECONDS = 0.25f;
constexpr float SPINNER_DEGREES_A_SECOND = -200;

TeamJourney& TheJourney() {
    return *InGameEventSystem::Instance()->GetInGameEvent<TeamJourney>();
}

} // namespace

namespace TeamJourneyEvent {

void TeamJourneyPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("actionButtonText", actionButtonText);
}

TeamJourney& TeamJourneyPanel::Journey() const {
    return TheJourney();
}

void TeamJourneyPanel::Initialize(Ref<MenuController> menu) {
    menuController = menu;
    RemoveAllListeners();
    cancelButton->SetOnClick(this, [this] { Close(); });
    actionButton->SetOnClick(this, [this] { OnActionButtonClick(); });
}

Task TeamJourneyPanel::Open(Action callback) {
    TeamJourney& journey = Journey();
    // Read before the flag is cleared below, because the cancel button and the button text both
    // depend on it.
    const bool isFirstLook = journey.isReadyToActivation;
    // The very first look of a team's journey offers only its start. A player without a team has nothing to start
    // here: the panel invites to the team tab and can be closed like any other.
    SetCancelButtonState(!(journey.eventIndex == 0 && isFirstLook && TeamJourney::UserHasATeam()));
    // The missing team is tested first, so a first look without a team still says "Team/JoinATeam"
    // and not "Start".
    actionButtonText->SetPhrase(!TeamJourney::UserHasATeam() ? "Team/JoinATeam" : isFirstLook ? "Start" : "Continue");
    // From now on ShowPanel takes a player with a team to the full page instead of this panel.
    journey.SetIsReadyToActivation(false);
    co_await Panel::Open(std::move(callback));
}

void TeamJourneyPanel::OnActionButtonClick() {
    if (!TeamJourney::UserHasATeam()) {
        CommandManager::Stop();
        if (menuController && menuController->menuUIController) {
            menuController->menuUIController->ChangeTab(MenuTabType::Team);
        }
        EventLogger::LogTeamJourneyDirectsToTheTeamsPage();
        return;
    }
    if (const Ref<Panel> page = Journey().TeamJourneyFullScreenPanel()) {
        MenuCommands::ShowNow(page);
    }
}

// Ties one panel state to the nodes that are visible in it; CheckFields does the switching.
void TeamJourneyFullScreenPanel::Field::Describe(Fields& fields) {
    fields("panelState", panelState);
    fields("gameObjects", gameObjects);
}

void TeamJourneyFullScreenPanel::Describe(Fields& fields) {
    InGameEventFullScreenPanel::Describe(fields);
    fields.Required("infoButton", infoButton);
    fields.Required("retryButton", retryButton);
    fields.Required("loadingImage", loadingImage);
    // The parameter hides the member of the same name, hence the explicit this.
    fields.Required("fields", this->fields);
    fields.Required("teamProgressField", teamProgressField);
    fields.Required("racersScrollRect", racersScrollRect);
    fields.Required("racersParentTransform", racersParentTransform);
    fields.Required("topRacerItemUI", topRacerItemUI);
    fields.Required("bottomRacerItemUI", bottomRacerItemUI);
    fields.Required("warningMessageContainer", warningMessageContainer);
    fields.Required("bottomBar", bottomBar);
    fields.Required("bottomBarButton", bottomBarButton);
    fields.Required("bottomBarActionButton", bottomBarActionButton);
}

TeamJourney& TeamJourneyFullScreenPanel::Journey() const {
    return TheJourney();
}

void TeamJourneyFullScreenPanel::Initialize(Ref<MenuController>) {
    RemoveAllListeners();
    cancelButton->SetOnClick(this, [this] { OnClosePanel(); });
    // Shares OnClosePanel with the cancel button, so either way of leaving a completed run also
    // settles its gifts.
    bottomBarButton->SetOnClick(this, [this] { OnClosePanel(); });
    retryButton->SetOnClick(this, [this] { Retry(); });
    infoButton->SetOnClick(this, [this] {
        // The explanation opens in front, and this page comes back after it.
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(Ref<Panel>(this)), false, true);
        if (const Ref<Panel> entry = Journey().TeamJourneyPanel()) {
            MenuCommands::ShowNow(entry);
        }
    });
    // Each scroll step decides anew whether the player's row has to be pinned.
    racersScrollRect->onValueChanged.Subscribe(this, [this](Vec2) { OnScroll(); });
}

Task TeamJourneyFullScreenPanel::Open(Action callback) {
    co_await InGameEventFullScreenPanel::Open(std::move(callback));
    // Draws the state left from before. If an earlier sync is still running, TryToSyncData returns
    // at once and this call is what shows the waiting nodes.
    CheckFields();
    // Not awaited, so opening the page does not wait for the server.
    TryToSyncData();
    teamProgressField->InitializeIdentity();
}

Task TeamJourneyFullScreenPanel::TryToSyncData() {
    // The waiting state doubles as a lock: a second call does nothing until the running sync has
    // set another state.
    if (panelState == PanelState::Waiting) {
        co_return;
    }
    // The page or the journey can disappear during a wait. Both references are therefore tested
    // after each co_await, before a member is touched.
    const Ref<TeamJourneyFullScreenPanel> self = this;
    const Ref<TeamJourney> journey = &Journey();
    SetPanelState(PanelState::Waiting);
    auto& time = ZubZorphServices::TimeService();
    if (!time.IsSynced()) {
        const auto answer = co_await time.GetSystemTime();
        if (!self || !journey) {
            co_return;
        }
        if (!answer.Success()) {
            SetPanelState(PanelState::Error);
            co_return;
        }
    }
    // Only an active run posts scores and claims; in other states the sync goes straight to
    // fetching the team's scores.
    if (journey->eventState == InGameEventState::Active) {
        TeamJourneyData& data = journey->JourneyData();
        // Kept from before the post, so that the play event is logged once the first score has
        // been accepted.
        const bool isFirst = !data.syncedUserScore;
        // An empty synced score means nothing was posted yet, so even 0 points are sent. After
        // that only a gain is: 40 synced against 55 posts, 55 against 55 does not.
        if (!data.syncedUserScore || *data.syncedUserScore < data.userScore) {
            const auto posted = co_await journey->UpdateUserScore();
            if (!self || !journey) {
                co_return;
            }
            if (!posted || !posted->Success()) {
                SetPanelState(PanelState::Error);
                co_return;
            }
            if (isFirst) {
                EventLogger::LogInGameEventPlay(InGameEventType::TeamJourney, journey->StartDateString(),
                                                journey->startDateTime);
            }
        }
        // Fetches the data again instead of using the reference taken before the wait.
        if (journey->JourneyData().syncRequired) {
            const auto claimed = co_await journey->SyncGifts(std::nullopt);
            if (!self || !journey) {
                co_return;
            }
            if (!claimed || !claimed->Success()) {
                SetPanelState(PanelState::Error);
                co_return;
            }
        }
    }
    // Comes after the post, so the list can include the score just sent.
    const auto scores = co_await journey->GetTeamScore();
    if (!self || !journey) {
        co_return;
    }
    // Tested before the general failure below, because here the controller has to choose a panel
    // again rather than leave the player on the error state.
    if (scores && ErrorCodes::IsReasonOf(scores->error, ErrorCodes::KICKED_FROM_TEAM)) {
        // Set first, so that a later opening, in a new team, syncs again.
        SetPanelState(PanelState::Error);
        if (const auto controller = journey->TeamJourneyUIController()) {
            controller->ShowPanel();
        }
        co_return;
    }
    if (!scores || !scores->Success()) {
        SetPanelState(PanelState::Error);
        co_return;
    }
    if (const auto controller = journey->TeamJourneyUIController()) {
        ShowUserScores(scores);
        SetPanelState(PanelState::Success);
        controller->SetEventButtonProgression(false);
    }
}

// Redraws the page from the journey's stored result without asking the server. The controller
// calls it when the run completes while the page is visible.
void TeamJourneyFullScreenPanel::RefreshUserScores() {
    // The running sync will draw the rows itself when it ends.
    if (panelState == PanelState::Waiting) {
        return;
    }
    // Pool objects held by the rows go back before the rows are filled again.
    ReturnRewardIcons();
    ShowUserScores(Journey().teamScoreResult);
    SetPanelState(PanelState::Success);
    if (const auto controller = Journey().TeamJourneyUIController()) {
        controller->SetEventButtonProgression(false);
    }
}

void TeamJourneyFullScreenPanel::ShowUserScores(
    const std::optional<ZubZorphAPI::Models::TeamJourney::GetTeamScoreResult>& teamScoreResult) {
    // An empty or missing result leaves the present rows untouched.
    if (isActive && teamScoreResult && !teamScoreResult->userScores.empty()) {
        AddRacerItemUIs(teamScoreResult->userScores);
    }
}

void TeamJourneyFullScreenPanel::SetPanelState(PanelState targetState) {
    panelState = targetState;
    // The state is stored even while the page is closed, but the nodes and the last shown score
    // are left alone; CheckFields in Open catches up.
    if (isActive) {
        CheckFields();
    }
}

void TeamJourneyFullScreenPanel::CheckFields() {
    // A node listed under two states ends up as the later entry sets it, so each node belongs in
    // one entry.
    for (const Field& field : fields) {
        for (const Ref<Node>& object : field.gameObjects) {
            object->SetActive(field.panelState == panelState);
        }
    }
    // The old spinner tween goes first in every state, so repeated calls do not stack animations.
    Tween::KillTarget(loadingImage);
    if (panelState == PanelState::Waiting) {
        TweenFunctions::PlayLoadingAnimation(loadingImage, SPINNER_DEGREES_A_SECOND);
    }
    if (panelState == PanelState::Success) {
        TeamJourney& journey = Journey();
        // Must precede the saving of the last shown score below, since the progress animates from
        // the old value.
        InitializeTeamProgress();
        SetActiveBottomBar(journey.eventState == InGameEventState::Completed);
        // The next opening animates from what is shown now.
        Track::SetLastShownScore(journey, Track::CurrentScore(journey));
        Track::SetLastShowedStageIndex(journey, Track::GetStageIndex(journey, Track::CurrentScore(journey)));
    } else if (bottomBar->IsActiveSelf()) {
        SetActiveBottomBar(false);
    }
}

void TeamJourneyFullScreenPanel::SetActiveBottomBar(bool isActive) {
    bottomBar->SetActive(isActive);
    if (isActive) {
        const TeamJourney& journey = Journey();
        // Both conditions count: an eligible player with 0 claimable gifts still reads "Continue".
        const bool canClaim = journey.IsEligibleToClaimAnyGifts() && journey.GetClaimableStageGiftCount() > 0;
        bottomBarActionButton->SetPhrase(canClaim ? "Claim" : "Continue");
    }
}

void TeamJourneyFullScreenPanel::InitializeTeamProgress() {
    teamProgressField->InitializeProgress(&Journey());
}

// Matches the number of rows to the scores, fills them and then pins the player's row. The scores
// are taken by value because the work spans frames and the caller's result may be replaced
// meanwhile.
Task TeamJourneyFullScreenPanel::AddRacerItemUIs(std::vector<UserScore> userScores) {
    const Ref<TeamJourneyFullScreenPanel> self = this;
    // A newer call raises the counter, and an older one stops after its next wait in the loop.
    // Rows it already made stay in the list and are counted: with 12 scores and 5 rows made, the
    // newer call is missing 7.
    const int build = ++rowBuild;
    for (const Ref<RacerItemUI>& row : racerItemUIs) {
        row->node->SetActive(false);
    }
    racersScrollRect->StopMovement();
    racersScrollRect->SetVerticalNormalizedPosition(1);
    // Signed on purpose: 8 scores against 10 rows give -2, which skips the first loop and lets the
    // second return 2 rows.
    const int missing = std::ssize(userScores) - std::ssize(racerItemUIs);
    for (int made = 0; made < missing; ++made) {
        // Spreads the creation over frames: 12 new rows are made as 5, 5 and 2, with waits before
        // the sixth and the eleventh.
        if (made > 0 && made % ROWS_BETWEEN_FRAMES == 0) {
            co_await NextFrame(Lifetime());
            if (!self || build != rowBuild) {
                co_return;
            }
        }
        const Ref<Node> row = ObjectPoolController::Instance()->GetObject(ObjectType::TeamJourneyRacerItemUI);
        row->SetParent(racersParentTransform, false);
        row->SetLocalScale(1);
        // Stays hidden until SetRacerItemUIs has given it a player.
        row->SetActive(false);
        racerItemUIs.push_back(row->Get<RacerItemUI>());
    }
    // Which rows go does not matter, because SetRacerItemUIs assigns players and sibling order
    // afresh.
    for (int surplus = -missing; surplus > 0; --surplus) {
        const Ref<RacerItemUI> row = racerItemUIs.front();
        // The content may sit in a pinned holder; it must rejoin its row before the row enters the
        // pool.
        row->ResetContentPanelPosition();
        row->ResetPoolObjects();
        ObjectPoolController::Instance()->ResetObject(row->node);
        racerItemUIs.erase(racerItemUIs.begin());
    }
    SetRacerItemUIs(userScores);
    co_await NextFrame(Lifetime());
    if (self) {
        AlignCurrentRacerItemUI();
    }
}

// Needs at least as many rows as scores, which AddRacerItemUIs ensures just before. The order of
// the scores decides the ranks.
void TeamJourneyFullScreenPanel::SetRacerItemUIs(const std::vector<UserScore>& userScores) {
    // Must come before the pointer is cleared; otherwise pinned content would stay in its holder
    // with nothing left to find it by.
    ResetCurrentRowPosition();
    currentRacerItemUI = nullptr;
    std::optional<int> firstWithoutPoints;
    for (int position = 0; position < std::ssize(userScores); ++position) {
        const Ref<RacerItemUI>& row = racerItemUIs[position];
        row->node->SetActive(true);
        row->node->SetSiblingIndex(position);
        row->SetRacer(position + 1, userScores[position]);
        // A tap on the player's own row, pinned or not, scrolls the list to it.
        if (const Ref<CustomButton> button = row->ContentPanel()->Get<CustomButton>()) {
            button->SetOnClick(this, [this, row] {
                // Compared at the time of the tap, because rows are reused and may belong to
                // another player by then.
                if (row == currentRacerItemUI) {
                    SnapToCurrentRacerItemUI();
                }
            });
        }
        if (row->IsCurrentPlayer()) {
            currentRacerItemUI = row;
        }
        // Remembers only the first row with 0 points: scores 30, 10, 0, 0 give position 2.
        if (!firstWithoutPoints && userScores[position].userScore == 0) {
            firstWithoutPoints = position;
        }
    }
    warningMessageContainer->SetActive(firstWithoutPoints.has_value());
    if (firstWithoutPoints) {
        // Done after the loop, since placing the rows would shift the message again. In the
        // example above it takes index 2, ahead of the first row without points.
        warningMessageContainer->SetSiblingIndex(*firstWithoutPoints);
    }
    Layout::RebuildNow(racersParentTransform);
}

void TeamJourneyFullScreenPanel::OnScroll() {
    AlignCurrentRacerItemUI();
}

// Measures the row node, which stays in the list, and not the content, which moves. With holders
// at heights 800 and 200, a row at 950 goes to the top holder, one at 120 to the bottom one, and
// one at 500 keeps its content.
void TeamJourneyFullScreenPanel::AlignCurrentRacerItemUI() {
    if (!IsActiveInHierarchy() || !currentRacerItemUI || !currentRacerItemUI->node->IsActiveInHierarchy()) {
        return;
    }
    const Ref<Node> content = currentRacerItemUI->ContentPanel();
    const float height = currentRacerItemUI->node->Position().y;
    Ref<Node> holder = currentRacerItemUI->node;
    if (height > topRacerItemUI->Position().y) {
        holder = topRacerItemUI;
    } else if (height < bottomRacerItemUI->Position().y) {
        holder = bottomRacerItemUI;
    }
    // Runs on every scroll step, so the content is moved only when its holder changes.
    if (content->Parent() != holder) {
        content->SetParent(holder, false);
        content->SetLocalPosition(Vec2(0));
    }
}

Task TeamJourneyFullScreenPanel::SnapToCurrentRacerItemUI() {
    if (!currentRacerItemUI) {
        co_return;
    }
    const Ref<TeamJourneyFullScreenPanel> self = this;
    Tween::KillTarget(racersParentTransform);
    racersScrollRect->StopMovement();
    // The list moves opposite to the row's offset: a row at local height -450 needs the list at
    // 450.
    const Vec2 target{racersParentTransform->LocalPosition().x, -currentRacerItemUI->node->LocalPosition().y};
    co_await Tween::Value(this, racersParentTransform->LocalPosition(), target, SNAP_SECONDS, [self](Vec2 position) {
        if (self) {
            self->racersParentTransform->SetLocalPosition(position);
            const Ref<ScrollView>& list = self->racersScrollRect;
            // Keeps a row near either end from pulling the list past its limits; a position of 1.2
            // becomes 1.
            list->SetVerticalNormalizedPosition(std::clamp(list->VerticalNormalizedPosition(), 0.0f, 1.0f));
            self->AlignCurrentRacerItemUI();
        }
    }).Await(Lifetime());
    if (self) {
        racersScrollRect->StopMovement();
    }
}

void TeamJourneyFullScreenPanel::ResetCurrentRowPosition() {
    if (currentRacerItemUI) {
        currentRacerItemUI->ResetContentPanelPosition();
    }
}

void TeamJourneyFullScreenPanel::OnClosePanel() {
    // Also covers the path below that claims gifts without calling Close here.
    ResetCurrentRowPosition();
    TeamJourney& journey = Journey();
    // A completed run is settled only once its scores have been loaded. Without them the page
    // merely closes, and the event is not disabled.
    const bool hasFinalScores = journey.teamScoreResult && !journey.teamScoreResult->userScores.empty();
    if (journey.eventState == InGameEventState::Completed && hasFinalScores) {
        if (journey.IsReadyToClaimReward()) {
            // Its commands interrupt this page, which closes it.
            journey.ClaimAllAvailableGifts();
        } else {
            Close();
            journey.DisableEvent(true);
        }
        return;
    }
    Close();
}

// The rows stay in racerItemUIs for the next opening; only their content position and the pool
// objects they hold are reset.
void TeamJourneyFullScreenPanel::Close(Action callback, bool ignoreCommand) {
    ResetCurrentRowPosition();
    InGameEventFullScreenPanel::Close(std::move(callback), ignoreCommand);
    ReturnRewardIcons();
}

void TeamJourneyFullScreenPanel::ReturnRewardIcons() {
    for (const Ref<RacerItemUI>& row : racerItemUIs) {
        row->ResetPoolObjects();
    }
}

} // namespace TeamJourneyEvent

void TeamJourneyUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
}

void TeamJourneyUIController::OnEnable() {
    AttachTo<TeamJourney>();
}

// Valid only while the controller is attached to a journey, which OnEnable requests.
TeamJourney& TeamJourneyUIController::Journey() const {
    return *inGameEvent.As<TeamJourney>();
}

Ref<TeamJourneyEvent::TeamJourneyPanel> TeamJourneyUIController::TeamJourneyPanel() {
    return EventPanel().As<TeamJourneyEvent::TeamJourneyPanel>();
}

Ref<TeamJourneyEvent::TeamJourneyFullScreenPanel> TeamJourneyUIController::TeamJourneyFullScreenPanel() {
    return EventFullScreenPanel().As<TeamJourneyEvent::TeamJourneyFullScreenPanel>();
}

// Picks one panel for the journey's present condition and clears the notification mark, also when
// nothing can be opened.
void TeamJourneyUIController::ShowPanel() {
    TeamJourney& journey = Journey();
    Ref<Panel> chosen;
    if (journey.IsReadyToIntroduce()) {
        if (journey.IsRequiredLevelReached()) {
            const InGameEventActivationInfo info =
                InGameEventSystem::Instance()->IsInGameEventReadyToActivation(InGameEventType::TeamJourney);
            // Nothing is activated here: the player gets the connection warning and the journey
            // stays as it was.
            if (!info.isReady) {
                WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
                SetNotificationObjectState(false, 0);
                return;
            }
            // Activation comes first, so the entry panel opens on a journey that has been started.
            InGameEventSystem::ActivateEvent(inGameEvent, info, true);
            chosen = TeamJourneyPanel();
        } else {
            chosen = IntroductionPanel();
        }
    } else if (journey.isReadyToActivation || !TeamJourney::UserHasATeam()) {
        chosen = TeamJourneyPanel();
    } else {
        chosen = TeamJourneyFullScreenPanel();
    }
    MenuCommands::ShowNow(chosen);
    SetNotificationObjectState(false, 0);
}

int TeamJourneyUIController::ClaimableGiftCount() const {
    return Journey().ClaimableGiftCount();
}

void TeamJourneyUIController::OnEventStateChanged(InGameEventState state) {
    // A page that is not visible needs no refresh, since opening it starts a sync.
    if (state != InGameEventState::Completed || !IsFullScreenPanelVisible()) {
        return;
    }
    if (const auto page = fullScreenPanel.As<TeamJourneyEvent::TeamJourneyFullScreenPanel>()) {
        page->RefreshUserScores();
    }
}

// Redraws only the progress and leaves the score rows alone. The event button is updated even when
// the page is hidden.
void TeamJourneyUIController::RefreshShownProgress() {
    if (IsFullScreenPanelVisible()) {
        if (const auto page = fullScreenPanel.As<TeamJourneyEvent::TeamJourneyFullScreenPanel>()) {
            page->InitializeTeamProgress();
        }
    }
    SetEventButtonProgression(false);
}

} // namespace InGameEvents
