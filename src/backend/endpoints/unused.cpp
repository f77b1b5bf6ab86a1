/*
 * Lists routes as an HTTP method and a path without a handler, whereas UserEndpoints names a
 * function in every entry. It takes nothing and reads no state, so each call builds an equal list.
 */
#include "backend/endpoints/groups.h"

namespace backend {

Endpoints UnusedEndpoints() {
    // The third member is left out of each entry and so takes its default. The last part of the
    // UpdateMessage path is plain text here; this function puts no id in its place.
    return {
        {"GET", "/api/User/GetAccountInfo"},
        {"GET", "/api/UserData/GetUserData"},
        {"GET", "/api/Avatar/GetAvatarDetails"},
        {"GET", "/api/Currency/GetUserInventory"},
        {"GET", "/api/Message/GetMessages"},
        {"PUT", "/api/Message/UpdateMessage/messageDetailId"},
        {"GET", "/api/Package/GetPackageDetails"},
        {"POST", "/api/Package/AddPackageToUserCurrency"},
        {"GET", "/api/Team/GetTeamMembershipList"},
        {"GET", "/api/TeamStats/GetTeamStats"},
        {"GET", "/api/ZudOriv/GetZudOrivRewards"},
        {"POST", "/api/ZudOrivRace/ZudOrivRaceGetTeamScore"},
        {"POST", "/api/ZudOrivRace/ZudOrivRaceUpdateUserScore"},
        {"POST", "/api/ZudOrivRace/ZudOrivRaceClaimGift"},
        {"GET", "/api/UserFriend/GetUserCurrentFriendList"},
        {"POST", "/api/UserFriend/AddFriendToUser"},
        {"DELETE", "/api/UserFriend/RemoveFriendFromUser"},
        {"GET", "/api/UserFriend/GetUserFriendList"},
        {"GET", "/api/UserLife/GetLifeRequestStatus"},
        {"POST", "/api/Version/GetVersion"},
        {"POST", "/api/VirtualGroup/AddUserToVirtualGroup"},
        {"POST", "/api/VirtualGroup/ActivityUserCreate"},
        {"POST", "/api/VirtualGroup/GetVirtualGroupDetails"},
        {"POST", "/api/VirtualGroup/UpdateEventUserScore"},
        {"GET", "/api/Constants/GetConstant"},
    };
}

} // namespace backend
