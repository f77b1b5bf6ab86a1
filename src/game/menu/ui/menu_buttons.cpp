/*
 * Drives the buttons of the menu's tabs: their selected look and the badges of the leaderboard,
 * store and team buttons. A button subscribes to tab changes when it wakes and answers only to its
 * own tab, through `OnTabOpened`. `HandleNotification` works out a badge from events, the store or
 * the services. The store and team buttons keep that result in `isNotificationIconActive`, and
 * `OnTabOpened` reads it to decide whether opening the tab counts as having seen the badge.
 */
#include "game/menu/ui/menu_buttons.h"

#include "engine/core/frame_loop.h"
#include "engine/text/text.h"
#include "engine/ui/layout.h"
#include "game/event_face/events.h"
#include "game/event_face/in_game_event.h"
#include "game/event_face/leaderboard_tab_event.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/team_service.h"
#include "game/server/services/user_life_service.h"
#include "game/server/services/zud_oriv_service.h"
#include "game/shop/store/store_controller.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/ui/notifications/notification_object.h"

REGISTER_TYPE(MenuButton);
REGISTER_TYPE(LeaderboardMenuButton);
REGISTER_TYPE(StoreMenuButton);
REGISTER_TYPE(TeamMenuButton);

namespace {

constexpr float LOOK_SECONDS = 0.2f;
constexpr float HIGHLIGHT_SECONDS = 0.3f;
// Preferred widths: a selected button asks for one and a half times as much as a plain one, 1500
// against 1000.
constexpr float PLAIN_SHARE = 1000;
constexpr float SELECTED_SHARE = 1500;

constexpr char STORE_TAB_NOTIFICATION_KEY[] = "StoreNotificationMinimumLevel";
constexpr int DEFAULT_STORE_BADGE_LEVEL = 44;
constexpr int TEAM_INVITATION_LEVEL = 39;
constexpr int HOURS_IN_TEAM_TO_HELP = 1;

bool IsConnected() {
    return ZubZorphServices::Instance()->IsConnectionEstablished();
}

// Asks the two services one after the other, so the result comes later than the call. With 2 life
// requests and 1 claimable reward the count is 3, but a member too new to the team gets 1, because
// the requests are not asked for.
TaskOf<int> CountWhatWaitsInTeamChat() {
    int count = 0;
    if (ZubZorphServices::TeamService().IsUserOldEnough(HOURS_IN_TEAM_TO_HELP)) {
        count = co_await ZubZorphServices::UserLifeService().GetNumberOfLifeRequestsUserCanHelp();
    }
    co_return count + co_await ZubZorphServices::ZudOrivService().GetZudOrivClaimableRewardCount();
}

} // namespace

void MenuButton::Describe(Fields& fields) {
    fields.Required("menuUIController", menuUIController);
    fields("menuTabType", menuTabType);
    fields.Required("layoutElement", layoutElement);
    fields.Required("text", text);
    fields.Required("backgroundImage", backgroundImage);
    fields("upPosition", upPosition);
    fields.Required("innerRectTransform", innerRectTransform);
    fields("innerRectOriginalSize", innerRectOriginalSize);
    fields("innerRectSelectedSize", innerRectSelectedSize);
    fields.Operation("ChangeTab", [this] { menuUIController->ChangeTab(menuTabType); });
    fields.Operation("ShowStorePanel", [this] { menuUIController->ShowStorePanel(false); });
}

void MenuButton::Awake() {
    menuUIController->OnChangeTab.Subscribe(this, [this](MenuTabType type) {
        if (type == menuTabType) {
            OnTabOpened();
        }
    });
}

float MenuButton::PreferredWidth() const {
    return layoutElement->PreferredWidth();
}

