/*
 * Reads and writes the player's identity, name, country, team and social accounts in
 * `QZPlayerPrefs`, with the country and the team also held in memory for the run. Missing values
 * are filled in on demand: the user id from an old Facebook token or the device, the country from
 * a geolocation service. Changes to a social account are also passed to the login service, which
 * relays them to its listeners.
 */
#include "game/server/transport/local_data.h"

#include "engine/core/strings.h"
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/services/crash_reports.h"
#include "game/foundation/aes_encryption.h"
#include "game/foundation/extensions/identity.h"
#include "game/foundation/storage/stored_record.h"
#include "game/server/services/account_info_service.h"
#include "game/server/transport/user_login_service.h"

using namespace ZubZorphAPI;
using Models::TeamDetailInfo;
using Models::UserRelationType;

// These names are the keys of the stored record; renaming one makes records already on devices
// lose that value.
void SocialLoginData::Describe(Fields& fields) {
    fields("isLinked", isLinked);
    fields("userID", userID);
    fields("token", token);
}

namespace LocalData {

namespace {

constexpr char DEFAULT_NICKNAME[] = "Player";

// Picks the one needed field out of the service's answer. It reads both the live answer and the
// stored copy of it.
struct Geolocation {
    void Describe(Fields& fields) { fields("countryCode", countryCode); }

    std::string countryCode;
};

struct FacebookTokenResult {
    void Describe(Fields& fields) { fields("id", id); }

    std::string id;
};

PerRun<std::string> countryCode;
// Shared with callers of `CachedTeamDetailInfo`, so a change made through one pointer is seen by
// the others holding it.
PerRun<std::shared_ptr<TeamDetailInfo>> cachedTeamDetailInfo;

// Any type but Facebook gives the Apple key, which is why `SocialLogin` turns Google away before
// asking.
const char* KeyOf(UserRelationType type) {
    return type == UserRelationType::Facebook ? PlayerprefKeys::facebookLoginData : PlayerprefKeys::appleLoginData;
}

/// The id that an old installation's Facebook token belongs to; nothing when that cannot be found out.
TaskOf<std::optional<std::string>> FindOwnerOfCachedToken() {
    // A stored record already names the owner, so no request is needed.
    if (const auto record = SocialLogin(UserRelationType::Facebook)) {
        co_return record->userID;
    }
    const std::string token = QZPlayerPrefs::GetString(PlayerprefKeys::facebookCachedTokenString);
    const HttpResponse response =
        co_await Http::Get(Config::Address("social.graphAddress") + "/me?access_token=" + Strings::EscapeUrl(token));
    const auto owner = response.IsSuccess() ? Json::TryRead<FacebookTokenResult>(response.body) : std::nullopt;
    // A failed request, an unreadable answer and an empty id count alike, and nothing is stored,
    // so a later call can try again.
    if (!owner || owner->id.empty()) {
        co_return std::nullopt;
    }
    // Stored so that the next search ends at the record above without the network.
    SetSocialLogin(UserRelationType::Facebook, SocialLoginData{.userID = owner->id, .token = token});
    co_return owner->id;
}

} // namespace

// Goes by the key and not by the text, so a token that was never stored differs from an empty one.
std::optional<std::string> Token() {
    return QZPlayerPrefs::HasKey(PlayerprefKeys::token) ? std::optional(QZPlayerPrefs::GetString(PlayerprefKeys::token))
                                                        : std::nullopt;
}

// Tries the stored id, then the owner of an old Facebook token, then the device's identifier, and
// stores what it settles on. A stored id that fails validation is replaced by a new unique one.
TaskOf<std::string> UserId() {
    std::string id = QZPlayerPrefs::GetString(PlayerprefKeys::userID);
    if (QZPlayerPrefs::HasKey(PlayerprefKeys::userID)) {
        id = Extensions::IsUserIdentifierValid(id) ? id : Extensions::CreateUniqueID();
    } else if (QZPlayerPrefs::HasKey(PlayerprefKeys::facebookCachedTokenString)) {
        const std::optional<std::string> owner = co_await FindOwnerOfCachedToken();
        if (!owner) {
            // Returns before anything is stored. Writing a fresh id here would make the first
            // branch win from then on, and the old Facebook account would never be looked up
            // again.
            co_return "";
        }
        id = *owner;
    }
    if (id.empty()) {
        id = Extensions::GetUserIdentifier(true);
    }
    QZPlayerPrefs::SetString(PlayerprefKeys::userID, id);
    co_return id;
}

LoginData LoginDataFor(const std::string& userId) {
    return {userId, AESEncryption::Encrypt(userId)};
}

LoginData LoginInfoForNewAccount() {
    return LoginDataFor(Extensions::GetUserIdentifier(true));
}

std::string NickName() {
    if (QZPlayerPrefs::GetString(PlayerprefKeys::userName).empty()) {
        // The one-argument overload leaves `isUserNameChanged` alone, so the default name does not
        // count as chosen.
        SetNickName(DEFAULT_NICKNAME);
    }
    return QZPlayerPrefs::GetString(PlayerprefKeys::userName);
}

void SetNickName(const std::string& nickName) {
    QZPlayerPrefs::SetString(PlayerprefKeys::userName, nickName);
}

Task SetNickName(std::string targetNickName, bool syncWithCloud) {
    SetNickName(targetNickName);
    if (syncWithCloud) {
        // Sends what `NickName` returns and not the argument: an empty target is first replaced by
        // "Player", both in storage and in the upload.
        co_await ZubZorphServices::AccountInfoService().UpdateAccountInfo(NickName());
    }
    // Set after the upload has ended, whatever its result, and at once when no sync is asked for.
    QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, true);
}

