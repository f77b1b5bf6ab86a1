#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/game_data_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// Fetches the calendars of events and special offers, and hands them to their features before it reports `Success`.
class GameDataService : public DataController {
public:
    TaskOf<Models::ZubZorphResultCommon> GetGameData(std::optional<std::string> dataName = {});
};

/// Nothing in the game uses these two yet.
class ConstantsService : public DataController {
public:
    void GetConstant();
};

class VersionService : public DataController {};

} // namespace ZubZorphAPI
