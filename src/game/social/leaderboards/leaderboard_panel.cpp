/*
 * Loads and shows the leaderboard page behind a tab bar and a section switch. A tap stores the
 * choice in its bar and raises OnTabIndexChanged; the panel then cancels the running load and
 * starts Initialize, which reads the choice from the bars. Initialize asks for the server time
 * first, then opens the weekly contest or fetches a list, and ends in SetLoadingImageState. Loads
 * overlap because callers don't wait for them, so a load checks its token and the panel's own life
 * after a wait before it touches the screen.
 */
#include "game/social/leaderboards/leaderboard_panel.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "game/event_face/events.h"
#include "game/event_face/in_game_event.h"
#include "game/event_face/leaderboard_tab_event.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/time_service.h"
#include "game/services/analytics/event_logger.h"
#include "game/social/leaderboards/leaderboard_area.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(Social::Leaderboards::LeaderboardTabTopBar);
REGISTER_TYPE(Social::Leaderboards::LeaderboardTopBar);
REGISTER_TYPE(Social::Leaderboards::LeaderboardPanel);

namespace Social::Leaderboards {

namespace {

// The spinner stays up for a quarter of a second before a failure shows, even when the request
// fails at once.
constexpr int BAD_CONNECTION_DELAY_MS = 250;

} // namespace

void LeaderboardTabTopBar::Describe(Fields& fields) {
    TopBar::Describe(fields);
    fields.Required("leaderboardTopBar", leaderboardTopBar);
    fields.Required("leaderboardTopArea", leaderboardTopArea);
    fields.Required("weeklyContestTopArea", weeklyContestTopArea);
    fields("weeklyContestButtonTile", weeklyContestButtonTile);
    fields("topBarButtonCanvasGroup", topBarButtonCanvasGroup);
    fields.OperationWith<int>("SelectLeaderboard",
                              [this](int type) { SelectLeaderboard(static_cast<LeaderboardType>(type)); });
}

// The type has to be stored before the signal, because the panel's handler ignores the index and
// reads selectedLeaderboardType. The buttons change their look later, when the load calls
// UpdateSelectedTabIndex.
void LeaderboardTabTopBar::SelectLeaderboard(LeaderboardType type) {
    selectedLeaderboardType = type;
    OnTabIndexChanged(static_cast<int>(type));
}

void LeaderboardTabTopBar::SetSelectedTabIndex(int index) {
    if (selectedTabIndex == index) {
        return;
    }
    selectedTabIndex = index;
    for (size_t button = 0; button < buttons.size(); ++button) {
        buttons[button]->SetInteractable(static_cast<int>(button) != index);
    }
    // The chosen button goes to the end of its siblings and the others to the front, one after
    // another, so the others end up in reverse. With three buttons in order 0, 1, 2 and index 1,
    // the result is 2, 0, 1.
    for (size_t button = 0; button < buttons.size(); ++button) {
        if (static_cast<int>(button) == index) {
            buttons[button]->node->SetAsLastSibling();
        } else {
            buttons[button]->node->SetAsFirstSibling();
        }
    }
    SetTopArea(index);
}

void LeaderboardTabTopBar::SetTopArea(int index) {
    // Relies on WeeklyContest having the highest value of the types; an index outside the range
    // leaves both areas as they are.
    if (index < 0 || index > static_cast<int>(LeaderboardType::WeeklyContest)) {
        return;
    }
    const bool isContest = index == static_cast<int>(LeaderboardType::WeeklyContest);
    leaderboardTopArea->SetActive(!isContest);
    weeklyContestTopArea->SetActive(isContest);
    if (weeklyContestButtonTile) {
        weeklyContestButtonTile->SetActive(isContest);
    }
}

void LeaderboardTabTopBar::UpdateSelectedTabIndex() {
    SetSelectedTabIndex(static_cast<int>(selectedLeaderboardType));
    // Logging sits outside the early return of SetSelectedTabIndex, so loading the contest tab
    // again is reported even though the selected tab stays the same.
    LogTabClick(selectedLeaderboardType);
}

void LeaderboardTabTopBar::LogTabClick(LeaderboardType type) {
    if (type != LeaderboardType::WeeklyContest) {
        return;
    }
    if (const auto contest = InGameEvents::Events::FindWith<InGameEvents::Interfaces::ILeaderboardTabEvent>()) {
        EventLogger::LogInGameEventClick(contest->ReportedName(), contest->StartDateString(), contest->startDateTime);
    }
}

// Writes the selection straight into both bars instead of going through SelectLeaderboard and
// SelectSection, which would raise OnTabIndexChanged and start a load.
void LeaderboardTabTopBar::ResetTopBar() {
    selectedLeaderboardType = LeaderboardType::WeeklyContest;
    leaderboardTopBar->selectedSectionType = LeaderboardSectionType::Global;
    leaderboardTopBar->CheckButtons();
    SetSelectedTabIndex(static_cast<int>(LeaderboardType::WeeklyContest));
}

void LeaderboardTabTopBar::SetInteractable(bool isInteractable) {
    if (topBarButtonCanvasGroup) {
        topBarButtonCanvasGroup->SetBlocksRaycasts(isInteractable);
    }
}

void LeaderboardTopBar::Describe(Fields& fields) {
    fields.Required("sectionButtons", sectionButtons);
    fields.Required("leaderboardTabTopBar", leaderboardTabTopBar);
    fields.OperationWith<int>("SelectSection",
                              [this](int section) { SelectSection(static_cast<LeaderboardSectionType>(section)); });
}

void LeaderboardTopBar::SelectSection(LeaderboardSectionType section) {
    selectedSectionType = section;
    CheckButtons();
    // The tab hasn't changed, but raising its signal sends the new section through the same
    // cancel-and-load path as a tab change.
    leaderboardTabTopBar->OnTabIndexChanged(static_cast<int>(leaderboardTabTopBar->selectedLeaderboardType));
}

// Compares list positions with section values, so sectionButtons has to be laid out in the order
// of LeaderboardSectionType. The current section's button can't be pressed again.
void LeaderboardTopBar::CheckButtons() {
    for (size_t button = 0; button < sectionButtons.size(); ++button) {
        sectionButtons[button]->SetInteractable(static_cast<int>(button) != static_cast<int>(selectedSectionType));
    }
}

void LeaderboardTopBar::Reset() {
    selectedSectionType = LeaderboardSectionType::Global;
    CheckButtons();
}

void LeaderboardPanel::Describe(Fields& fields) {
    fields.Required("leaderboardTabTopBar", leaderboardTabTopBar);
    fields.Required("leaderboardArea", leaderboardArea);
    fields.Required("loadingIcon", loadingIcon);
    fields.Required("leaderBoardNotAvailableText", leaderBoardNotAvailableText);
    fields.Required("retryButton", retryButton);
    fields.Required("weeklyContestComingSoonText", weeklyContestComingSoonText);
    fields.Required("warningArea", warningArea);
    fields.Required("warningAreaText", warningAreaText);
    fields.Required("leaderboardInnerArea", leaderboardInnerArea);
    fields.Required("weeklyContestInnerArea", weeklyContestInnerArea);
}

void LeaderboardPanel::Awake() {
    menuUIController = node->GetInParent<MenuUIController>();
}

void LeaderboardPanel::Start() {
    const bool isUnlocked = LeaderboardController::IsUnlocked();
    leaderboardTabTopBar->node->SetActive(isUnlocked);
    warningArea->SetActive(!isUnlocked);
    if (!isUnlocked) {
        // The text names the constant plus one: a constant of 20 would read as level 21.
        warningAreaText->SetText(
            Strings::Replace(Phrases::Get("ReachLevel"), "*",
                             std::to_string(LeaderboardController::LEADERBOARD_MIN_REQUIRED_LEVEL + 1)));
    }
}

// The subscriptions are dropped again in OnDisable, so switching the panel off and on doesn't
// leave two handlers. ResetPanel raises no signal and therefore loads nothing here; loading waits
// for the menu tab or a button.
void LeaderboardPanel::OnEnable() {
    leaderboardTabTopBar->OnTabIndexChanged.Subscribe(this, [this](int index) { OnTabIndexChanged(index); });
    if (menuUIController) {
        menuUIController->OnChangeTab.Subscribe(this, [this](MenuTabType tab) { OnMenuTabChanged(tab); });
    }
    ResetPanel();
}

void LeaderboardPanel::OnDisable() {
    IsTabActive = false;
    leaderboardTabTopBar->OnTabIndexChanged.Unsubscribe(this);
    if (menuUIController) {
        menuUIController->OnChangeTab.Unsubscribe(this);
    }
}

// Keeps the event once it is found. An empty result is searched for again at the next call, so an
// event that starts later is still picked up.
Ref<InGameEvents::InGameEvent> LeaderboardPanel::Contest() {
    if (!weeklyContest) {
        weeklyContest = InGameEvents::Events::FindWith<InGameEvents::Interfaces::ILeaderboardTabEvent>();
    }
    return weeklyContest;
}

// A cancelled source can't be used again: a load given its token would stop at the first check. A
// source that hasn't been cancelled is shared, so two loads started without a cancel between them
// also end together.
CancellationToken LeaderboardPanel::NewToken() {
    if (cancellationTokenSource.IsCancelled()) {
        cancellationTokenSource = CancellationSource();
    }
    return cancellationTokenSource.Token();
}

// Also ends a load that is still waiting, since it finds its token cancelled when it resumes and
// leaves without drawing.
void LeaderboardPanel::ResetPanel() {
    if (!LeaderboardController::IsUnlocked()) {
        return;
    }
    leaderboardArea->Reset();
    leaderboardTabTopBar->ResetTopBar();
    TriggerCancellationToken();
}

void LeaderboardPanel::OnMenuTabChanged(MenuTabType tab) {
    if (tab != MenuTabType::Leaderboard) {
        IsTabActive = false;
        ResetPanel();
        return;
    }
    IsTabActive = true;
    if (!leaderboardArea->IsBuilt()) {
        // The arguments have to match what ResetTopBar left in the bars, because Initialize
        // highlights the tab from the bar and picks the content from its arguments.
        Initialize(LeaderboardType::WeeklyContest, LeaderboardSectionType::Global);
    }
}

void LeaderboardPanel::OnTabIndexChanged(int) {
    // Cancelling has to come first. NewToken replaces a cancelled source, so the new load gets a
    // fresh token; the other way round, this call would stop the load just started.
    TriggerCancellationToken();
    Initialize(leaderboardTabTopBar->selectedLeaderboardType,
               leaderboardTabTopBar->leaderboardTopBar->selectedSectionType);
}

void LeaderboardPanel::DisplayInnerArea(LeaderboardType type) {
    const bool isContest = type == LeaderboardType::WeeklyContest;
    leaderboardInnerArea->SetActive(!isContest);
    weeklyContestInnerArea->SetActive(isContest);
}

// The time request serves as the connection test, as nothing but its success is used. isBad starts
// as true and is cleared by the contest branch or by a list that arrived, so a failed time request
// or list ends in the retry display.
Task LeaderboardPanel::Initialize(LeaderboardType type, LeaderboardSectionType section) {
    if (!LeaderboardController::IsUnlocked()) {
        co_return;
    }
    const CancellationToken token = NewToken();
    const Ref<LeaderboardPanel> self = this;
    SetLoadingImageState(true, false);
    const auto time = co_await ZubZorphServices::TimeService().GetSystemTime();
    if (!self || token.IsCancelled()) {
        co_return;
    }
    leaderboardArea->Reset();
    leaderboardTabTopBar->UpdateSelectedTabIndex();
    leaderboardTabTopBar->leaderboardTopBar->CheckButtons();
    bool isBad = true;
    if (time.Success()) {
        DisplayInnerArea(type);
        if (type == LeaderboardType::WeeklyContest) {
            // The contest tab counts as loaded once the time is known, even without an event or a
            // controller, and so offers no retry.
            isBad = false;
            const Ref<InGameEvents::InGameEvent> contest = Contest();
            const auto tab = contest.As<InGameEvents::Interfaces::ILeaderboardTabEvent>();
            const auto controller = tab ? tab->LeaderboardTabController() : nullptr;
            if (controller) {
                const auto panel = controller->LeaderboardTabPanel();
                // Coming soon needs both conditions: a Passive event with index 0. A Passive event
                // with index 3 still opens its panel.
                if (contest->eventState != InGameEvents::InGameEventState::Passive || contest->eventIndex != 0) {
                    weeklyContestComingSoonText->node->SetActive(false);
                    co_await panel->Initialize();
                    if (!self || token.IsCancelled()) {
                        co_return;
                    }
                } else {
                    weeklyContestComingSoonText->SetText(Phrases::Get("ComingSoon"));
                    weeklyContestComingSoonText->node->SetActive(true);
                    panel->InitializeAsComingSoon();
                }
            }
        } else {
            const auto result = co_await LeaderboardController::Instance()->GetLeaderboardItems(type, section, token);
            if (!self || token.IsCancelled()) {
                co_return;
            }
            if (result.Success()) {
                leaderboardArea->Initialize();
                // The tab counts as seen once a list has loaded; showing the contest doesn't set
                // the flag.
                if (!LeaderboardController::IsLeaderboardTabSeen()) {
                    QZPlayerPrefs::SetBool(PlayerprefKeys::isLeaderboardTabSeen, true);
                }
                isBad = false;
            }
        }
    }
    if (isBad) {
        LeaderboardController::Instance()->ClearItems();
    }
    SetLoadingImageState(false, isBad);
}

Task LeaderboardPanel::SetLoadingImageState(bool isActive, bool badConnectionField) {
    // The number tells a delayed failure whether it is still the latest call. If a failed load
    // takes 4 and a tap within the delay takes 5, the late call finds 4 against 5 and leaves the
    // new spinner alone.
    const int load = ++loadCount;
    const Ref<LeaderboardPanel> self = this;
    if (badConnectionField) {
        co_await Delay(BAD_CONNECTION_DELAY_MS);
        // A newer load's spinner and states win over this late field.
        if (!self || load != loadCount) {
            co_return;
        }
        SetBadConnectionFieldState(true);
    }
    // The list shows when the panel is neither loading nor failed. A failure reaches this line
    // after its delay, so the spinner keeps turning until then.
    leaderboardArea->node->SetActive(!isActive && !badConnectionField);
    loadingIcon->SetActive(isActive);
    // The old rotation has to be stopped before a new one starts, and the angle set back, so that
    // the spinner begins upright and isn't turned by two tweens.
    Tween::KillTarget(loadingIcon);
    loadingIcon->SetLocalRotation(0);
    if (isActive) {
        if (const auto tab = Contest().As<InGameEvents::Interfaces::ILeaderboardTabEvent>()) {
            // The contest panel's contents are hidden when that panel has already been created;
            // otherwise there is nothing to hide.
            if (const auto controller = tab->LeaderboardTabController();
                controller && controller->PanelAlreadyCreated()) {
                controller->LeaderboardTabPanel()->SetContentsState(false);
            }
        }
        weeklyContestComingSoonText->node->SetActive(false);
        SetBadConnectionFieldState(false);
        TweenFunctions::PlayLoadingAnimation(loadingIcon, -200, 1);
    }
}

void LeaderboardPanel::SetBadConnectionFieldState(bool state) {
    leaderBoardNotAvailableText->node->SetActive(state);
    retryButton->node->SetActive(state);
    if (state) {
        leaderBoardNotAvailableText->SetText(Phrases::Get("CheckYourConnection"));
        // Clearing first keeps repeated failures from stacking handlers, which would start several
        // loads with one tap. The handler reads the bars when tapped and so repeats the current
        // selection.
        retryButton->RemoveAllListeners();
        retryButton->SetOnClick(this, [this] {
            Initialize(leaderboardTabTopBar->selectedLeaderboardType,
                       leaderboardTabTopBar->leaderboardTopBar->selectedSectionType);
        });
    }
}

} // namespace Social::Leaderboards