std::string Language() {
    return Device::SystemLanguage();
}

std::string PushToken() {
    return QZPlayerPrefs::GetString(PlayerprefKeys::pushToken);
}

std::string CountryCode() {
    return *countryCode;
}

Task SetCountryCode() {
    const auto stored = QZPlayerPrefs::GetRecord<Geolocation>(PlayerprefKeys::geolocationData);
    // Assigned before any early return, so `CountryCode` has a stored or empty value to give while
    // the request runs.
    countryCode = stored ? stored->countryCode : "";
    if (stored || !Device::IsNetworkReachable()) {
        co_return;
    }

    const HttpResponse response = co_await Http::Get(Config::Address("geolocation.address") +
                                                     "/json?key=" + Strings::EscapeUrl(Config::Get("geolocation.key")));
    if (!response.IsSuccess()) {
        Log::Info("{}", response.error);
        co_return;
    }
    try {
        countryCode = Json::Read<Geolocation>(response.body).countryCode;
        // An answer without a country is not stored, because a stored record would stop later
        // calls from asking again.
        if (!countryCode->empty()) {
            // The whole body is kept as received, and `GetRecord` reads it as a `Geolocation` on
            // the next run.
            QZPlayerPrefs::SetString(PlayerprefKeys::geolocationData, response.body);
        }
    } catch (const JsonError& error) {
        Log::Error("Geolocation Parse Error...");
        Service<CrashReports>().LogException(fmt::format("Geolocation Parse Error  Exception: {}", error.what()));
    }
}

std::shared_ptr<TeamDetailInfo> CachedTeamDetailInfo() {
    if (!*cachedTeamDetailInfo && QZPlayerPrefs::HasKey(PlayerprefKeys::cachedTeamDetailInfo)) {
        // Stored anew, because the mere presence of the key means that the player has a team.
        SetCachedTeamDetailInfo(QZPlayerPrefs::GetRecord<TeamDetailInfo>(PlayerprefKeys::cachedTeamDetailInfo));
    }
    return *cachedTeamDetailInfo;
}

// Changes memory and storage together. An unreadable stored team arrives here as nothing, so its
// key is deleted. Pointers handed out earlier keep the former object.
void SetCachedTeamDetailInfo(std::optional<TeamDetailInfo> team) {
    cachedTeamDetailInfo = team ? std::make_shared<TeamDetailInfo>(*team) : nullptr;
    if (team) {
        QZPlayerPrefs::SetRecord(PlayerprefKeys::cachedTeamDetailInfo, *team);
    } else {
        QZPlayerPrefs::DeleteKey(PlayerprefKeys::cachedTeamDetailInfo);
    }
}

// Changes only the shared object in memory; the stored record keeps its own code until the team is
// set again.
void TryToOverrideCachedTeamCountryCode(const std::string& code) {
    if (const auto team = CachedTeamDetailInfo(); team && !code.empty()) {
        team->countryCode = code;
    }
}

// Reading has a side effect for Facebook: finding a record also marks the invitation as shown.
std::optional<SocialLoginData> SocialLogin(UserRelationType type) {
    if (type == UserRelationType::Google) {
        return std::nullopt;
    }
    auto record = QZPlayerPrefs::GetRecord<SocialLoginData>(KeyOf(type));
    if (record && type == UserRelationType::Facebook) {
        // A player who has signed in with Facebook is never invited to do it again.
        ZubZorphServices::UserLoginService().MarkFacebookInfoShown();
    }
    return record;
}

void SetSocialLogin(UserRelationType type, std::optional<SocialLoginData> record) {
    UserLoginService& login = ZubZorphServices::UserLoginService();
    const bool isFacebook = type == UserRelationType::Facebook;
    if (record) {
        QZPlayerPrefs::SetRecord(KeyOf(type), *record, JsonMode::WriteNulls);
    } else {
        QZPlayerPrefs::DeleteKey(KeyOf(type));
    }
    if (record && isFacebook) {
        login.MarkFacebookInfoShown();
    }
    // Raised after storage has changed, so a listener that reads `SocialLogin` sees the new
    // record. A Facebook record counts as related by its mere presence, an Apple one only when
    // linked: with `isLinked` false, Facebook reports true and Apple false.
    login.OnUserRelationStateChanged(type, record && (isFacebook || record->isLinked));
}

void UpdateUserRelationState(UserRelationType type, bool state) {
    if (auto record = SocialLogin(type); record && record->isLinked != state) {
        record->isLinked = state;
        SetSocialLogin(type, record);
    }
    // Gives the final word, even when no record exists or nothing changed. Unlinking Facebook
    // shows why: `SetSocialLogin` above reports true because the record remains, and this call
    // then reports false. Listeners must therefore bear two calls for one change.
    ZubZorphServices::UserLoginService().OnUserRelationStateChanged(type, state);
}

} // namespace LocalData
