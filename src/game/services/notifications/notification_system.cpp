/*
 * Brings together what the device allows, what the player chose in the game, and the panel that
 * asks. SyncWithSystemNotificationState reads the device, GetSystemState derives a state, and
 * SetSystemState carries it out in the settings, the push controller and the scheduler; this
 * happens at start-up and again when the game resumes. For the panel, signals leave a
 * pendingTrigger, GetNotificationPanelTriggerType takes it, CanShowPanel checks the limits and
 * SaveDisplayData records the showing.
 */
#include "game/services/notifications/notification_system.h"

#include "engine/core/clock.h"
#include "engine/services/analytics.h"
#include "engine/services/notifications.h"
#include "game/economy/gifts/gift_items.h"
#include "game/economy/lives/life_system.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/extensions/calendar.h"
#include "game/foundation/settings/settings.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/notifications/push_notification_controller.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(Notifications::NotificationSystem);

namespace Notifications {

using Permission = LocalNotifications::Permission;
using Trigger = NotificationPanelTriggerType;

namespace {

constexpr int FIRST_WAKING_HOUR = 7;
constexpr int LAST_LEVEL_TO_ASK_AT_START = 3;
constexpr int START_UP_STEP_MILLISECONDS = 2000;
constexpr char OPENING_SOURCE[] = "game_opening_source";

LocalNotifications& Facility() {
    return Service<LocalNotifications>();
}

int LastSubmittedLevel() {
    return QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel);
}

int NextLevel() {
    return LastSubmittedLevel() + 1;
}

bool HasPlayerAgreed() {
    return QZPlayerPrefs::GetBool(PlayerprefKeys::notifications);
}

bool IsOutOfLives() {
    return !LifeSystem::Instance()->ReadyToPlay() && LifeSystem::Instance()->ConsumableUserLifeCount() == 0;
}

} // namespace

void NotificationSystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("notificationScheduler", notificationScheduler);
    fields.Required("pushNotificationController", pushNotificationController);
}

void NotificationSystem::Awake() {
    Singleton::Awake();
    if (!IsInstance()) {
        return;
    }
    SyncWithSystemNotificationState();
    using Showings = NotificationPopupDisplayPropertiesData;
    displayPropertiesData =
        QZPlayerPrefs::GetRecord<Showings>(PlayerprefKeys::notificationPopupDisplayPropertiesData).value_or(Showings());
    ListenForPanelTriggers();
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, &NotificationSystem::OnApplicationPauseAction);
}

void NotificationSystem::Start() {
    FinishStartUp();
}

Task NotificationSystem::FinishStartUp() {
    Service<ProductAnalytics>().SetUserProperty(OPENING_SOURCE, "Default");
    Facility().RemoveDelivered();
    co_await Delay(START_UP_STEP_MILLISECONDS, Lifetime());
    TryToSetSystemState(GetSystemState());
    co_await Delay(START_UP_STEP_MILLISECONDS, Lifetime());
    // Read after both delays, four seconds in, so that a source the push controller filled in
    // meanwhile is picked up; until then the property stays "Default".
    if (const std::string& source = pushNotificationController->openGameNotification; !source.empty()) {
        Service<ProductAnalytics>().SetUserProperty(OPENING_SOURCE, source);
    }
}

void NotificationSystem::OnApplicationPauseAction(bool pause) {
    if (pause) {
        return;
    }
    // The sync must come first, because GetSystemState reads the flag and the setting that it
    // updates.
    SyncWithSystemNotificationState();
    SetSystemState(GetSystemState());
    if (const auto& game = GameManager::Instance(); game && game->menuController) {
        game->menuController->menuUIController->CheckSettingsNotificationToggleState();
    }
    Facility().RemoveDelivered();
}

void NotificationSystem::SetRemoteData(const std::string& json) {
    // Empty text is not valid JSON, so an empty object takes its place.
    remoteData = Json::Read<NotificationSystemRemoteData>(json.empty() ? "{}" : json);
}