void MenuButton::Select(Ref<Node> selectedMenuImage) {
    TweenLook(true);
    // The button itself moves while the bar shares out its width anew.
    const float startX = selectedMenuImage->LocalPosition().x;
    // Stops a highlight still on its way to the previous button, or two tweens would set its x in
    // turn. The new tween takes the image as its target so that this call can find it next time.
    Tween::KillTarget(selectedMenuImage);
    Tween::Value(this, 0.0f, 1.0f, HIGHLIGHT_SECONDS,
                 [this, selectedMenuImage, startX](float progress) {
                     // Reads the button's position at each step instead of once: if the button
                     // shifts from 200 to 240 meanwhile, the highlight still ends at 240.
                     Extensions::SetLocalPositionX(selectedMenuImage, Lerp(startX, node->LocalPosition().x, progress));
                 })
        .SetEase(Ease::OutCubic)
        .SetTarget(selectedMenuImage);
}

void MenuButton::DeSelect() {
    TweenLook(false);
}

void MenuButton::TweenLook(bool isSelected) {
    // Ends what still runs on the four parts, so quick changes between tabs do not leave a
    // selecting and a deselecting tween pulling at the same one.
    for (const Ref<Object>& target :
         std::initializer_list<Ref<Object>>{backgroundImage, text, innerRectTransform, layoutElement}) {
        Tween::KillTarget(target);
    }
    Tween::LocalMoveY(backgroundImage, isSelected ? upPosition : 0, LOOK_SECONDS);
    Tween::SizeDelta(innerRectTransform, Vec2(isSelected ? innerRectSelectedSize : innerRectOriginalSize),
                     LOOK_SECONDS);
    // The label disappears at once in both directions and fades in only on the selected button.
    text->SetAlpha(0);
    if (isSelected) {
        Tween::Fade(text, 1, HIGHLIGHT_SECONDS);
    }
    // Starts from the present width, so a change that was cut short continues without a jump. The
    // target is the layout element, as the loop above stops tweens by that.
    Tween::Value(this, PreferredWidth(), isSelected ? SELECTED_SHARE : PLAIN_SHARE, LOOK_SECONDS, [this](float share) {
        layoutElement->SetPreferredWidth(share);
    }).SetTarget(layoutElement);
}

void BadgedMenuButton::Describe(Fields& fields) {
    MenuButton::Describe(fields);
    fields.Required("notificationObject", notificationObject);
    fields("notificationTypeToListen", notificationTypeToListen);
    fields("notificationTypeToPush", notificationTypeToPush);
}

void LeaderboardMenuButton::HandleNotification() {
    using namespace InGameEvents;
    const Ref<InGameEvent> contest = Events::FindWith<Interfaces::ILeaderboardTabEvent>();
    if (!contest) {
        return;
    }
    const auto tab = contest.As<Interfaces::ILeaderboardTabEvent>();
    const Ref<Interfaces::ILeaderboardTabController> controller = tab->LeaderboardTabController();
    const bool hasRewards = tab->IsReadyToClaimRaceRewards();
    // A completed contest counts as news even when the event itself has nothing to notify about.
    const bool hasNews = tab->IsReadyToNotifyUser() || contest->eventState == InGameEventState::Completed;
    const bool isPanelVisible = controller && controller->IsPanelVisible();
    // The order sets the priority. Claimable rewards come first and show a green 1; next, an
    // active contest whose panel already exists clears the badge, even if there is news; only then
    // does news light it.
    if (hasRewards && IsConnected()) {
        notificationObject->SetState(true, NotificationTemplateType::Green, 1);
    } else if (controller && controller->PanelAlreadyCreated() && contest->eventState == InGameEventState::Active) {
        notificationObject->SetState(false);
    } else if (hasNews && !isPanelVisible && IsConnected()) {
        notificationObject->SetState(true);
    } else if (!hasRewards) {
        // The one case that passes all branches is a reward waiting without a connection, and
        // there the badge stays as it was.
        notificationObject->SetState(false);
    }
}

