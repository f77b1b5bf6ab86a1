#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/user_data_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// Copies the features' stored state to the server as typed texts, and restores it from a login's answer.
class UserDataService : public DataController {
public:
    void SyncData() override;
    /// Without types it sends all that hold something. It is refused while the server's time is unknown, unless that is
    /// ignored. With `checkLoginResult`, a level that the server holds for the account then replaces the device's.
    TaskOf<Models::UpdateUserDataResult> UpdateUserData(bool checkLoginResult, bool ignoreServerTime,
                                                        std::vector<Models::UserDataType> userDataTypes = {});
    /// With `modifyRuntimeScripts` the running managers take the new state up.
    void OverrideUserData(const std::vector<Models::UserData>& userData, bool modifyRuntimeScripts);

private:
    void CheckLoginResult();
};

} // namespace ZubZorphAPI
