#pragma once

#include "game/economy/currency_change_source.h"
#include "game/foundation/system_state.h"
#include "game/server/transport/data_controller.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

// NOT BUILT YET
class AvatarService : public DataController {
public:
    int RandomAvailableUserAvatarID() const { return 101; }
    Task CheckIfClaimedAndSelectedAvatarInfosSynced() { return {}; }

    struct Claim {
        int avatarId;
        CurrencyChangeSource source;
        int displayingPriority;
    };
    Task ClaimAvatar(std::vector<Claim> claims) { return {}; }
};

} // namespace ZubZorphAPI

inline ZubZorphAPI::AvatarService& ZubZorphServices::AvatarService() {
    static PerRun<ZubZorphAPI::AvatarService> service;
    return *service;
}
