/*
 * Sends account details and the push token to the server and keeps the account copy held in the
 * login result in step with what it accepted. The check methods compare that copy with the
 * device's values and send only on a difference. Requests share the waiting state of the base
 * class, which is why an update can be refused or a check delayed.
 */
#include "game/server/services/account_info_service.h"

#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/user_login_service.h"
#include "game/server/transport/zub_zorph_api.h"

namespace ZubZorphAPI {

namespace {

AccountInfo& HeldAccount() {
    // Returns a reference into the login result, so assigning through it changes the session's own
    // copy. Needs a finished login.
    return *ZubZorphServices::UserLoginService().loginResult.value().accountInfo;
}

} // namespace

TaskOf<GetAccountInfoResult> AccountInfoService::GetAccountInfo() {
    return Exchange(ZubZorphAPI::GetAccountInfo());
}

TaskOf<AccountInfo> AccountInfoService::UpdateAccountInfo(std::string nickName, std::string countryCode,
                                                          std::string language) {
    // A refused call returns before it touches the sync mode or the nickname, leaving the running
    // request undisturbed.
    if (IsWaiting()) {
        co_return Failed<AccountInfo>(0, "There is already an ongoing UpdateAccountInfo request.");
    }
    ChangeSyncMode(SyncMode::Waiting);
    const std::string userId = co_await LocalData::UserId();
    const AccountInfo result = co_await ZubZorphAPI::UpdateAccountInfo(
        {.userId = userId,
         .nickName = nickName.empty() ? LocalData::NickName() : nickName,
         .countryCode = countryCode.empty() ? LocalData::CountryCode() : countryCode,
         .language = language.empty() ? LocalData::Language() : language});
    // Asked after the awaits, since the session may have ended meanwhile.
    if (ZubZorphServices::LoggedOn()) {
        if (result.Success()) {
            // What a later failure falls back on.
            HeldAccount().nickName = result.nickName;
        } else {
            // With "Ann" on the account and "Bob" on the device, a failure puts "Ann" back, so the
            // next `CheckNickName` sends nothing.
            LocalData::SetNickName(HeldAccount().nickName, false);
        }
    }
    Settle(result.Success());
    co_return result;
}

TaskOf<ZubZorphResultCommon> AccountInfoService::UpdatePushToken() {
    return ChangePushToken(AddUserNotificationPushToken({.token = LocalData::PushToken()}), LocalData::PushToken());
}

TaskOf<ZubZorphResultCommon> AccountInfoService::DeletePushToken() {
    return ChangePushToken(DeleteUserNotificationPushToken(), "");
}

TaskOf<ZubZorphResultCommon> AccountInfoService::ChangePushToken(TaskOf<ZubZorphResultCommon> call, std::string token) {
    const ZubZorphResultCommon result = co_await Exchange(call);
    if (result.Success() && ZubZorphServices::LoggedOn()) {
        HeldAccount().pushToken = token;
    }
    co_return result;
}

void AccountInfoService::CheckNickName() {
    if (LocalData::NickName() != HeldAccount().nickName) {
        UpdateAccountInfo(LocalData::NickName());
    }
}

Task AccountInfoService::CheckPushToken() {
    if (IsWaiting()) {
        // Waits for a running request, then compares, so the values read are current.
        co_await WaitWhile([this] { return IsWaiting(); });
    }
    if (LocalData::PushToken() != HeldAccount().pushToken) {
        UpdatePushToken();
    }
}

void AccountInfoService::OverrideAccountInfo(const AccountInfo& info) {
    LocalData::SetNickName(info.nickName, false);
    // Without an avatar in the info, the device keeps its own selection.
    if (info.userAvatar) {
        QZPlayerPrefs::SetInt(PlayerprefKeys::selectedAvatar, *info.userAvatar);
    }
}

} // namespace ZubZorphAPI
