#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/score_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// Copies the player's progress counters to the server as named scores, and back.
class UserScoreService : public DataController {
public:
    void SyncData() override;
    /// Without types it sends all.
    TaskOf<Models::UpdateUserScoreResult>
    UpdateUserScore(Models::OperationType operationType = Models::OperationType::Set,
                    std::vector<Models::UserScoreType> types = {});
    /// With `modifyRuntimeScripts` the running game takes the new values up.
    void OverrideUserScores(const std::vector<Models::UserScoreInfo>& userScores, bool modifyRuntimeScripts);

    TaskOf<Models::GetUserScoreResult> GetUserScore(std::vector<Models::UserScoreType> scoreTypes);
    Task AddUserLegendaryScore(int legendaryScore);
};

} // namespace ZubZorphAPI
