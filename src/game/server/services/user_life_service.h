#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/life_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

// NOT BUILT YET
class UserLifeService : public DataController {
public:
    Task GetUserLife() { return {}; }
    void CheckLifeRequestState() {}
    /// `LifeSystem` forgets the lives that it sent once this succeeds.
    TaskOf<Models::ConsumeUserLifeResult> ConsumeUserLife(std::string request) { return {}; }

    Signal<std::optional<Models::LifeResult>> OnAnyLifeResultUpdated;
};

} // namespace ZubZorphAPI

inline ZubZorphAPI::UserLifeService& ZubZorphServices::UserLifeService() {
    static PerRun<ZubZorphAPI::UserLifeService> service;
    return *service;
}
