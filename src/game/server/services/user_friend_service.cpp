/*
 * Sends friend requests to the server. Each method sets the sync mode to waiting before it calls
 * the free function of its own name; adding and removing first await the local user id.
 */
#include "game/server/services/user_friend_service.h"

#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_api.h"

namespace ZubZorphAPI {

void UserFriendService::GetUserCurrentFriendList() {
    ChangeSyncMode(SyncMode::Waiting);
    // The namespace is needed: inside the class the bare name means this method, which would call
    // itself.
    ZubZorphAPI::GetUserCurrentFriendList();
}

void UserFriendService::GetUserFriendList() {
    ChangeSyncMode(SyncMode::Waiting);
    ZubZorphAPI::GetUserFriendList();
}

// The id is taken by value, as it is read after the await, when a caller's string may be gone.
Task UserFriendService::AddFriendToUser(std::string relatedUserId, UserFriendChannel friendChannel) {
    ChangeSyncMode(SyncMode::Waiting);
    const std::string userId = co_await LocalData::UserId();
    ZubZorphAPI::AddFriendToUser({.userId = userId, .relatedUserId = relatedUserId, .friendChannel = friendChannel});
}

Task UserFriendService::RemoveFriendFromUser(std::string relatedUserId, UserFriendChannel friendChannel) {
    ChangeSyncMode(SyncMode::Waiting);
    const std::string userId = co_await LocalData::UserId();
    ZubZorphAPI::RemoveFriendFromUser(
        {.userId = userId, .relatedUserId = relatedUserId, .friendChannel = friendChannel});
}

} // namespace ZubZorphAPI