void NotificationSystem::SyncWithSystemNotificationState() {
    const bool isEnabled = Facility().IsEnabledInSettings();
    areNotificationsEnabledInDeviceSettings = isEnabled;
    if (!isEnabled && QZPlayerPrefs::GetBool(PlayerprefKeys::NOTIFICATION_DONT_ASK_AGAIN_STATUS)) {
        Facility().RecordPermissionStatus(Permission::DeniedForGood);
    }
    // A missing record defaults to the present value, so a first run counts as no change. If true
    // was stored and the device now says false, the player's setting follows to false; if the
    // device still says true, a choice made in the game is kept.
    const bool wasChangedOutside =
        QZPlayerPrefs::GetBool(PlayerprefKeys::lastSystemNotificationState, isEnabled) != isEnabled;
    if (wasChangedOutside) {
        QZPlayerPrefs::SetBool(PlayerprefKeys::notifications, isEnabled);
    }
    QZPlayerPrefs::SetBool(PlayerprefKeys::lastSystemNotificationState, isEnabled);
}

SystemState NotificationSystem::GetSystemState() const {
    // The default of true makes a player who never chose Active as soon as the device allows
    // notifications.
    if (areNotificationsEnabledInDeviceSettings && QZPlayerPrefs::GetBool(PlayerprefKeys::notifications, true)) {
        return SystemState::Active;
    }
    // With the default list, a last submitted level of 28 makes 29 the next and gives ReadyToInfo,
    // unless the player has already agreed.
    const bool isTimeToAsk = std::ranges::count(remoteData.panelDisplayLevels, NextLevel()) > 0 && !HasPlayerAgreed();
    return isTimeToAsk ? SystemState::ReadyToInfo : SystemState::Passive;
}

void NotificationSystem::SetSystemState(SystemState state) {
    const bool isActive = state == SystemState::Active;
    QZPlayerPrefs::SetBool(PlayerprefKeys::notifications, isActive);
    if (isActive) {
        Facility().RecordPermissionStatus(Permission::Allowed);
        pushNotificationController->Register();
    } else {
        const Permission status = Facility().PermissionStatus();
        // A player who was not asked yet, or whose status is Skipped, keeps that status and is not
        // recorded as having refused.
        if (status != Permission::NotRequested && status != Permission::Skipped) {
            Facility().RecordPermissionStatus(Permission::Denied);
        }
        CancelAllNotifications();
    }
    Settings::Instance()->SetIsNotificationActive(isActive);
}

Task NotificationSystem::TryToSetSystemState(SystemState state) {
    if (state != SystemState::Active) {
        SetSystemState(state);
    } else if (notificationScheduler->IsAuthorizationNeeded()) {
        co_await notificationScheduler->RequestAuthorization(false);
        // The state is worked out again after the answer, since a refusal turns it into
        // ReadyToInfo or Passive.
        SetSystemState(GetSystemState());
    } else if (notificationScheduler->RedirectionToSettingsRequired()) {
        // The player decides outside the game, and OnApplicationPauseAction picks up the result on
        // return.
        Facility().OpenSettings();
    } else {
        SetSystemState(SystemState::Active);
    }
}

bool NotificationSystem::IsReadyToAskForAuthorization() const {
    // The question at start-up is for players with at most 3 levels submitted, no panel showing on
    // record and no earlier question of this kind.
    return remoteData.requestAuthOnStartUp && LastSubmittedLevel() <= LAST_LEVEL_TO_ASK_AT_START &&
           displayPropertiesData.properties.empty() &&
           !QZPlayerPrefs::GetBool(PlayerprefKeys::notificationAuthAskedOnStartUp) &&
           notificationScheduler->CanNotificationsAuthorized();
}

