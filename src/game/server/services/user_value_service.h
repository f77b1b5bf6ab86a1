#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/user_value_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// Keeps the end of the player's season pass on the server, where other players see it.
class UserValueService : public DataController {
public:
    /// How the date is stored and sent.
    static constexpr char DATE_FORMAT[] = "yyyy-MM-ddTHH:mm:ssZ";

    /// The values are a JSON list in the result's `customData`.
    TaskOf<Models::ZubZorphResultCommon> GetUserValue();
    /// Without values it sends the stored ones.
    TaskOf<Models::UpdateUserValueResult> UpdateUserValue(bool forceUpdate,
                                                          std::vector<Models::UserValue> userValues = {});
    /// Replaces the stored values by the server's.
    Task OverrideUserValues();
    /// Sends the stored date when the account's differs.
    void CheckZudOrivExpireDate();

private:
    bool IsZudOrivExpireDateUpToDate(std::optional<DateTime> savedTimeInCloud);
};

} // namespace ZubZorphAPI
