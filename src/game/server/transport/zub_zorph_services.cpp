/*
 * Hands out the server services, holds the connection state and starts the sign-in when the game
 * comes up. The accessors are static and share one template that keeps a single object per service
 * type, so callers reach a service without the ZubZorphServices instance. The connection state and
 * its signal do belong to the instance. Awake begins the background sign-in, while Start signs out
 * of Facebook and then initializes the login service.
 */
#include "game/server/transport/zub_zorph_services.h"

#include "engine/core/fields.h"
#include "engine/services/social_sign_in.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/account_info_service.h"
#include "game/server/services/avatar_service.h"
#include "game/server/services/game_data_service.h"
#include "game/server/services/leaderboard_service.h"
#include "game/server/services/message_service.h"
#include "game/server/services/package_service.h"
#include "game/server/services/team_service.h"
#include "game/server/services/time_service.h"
#include "game/server/services/user_currency_service.h"
#include "game/server/services/user_data_service.h"
#include "game/server/services/user_friend_service.h"
#include "game/server/services/user_inventory_service.h"
#include "game/server/services/user_life_service.h"
#include "game/server/services/user_score_service.h"
#include "game/server/services/user_value_service.h"
#include "game/server/services/zud_oriv_service.h"
#include "game/server/transport/connection_validator.h"
#include "game/server/transport/user_login_service.h"

REGISTER_TYPE(ZubZorphServices);

namespace {

// The static local exists once per template argument, so the service type alone picks the object:
// two calls with the same type give the same PerRun holder, and two types never share one. The
// holder is built at the first call, not at program start, which spares the services any order of
// construction across source files.
template <class Service>
Service& MadeOnFirstUse() {
    static PerRun<Service> service;
    return *service;
}

} // namespace

// Inside this class the bare name AccountInfoService finds the method, not the type, so the type
// needs its namespace written out. The same holds for the accessors below.
ZubZorphAPI::AccountInfoService& ZubZorphServices::AccountInfoService() {
    return MadeOnFirstUse<ZubZorphAPI::AccountInfoService>();
}

ZubZorphAPI::AvatarService& ZubZorphServices::AvatarService() {
    return MadeOnFirstUse<ZubZorphAPI::AvatarService>();
}

ZubZorphAPI::ConstantsService& ZubZorphServices::ConstantsService() {
    return MadeOnFirstUse<ZubZorphAPI::ConstantsService>();
}

ZubZorphAPI::GameDataService& ZubZorphServices::GameDataService() {
    return MadeOnFirstUse<ZubZorphAPI::GameDataService>();
}

ZubZorphAPI::TimeService& ZubZorphServices::TimeService() {
    return MadeOnFirstUse<ZubZorphAPI::TimeService>();
}

ZubZorphAPI::UserCurrencyService& ZubZorphServices::UserCurrencyService() {
    return MadeOnFirstUse<ZubZorphAPI::UserCurrencyService>();
}

ZubZorphAPI::UserDataService& ZubZorphServices::UserDataService() {
    return MadeOnFirstUse<ZubZorphAPI::UserDataService>();
}

ZubZorphAPI::UserFriendService& ZubZorphServices::UserFriendService() {
    return MadeOnFirstUse<ZubZorphAPI::UserFriendService>();
}

ZubZorphAPI::UserInventoryService& ZubZorphServices::UserInventoryService() {
    return MadeOnFirstUse<ZubZorphAPI::UserInventoryService>();
}

ZubZorphAPI::UserLoginService& ZubZorphServices::UserLoginService() {
    return MadeOnFirstUse<ZubZorphAPI::UserLoginService>();
}

ZubZorphAPI::UserScoreService& ZubZorphServices::UserScoreService() {
    return MadeOnFirstUse<ZubZorphAPI::UserScoreService>();
}

ZubZorphAPI::UserValueService& ZubZorphServices::UserValueService() {
    return MadeOnFirstUse<ZubZorphAPI::UserValueService>();
}

ZubZorphAPI::VersionService& ZubZorphServices::VersionService() {
    return MadeOnFirstUse<ZubZorphAPI::VersionService>();
}

ZubZorphAPI::LeaderboardService& ZubZorphServices::LeaderboardService() {
    return MadeOnFirstUse<ZubZorphAPI::LeaderboardService>();
}

ZubZorphAPI::MessageService& ZubZorphServices::MessageService() {
    return MadeOnFirstUse<ZubZorphAPI::MessageService>();
}

ZubZorphAPI::PackageService& ZubZorphServices::PackageService() {
    return MadeOnFirstUse<ZubZorphAPI::PackageService>();
}

ZubZorphAPI::TeamService& ZubZorphServices::TeamService() {
    return MadeOnFirstUse<ZubZorphAPI::TeamService>();
}

ZubZorphAPI::TeamStatsService& ZubZorphServices::TeamStatsService() {
    return MadeOnFirstUse<ZubZorphAPI::TeamStatsService>();
}

ZubZorphAPI::UserLifeService& ZubZorphServices::UserLifeService() {
    return MadeOnFirstUse<ZubZorphAPI::UserLifeService>();
}

ZubZorphAPI::ZudOrivService& ZubZorphServices::ZudOrivService() {
    return MadeOnFirstUse<ZubZorphAPI::ZudOrivService>();
}

// Read from the stored preferences at each call and not cached here, so a changed id shows at
// once.
std::string ZubZorphServices::UserID() {
    return QZPlayerPrefs::GetString(PlayerprefKeys::userID);
}

// Asking is enough to make the login service if nothing has used it yet.
bool ZubZorphServices::LoggedOn() {
    return UserLoginService().LoggedOn();
}

// The base describes its own fields first. The text is the field's name for the description, so
// renaming the C++ member does not change it.
void ZubZorphServices::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("connectionValidator", connectionValidator);
}

// IsInstance is asked only after the base's Awake has run. An object that is not the instance
// starts no sign-in, so a second copy in a scene does not begin another one.
void ZubZorphServices::Awake() {
    Singleton::Awake();
    if (IsInstance()) {
        LoginInBackground();
    }
}

void ZubZorphServices::Start() {
    // The stored record is the game's memory of the link; the network's own session is not kept between starts.
    Service<FacebookSignIn>().LogOut();
    UserLoginService().Initialize();
}

// The field is set before the signal goes out, so a listener that calls IsConnectionEstablished
// already gets the new value.
void ZubZorphServices::ChangeConnectionStatus(bool established) {
    isConnectionEstablished = established;
    OnConnectionStatusChanged(established);
}