void NotificationSystem::TryToScheduleNotification(NotificationType type, DateTime targetDate) {
    // The hour is taken after the conversion to local time: a reminder due at 06:59 is dropped,
    // one at 07:00 passes.
    if (Extensions::ToFixedLocalTime(targetDate).Hour() >= FIRST_WAKING_HOUR &&
        GetSystemState() == SystemState::Active) {
        notificationScheduler->TryToScheduleNotification(type, targetDate);
    } else {
        // A player who has not allowed notifications, or a reminder due in the night, is nothing gone wrong.
        QZDebugger::Log("Notification system is not active yet.");
    }
}

void NotificationSystem::CancelAllNotifications() {
    notificationScheduler->CancelAllNotifications();
    pushNotificationController->Clear();
}

void NotificationSystem::ListenForPanelTriggers() {
    using namespace InGameEvents;
    // The callbacks only leave a note in pendingTrigger, where a later event overwrites an earlier
    // one; no panel opens from here.
    CommonSignals::OnInGameEventEngaged.Subscribe(
        this, [this](InGameEventType event, InGameEventEngagementType engagement) {
            if (remoteData.survivalRoadCompletedPanelActive && event == InGameEventType::SurvivalRoad &&
                engagement == InGameEventEngagementType::Win) {
                pendingTrigger = Trigger::SurvivalRoadCompleted;
            }
        });
    CommonSignals::OnGiftItemCollected.Subscribe(this, [this](std::shared_ptr<Gifts::IGiftItem> item) {
        const auto* consumable = item->As<Gifts::ConsumableItem>();
        if (remoteData.outOfLifePanelActive && consumable && consumable->giftType == Gifts::ConsumableItemType::Life &&
            IsOutOfLives()) {
            pendingTrigger = Trigger::OutOfLife;
        }
    });
}

Trigger NotificationSystem::GetNotificationPanelTriggerType(bool isLevelUp) {
    // Taking the trigger clears it even when None is returned below, so an event is offered once
    // at most.
    const Trigger pending = std::exchange(pendingTrigger, Trigger::None);
    if (isNotificationPermissionAskedInThisSession) {
        return Trigger::None;
    }
    if (pending != Trigger::None && !HasPlayerAgreed()) {
        // With a minimum of 100, a next level of 99 yields None, and the Level trigger is not
        // tried in its place.
        return NextLevel() >= remoteData.specificEventTriggeredPanelsMinLevel ? pending : Trigger::None;
    }
    return isLevelUp && GetSystemState() == SystemState::ReadyToInfo ? Trigger::Level : Trigger::None;
}

bool NotificationSystem::CanShowPanel(Trigger trigger) {
    const bool isFromEvent = trigger != Trigger::None && trigger != Trigger::Level;
    const bool isTooEarly = isFromEvent && NextLevel() < remoteData.specificEventTriggeredPanelsMinLevel;
    // AllowsShowing may clear a history whose cool-down is over, so this call can change state;
    // coming last, it runs only when the other two checks have passed.
    return !areNotificationsEnabledInDeviceSettings && !isTooEarly &&
           displayPropertiesData.AllowsShowing(trigger, remoteData, Clock::UtcNow());
}

void NotificationSystem::SaveDisplayData(const NotificationPopupDisplayProperty& showing) {
    // Appending keeps the oldest first, as AllowsShowing counts from the back. The flag below
    // makes GetNotificationPanelTriggerType return None from now on.
    displayPropertiesData.properties.push_back(showing);
    isNotificationPermissionAskedInThisSession = true;
    QZPlayerPrefs::SetRecord(PlayerprefKeys::notificationPopupDisplayPropertiesData, displayPropertiesData,
                             JsonMode::OmitDefaults);
}

int NotificationSystem::GetNotificationDirectedType() const {
    constexpr int NOWHERE = 0;
    constexpr int TO_QUESTION = 1;
    constexpr int TO_SETTINGS = 2;
    // IsAuthorizationNeeded is false once the permission is denied for good, so the question and
    // the settings never compete.
    if (notificationScheduler->IsAuthorizationNeeded()) {
        return TO_QUESTION;
    }
    return notificationScheduler->RedirectionToSettingsRequired() ? TO_SETTINGS : NOWHERE;
}

} // namespace Notifications