void StoreMenuButton::HandleNotification() {
    // Below the level neither the badge nor the flag is touched. With the fallback of 44, a last
    // submitted level of 43 leaves here and 44 goes on.
    if (UserDataController::Instance()->lastSubmittedLevel <
        RemoteDataController::Instance()->GetValue(STORE_TAB_NOTIFICATION_KEY, DEFAULT_STORE_BADGE_LEVEL)) {
        return;
    }
    auto& store = *StoreController::Instance();
    // Both seen flags must be set to put the badge out; one alone is not enough.
    isNotificationIconActive =
        store.CanBeDisplayedNotification() && !(store.isStoreTabSeen && store.isStoreTabNotificationSeen);
    if (notificationObject->IsActive() != isNotificationIconActive) {
        notificationObject->SetState(isNotificationIconActive);
    }
}

void StoreMenuButton::OnTabOpened() {
    auto& store = *StoreController::Instance();
    store.isStoreTabNotificationSeen = true;
    store.RefreshTimeBasedOffers();
    // The tab counts as seen only if a badge was up. Otherwise `isStoreTabSeen` stays false, and a
    // notification that becomes displayable later still gets its badge.
    if (isNotificationIconActive && !store.isStoreTabSeen) {
        store.isStoreTabSeen = true;
        Badges::PushNotification(this);
    }
}

void TeamMenuButton::HandleNotification() {
    // A refresh may be waiting for the services. A call made meanwhile is dropped, so two
    // refreshes cannot finish out of order and leave the older count on the badge.
    if (refresh.IsDone()) {
        refresh = RefreshBadge();
    }
}

Task TeamMenuButton::RefreshBadge() {
    auto& teams = ZubZorphServices::TeamService();
    const bool isEnabled = teams.CurrentState() != SystemState::Disabled;
    // The invitation needs a team system that is neither disabled nor already active, and it ends
    // once the team tab has been seen.
    const bool invites = isEnabled && !teams.isTeamTabSeen && teams.CurrentState() != SystemState::Active &&
                         UserDataController::Instance()->lastSubmittedLevel >= TEAM_INVITATION_LEVEL;
    NotificationTemplateType look = NotificationTemplateType::Warning;
    int count = 0;
    // If one of these fails, the count stays 0 and no service is asked for it. That includes the
    // time the team tab is open, so what waits there raises no badge.
    if (teams.UserHasATeam() && isEnabled && IsConnected() && ZubZorphServices::LoggedOn() &&
        menuUIController->activeTabType != MenuTabType::Team) {
        // The chance to request lives outranks the chat: it shows a green 1 and skips the count
        // until the tab has been seen.
        if (ZubZorphServices::UserLifeService().CanUserRequestLives() && !teams.isTeamTabSeen) {
            look = NotificationTemplateType::Green;
            count = 1;
        } else {
            count = co_await CountWhatWaitsInTeamChat();
            // The button's lifetime may have ended during the wait; the exception then ends the
            // refresh before it writes to the badge.
            Lifetime().ThrowIfCancelled();
            look = count > 0 ? NotificationTemplateType::Red : look;
        }
    }
    // An invitation alone lights the badge with count 0 and the Warning look, while 3 waiting
    // items give a red 3.
    isNotificationIconActive = count > 0 || invites;
    if (notificationObject->IsActive() != isNotificationIconActive) {
        notificationObject->SetState(isNotificationIconActive, look, count);
    } else if (isNotificationIconActive) {
        // The badge is already up, so only its number and look are renewed, say from 2 to 5.
        notificationObject->SetNotificationCountText(count, look);
    }
}

void TeamMenuButton::OnTabOpened() {
    auto& teams = ZubZorphServices::TeamService();
    // Once set, the seen flag silences the invitation and the green 1, but a red count can still
    // return after the player leaves the tab. Without a connection or a badge the flag stays
    // unset, so those two can still appear.
    if (isNotificationIconActive && IsConnected() && !teams.isTeamTabSeen) {
        teams.isTeamTabSeen = true;
        Badges::PushNotification(this);
    }
}
