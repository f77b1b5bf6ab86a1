/*
 * Uploads the player's local counters as named scores and writes scores from the server back into
 * local storage. UpdateUserScore picks the types, reads each through LocalScore and sends those
 * that have a value in one request; OverrideUserScores goes the other way. Both use the type's
 * name as the storage key, so renaming a type would lose touch with values that are already
 * stored.
 */
#include "game/server/services/user_score_service.h"

#include "engine/core/numbers.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_api.h"
#include "game/shop/purchases/in_app_purchase_controller.h"

namespace ZubZorphAPI {

namespace {

using enum UserScoreType;

// What an upload without types sends. LocalScore checks against it too, so a type outside it gives
// no score even when it is asked for.
constexpr UserScoreType UPLOADED_TYPES[] = {InAppPurchaseCount,     LastSubmittedLevel,     RepeatedLevelIndex,
                                            WatchedRewardedAdCount, UltimateModeLevelIndex, BonusLevelIndex,
                                            BonusLevelScore};

/// A counter is stored under its type's name.
std::optional<int> LocalScore(UserScoreType type) {
    if (type == InAppPurchaseCount) {
        return InAppPurchaseController::PurchaseCount();
    }
    const bool isBonus = type == BonusLevelIndex || type == BonusLevelScore;
    // The bonus counters are sent only once they have been stored. The other listed ones are sent
    // regardless, with what GetInt gives for a missing key.
    if (std::ranges::count(UPLOADED_TYPES, type) == 0 || (isBonus && !QZPlayerPrefs::HasKey(EnumName(type)))) {
        return std::nullopt;
    }
    return QZPlayerPrefs::GetInt(EnumName(type));
}

} // namespace

void UserScoreService::SyncData() {
    UpdateUserScore();
}

TaskOf<UpdateUserScoreResult> UserScoreService::UpdateUserScore(OperationType operationType,
                                                                std::vector<UserScoreType> types) {
    // This call does not go through Exchange, so the mode is set here, before the first await, and
    // settled by hand at the end.
    ChangeSyncMode(SyncMode::Waiting);
    if (types.empty()) {
        types.assign(std::begin(UPLOADED_TYPES), std::end(UPLOADED_TYPES));
    }
    UpdateUserScoreRequest request{.userId = co_await LocalData::UserId(), .operationType = operationType};
    for (const UserScoreType type : types) {
        if (const auto score = LocalScore(type)) {
            request.scores.push_back({.key = EnumName(type), .value = *score});
        }
    }
    const UpdateUserScoreResult result = co_await ZubZorphAPI::UpdateUserScore(request);
    if (result.Success()) {
        ResetUpdateScore();
    }
    Settle(result.Success());
    co_return result;
}

void UserScoreService::OverrideUserScores(const std::vector<UserScoreInfo>& userScores, bool modifyRuntimeScripts) {
    for (const UserScoreInfo& entry : userScores) {
        QZPlayerPrefs::SetInt(EnumName(static_cast<UserScoreType>(entry.scoreTypeId)),
                              Numbers::RoundToInt(entry.score));
    }
    // The mode is worked out again from the restored counters.
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::levelIndexType);
    // Comes last, since the running game can only take up counters that are already written.
    if (modifyRuntimeScripts) {
        UserDataController::Instance()->SetValues();
    }
}

TaskOf<GetUserScoreResult> UserScoreService::GetUserScore(std::vector<UserScoreType> scoreTypes) {
    return Exchange(ZubZorphAPI::GetUserScore(std::move(scoreTypes)));
}

Task UserScoreService::AddUserLegendaryScore(int legendaryScore) {
    const std::string userId = co_await LocalData::UserId();
    Exchange(ZubZorphAPI::AddUserLegendaryScore({.userId = userId, .legendaryScore = legendaryScore}));
}

} // namespace ZubZorphAPI
