#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/account_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// Keeps the account's nickname, country, language and push token in step with the device.
class AccountInfoService : public DataController {
public:
    TaskOf<Models::GetAccountInfoResult> GetAccountInfo();
    /// An empty argument stands for the device's value. A failure brings the account's nickname back to the device.
    TaskOf<Models::AccountInfo> UpdateAccountInfo(std::string nickName, std::string countryCode = "",
                                                  std::string language = "");
    TaskOf<Models::ZubZorphResultCommon> UpdatePushToken();
    TaskOf<Models::ZubZorphResultCommon> DeletePushToken();

    /// These send the device's value when the account's differs. They need a session.
    void CheckNickName();
    Task CheckPushToken();

    /// Writes another account's nickname and avatar onto the device.
    void OverrideAccountInfo(const Models::AccountInfo& info);

private:
    TaskOf<Models::ZubZorphResultCommon> ChangePushToken(TaskOf<Models::ZubZorphResultCommon> call, std::string token);
};

} // namespace ZubZorphAPI
