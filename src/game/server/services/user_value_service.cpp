/*
 * Keeps one date in step between local storage and the server's list of user values.
 * CheckZudOrivExpireDate compares the stored date with the one from the sign-in and uploads it
 * when they differ; OverrideUserValues copies the other way. IsZudOrivExpireDateUpToDate also
 * repairs a stored date that cannot be read, so it is more than a query.
 */
#include "game/server/services/user_value_service.h"

#include "engine/core/json.h"
#include "game/event_face/season.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/user_login_service.h"
#include "game/server/transport/zub_zorph_api.h"

namespace ZubZorphAPI {

namespace {

constexpr const char* EXPIRE_DATE_KEY = PlayerprefKeys::zudOrivExpireDate;

} // namespace

TaskOf<ZubZorphResultCommon> UserValueService::GetUserValue() {
    return Exchange(ZubZorphAPI::GetUserValue());
}

TaskOf<UpdateUserValueResult> UserValueService::UpdateUserValue(bool forceUpdate, std::vector<UserValue> userValues) {
    // An unforced update is refused while the service waits; it is not queued.
    if (IsWaiting() && !forceUpdate) {
        ChangeSyncMode(SyncMode::Fail);
        co_return Failed<UpdateUserValueResult>(0, "There is an update going on right now.");
    }
    if (userValues.empty()) {
        userValues.push_back({.userValueType = UserValueType::ZudOrivExpireDate,
                              .dataValue = QZPlayerPrefs::GetString(EXPIRE_DATE_KEY)});
    }
    co_return co_await Exchange(ZubZorphAPI::UpdateUserValue(Json::Write(userValues, JsonMode::WriteNulls)));
}

Task UserValueService::OverrideUserValues() {
    // An answer that cannot be read counts as an empty list here, so the stored date stays as it
    // is.
    const auto values = Json::TryRead<std::vector<UserValue>>((co_await GetUserValue()).customData);
    for (const UserValue& value : values.value_or(std::vector<UserValue>())) {
        if (value.userValueType == UserValueType::ZudOrivExpireDate) {
            QZPlayerPrefs::SetString(EXPIRE_DATE_KEY, value.dataValue.value_or(""));
        }
    }
}

void UserValueService::CheckZudOrivExpireDate() {
    // Needs a login result with account info; value() throws when there is no result.
    if (!IsZudOrivExpireDateUpToDate(
            ZubZorphServices::UserLoginService().loginResult.value().accountInfo->zudOrivExpireDate)) {
        UpdateUserValue(true);
    }
}

bool UserValueService::IsZudOrivExpireDateUpToDate(std::optional<DateTime> savedTimeInCloud) {
    if (!QZPlayerPrefs::HasKey(EXPIRE_DATE_KEY)) {
        return true;
    }
    if (const auto stored = DateTime::TryParse(QZPlayerPrefs::GetString(EXPIRE_DATE_KEY))) {
        // Dates are compared, not texts. A server without a date differs from any stored one,
        // which leads to an upload.
        return stored == savedTimeInCloud;
    }
    QZDebugger::LogError("Cached ZudOrivExpireDate is invalid.");
    const std::optional<DateTime> expiry = InGameEvents::Season::GoldenNameExpiry();
    if (!expiry) {
        // Without a season nothing can tell the date again, and the server's copy stays as it is.
        QZPlayerPrefs::DeleteKey(EXPIRE_DATE_KEY);
        return true;
    }
    QZPlayerPrefs::SetString(EXPIRE_DATE_KEY, expiry->ToString(DATE_FORMAT));
    // False without a comparison, so that the date just written is sent.
    return false;
}

} // namespace ZubZorphAPI
