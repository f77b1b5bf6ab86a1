#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/friend_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// The friend lists. Nothing in the game uses them yet, and their answers are not read.
class UserFriendService : public DataController {
public:
    void GetUserCurrentFriendList();
    void GetUserFriendList();
    Task AddFriendToUser(std::string relatedUserId, Models::UserFriendChannel friendChannel);
    Task RemoveFriendFromUser(std::string relatedUserId, Models::UserFriendChannel friendChannel);
};

} // namespace ZubZorphAPI
