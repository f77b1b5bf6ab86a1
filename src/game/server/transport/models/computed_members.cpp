// What the wire models work out from the state of the game, kept apart so that the models themselves need none of it.

#include "game/event_face/season.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/team_service.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/models/chat_models.h"
#include "game/server/transport/models/leaderboard_models.h"
#include "game/startup/time_controller.h"

namespace ZubZorphAPI::Models {

// Text that cannot be parsed counts as not running. A local date is converted to UTC before the
// comparison, and other kinds are taken as they are: local 15:00 at UTC+3 is compared as 12:00.
// The pass has already ended at the exact moment of expiry.
bool IsZudOrivRunning(const std::string& expireDate) {
    const auto date = DateTime::TryParse(expireDate);
    return date && (date->Kind() == DateTimeKind::Local ? date->ToUniversalTime() : *date) >
                       ZubZorphServices::TimeService().SystemTime();
}

// System messages can be shown regardless of the chat's state, the players' own messages only
// while team chat is available, and the remaining content types not at all.
bool MessageInfo::IsAvailable() const {
    return messageContentType == Models::MessageContentType::SystemMessages ||
           (messageContentType == Models::MessageContentType::UserMessages &&
            ZubZorphServices::TeamService().IsChatAvailable());
}

// Uses the `TimeController` clock, and the reward is gone at the exact expiry time.
bool ZudOriv::ZudOrivRewardInfo::IsAvailable() const {
    return TimeController::Instance()->CurrentTime() < expireDate;
}

// Fills the row from local state. The rank, team and pass members are written just when there is
// something to write, so start from a fresh item or old values remain.
void LeaderboardUserItem::InitializeCurrentPlayerWithLocalInfo(bool fakeUserRank) {
    constexpr int FAKE_RANK = 10000;
    userId = ZubZorphServices::UserID();
    nickName = LocalData::NickName();
    avatarId = QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar);
    // The index counts from zero: index 0 gives a score of 1.
    userScore = UserDataController::Instance()->shownLevelIndex + 1;
    bonusScore = UserDataController::Instance()->BonusLevelScore();
    if (fakeUserRank) {
        sort = FAKE_RANK;
    }
    if (const auto team = LocalData::CachedTeamDetailInfo()) {
        teamId = team->teamId;
        teamAvatarId = team->teamAvatar;
        teamName = team->teamName;
    }
    if (const std::optional<DateTime> purchasedUntil = InGameEvents::Season::PurchasedUntil()) {
        zudOrivExpireDate = purchasedUntil->ToString();
    }
}

void LeaderboardCommonResult::SetSyncTime() {
    syncTime = ZubZorphServices::TimeService().SystemTime();
}

// False without a cached team, before the list is searched.
bool GetTopTeamsResult::IsCurrentStatusExistInLeaderboard() const {
    const auto team = LocalData::CachedTeamDetailInfo();
    return team && std::ranges::count(teamLeaderBoard, team->teamId, &LeaderboardTeamItem::teamId) > 0;
}

} // namespace ZubZorphAPI::Models
