/*
 * Reports avatar choices, social logins, name changes, team and chat activity, and answers to
 * notification prompts. Avatar and team events run through two helpers that lay out the parameters
 * for each sink, and plain logins and follows go through ReportName. The helpers do not look at
 * muting themselves. The one piece of lasting state is the count of notification panel responses,
 * kept in the player prefs and raised with each response that is reported.
 */
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/models/avatar_models.h"
#include "game/services/analytics/reports/reporting.h"
#include "game/services/notifications/notification_system.h"

using namespace Reporting;

namespace {

/// The tracking service has a shorter name for some of these events.
void ReportAvatar(const std::string& name, const std::string& trackedName, EventLogger::AvatarType avatarType, int id) {
    const std::string type = EnumName(avatarType);
    Product(name, {{"AvatarType", type}, {"AvatarID", id}});
    Track(EventType::AvatarEvent, trackedName, {{"type", type}, {"ID", id}});
    // The type is part of the id and the avatar's number is the value: avatar 12 of type "X" gives
    // "AvatarClaimed:X" with value 12. The set of ids therefore grows with the types, not with the
    // avatars.
    Design(Id(name, type), id);
    History(name, type, id);
}

void ReportInTeam(const std::string& name, std::optional<int> teamId) {
    // Without a team, product analytics gets 0, while tracking below receives the empty optional
    // itself. A 0 in product analytics therefore cannot be told apart from a team whose id is 0.
    Product(name, {{"TeamID", teamId.value_or(0)}});
    Track(EventType::TeamEvent, name, {{"teamID", teamId}});
}

} // namespace

void EventLogger::LogAvatarClaimed(AvatarType avatarType, int avatarID) {
    if (IsMuted()) {
        return;
    }
    // The first name goes to product analytics, the design id and the history, the second to
    // tracking alone.
    ReportAvatar("AvatarClaimed", "Claimed", avatarType, avatarID);
}

void EventLogger::LogAvatarSelected(AvatarType avatarType, int avatarID) {
    if (IsMuted()) {
        return;
    }
    ReportAvatar("AvatarSelected", "Selected", avatarType, avatarID);
}

void EventLogger::LogAvatarClaimPanelShowed(AvatarType avatarType, int avatarID) {
    if (IsMuted()) {
        return;
    }
    ReportAvatar("AvatarClaimPanelShowed", "ClaimPanelShowed", avatarType, avatarID);
}

void EventLogger::LogNewlyClaimedAvatarSelected(AvatarType avatarType, int avatarID) {
    if (IsMuted()) {
        return;
    }
    // Tracking gets the full name here, since "Selected" is already what LogAvatarSelected sends
    // under the same event type.
    ReportAvatar("NewlyClaimedAvatarSelected", "NewlyClaimedAvatarSelected", avatarType, avatarID);
}

void EventLogger::LogNewlyClaimedAvatarRejected(AvatarType avatarType, int avatarID) {
    if (IsMuted()) {
        return;
    }
    ReportAvatar("NewlyClaimedAvatarRejected", "NewlyClaimedAvatarRejected", avatarType, avatarID);
}

void EventLogger::LogAppleLogin() {
    if (IsMuted()) {
        return;
    }
    // One call covers product analytics, tracking, the design event and the history, as for the
    // other logins and follows below.
    ReportName(EventType::SocialEvent, "AppleLogin");
}

void EventLogger::LogFacebookLogin() {
    if (IsMuted()) {
        return;
    }
    ReportName(EventType::SocialEvent, "FacebookLogin");
}

void EventLogger::LogFacebookLike() {
    if (IsMuted()) {
        return;
    }
    ReportName(EventType::SocialEvent, "FacebookLike");
}

void EventLogger::LogInstagramFollow() {
    if (IsMuted()) {
        return;
    }
    ReportName(EventType::SocialEvent, "InstagramFollow");
}

void EventLogger::LogUsernameChangeConfirmed(int nameInfo, int shuffleCount) {
    if (IsMuted()) {
        return;
    }
    const std::string name = "UsernameChangeConfirmed";
    // The name is read from the local data at the moment of the call, so the event carries
    // whatever is stored there by then.
    const std::string username = LocalData::NickName();
    Product(name, {{"nameInfo", std::to_string(nameInfo)}, {"shuffleCount", shuffleCount}, {"username", username}});
    Track(EventType::SocialEvent, name,
          {{"nameInfo", nameInfo}, {"shuffleCount", shuffleCount}, {"username", username}});
    // All three values become id parts: 1, 3 and "Bo" give "UsernameChangeConfirmed:1:3:Bo". A
    // different name therefore makes a different id.
    Design(Id(name, nameInfo, shuffleCount, username));
    History(name, "nameInfo ", nameInfo, "shuffleCount ", shuffleCount, "username ", username);
}

void EventLogger::LogTeamActivity(TeamActivityLogType logType, std::optional<int> teamId) {
    // The event's name is the text of the log type, so renaming a log type also renames the event
    // in both sinks.
    ReportInTeam(EnumName(logType), teamId);
}

void EventLogger::LogUpdateTeamUser(UpdateTeamUserLogType logType, const std::string& userId) {
    Product(EnumName(logType), {{"UserID", userId}});
    // Does not use ReportInTeam, because the event is about a user, whose id is text, and not
    // about an optional team number.
    Track(EventType::TeamEvent, EnumName(logType), {{"userID", userId}});
}

void EventLogger::LogChatActivity(TeamChatActivityLogType logType, std::optional<int> teamId) {
    ReportInTeam(EnumName(logType), teamId);
}

void EventLogger::NotificationPanelResponse(Notifications::NotificationPanelTriggerType panelActivationSource,
                                            int responseType, int directedTo) {
    if (IsMuted()) {
        return;
    }
    // Raised before it is read back, so the reported count includes this response. A muted call
    // returns earlier and is not counted.
    QZPlayerPrefs::Increase(PlayerprefKeys::notificationPanelResponseCount);
    const int responseCount = QZPlayerPrefs::GetInt(PlayerprefKeys::notificationPanelResponseCount);
    const std::string source = EnumName(panelActivationSource);
    Track(EventType::NotificationEvent, "NotificationPanelResponse",
          {{"panelActivationSource", source},
           {"responseType", responseType},
           {"panelResponseCount", responseCount},
           {"directedTo", directedTo}});
    History("NotificationPanelResponse", source, responseType, responseCount, directedTo);
}

void EventLogger::LogNotificationAuthRequested() {
    if (IsMuted()) {
        return;
    }
    // The same id serves the design event and the debug log, for example
    // "NotificationAuthRequested:Level-007".
    const std::string id = Id("NotificationAuthRequested", LevelLabel());
    Product("NotificationAuthRequested", {{"Level", LevelLabel()}});
    Track(EventType::NotificationEvent, "AuthRequested");
    Design(id);
    QZDebugger::Log(id);
}

void EventLogger::LogNotificationAuthResponse(bool isAuthGranted) {
    if (IsMuted()) {
        return;
    }
    // The answer closes the id, as in "NotificationAuthResponse:Level-007:True".
    const std::string id = Id("NotificationAuthResponse", LevelLabel(), FlagText(isAuthGranted));
    Product("NotificationAuthResponse", {{"Level", LevelLabel()}, {"Response", FlagText(isAuthGranted)}});
    // Tracking takes the answer as a real boolean, where the other sinks get the text "True" or
    // "False". The level is not part of this event.
    Track(EventType::NotificationEvent, "AuthResponse", {{"response", isAuthGranted}});
    Design(id);
    QZDebugger::Log(id);
}
