#pragma once

#include "game/foundation/system_state.h"
#include "game/server/transport/data_controller.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

// NOT BUILT YET
class TeamService : public DataController {
public:
    bool UserHasATeam() const { return false; }
    std::optional<int> TeamID() const { return std::nullopt; }
    bool IsChatAvailable() const { return false; }
    void SetCurrentState(SystemState state) {}
    void ResetCachedData(bool notify) {}
    SystemState CurrentState() const { return SystemState::Passive; }
};

} // namespace ZubZorphAPI

inline ZubZorphAPI::TeamService& ZubZorphServices::TeamService() {
    static PerRun<ZubZorphAPI::TeamService> service;
    return *service;
}
