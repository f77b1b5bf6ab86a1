/*
 * Counts down on the ticks of `TimeController` and, at zero, starts a check that asks the server
 * for its time. An unauthorized answer leads to a new login, and either success is reported
 * through `ChangeConnectionStatus`.
 */
#include "game/server/transport/connection_validator.h"

#include "engine/core/fields.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/api_constants.h"
#include "game/server/transport/error_codes.h"
#include "game/server/transport/user_login_service.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(ZubZorphAPI::ConnectionValidator);

namespace ZubZorphAPI {

void ConnectionValidator::Activate() {
    // Drops an earlier registration first, so that activating twice does not make the timer run at
    // double speed.
    Deactivate();
    hasServerAnswered = false;
    ResetTimer();
    TimeController::Instance()->RegisterListener(this, &ConnectionValidator::CheckConnectionPeriodically);
}

void ConnectionValidator::Deactivate() {
    TimeController::Instance()->RemoveListener(this);
}

void ConnectionValidator::ResetTimer() {
    checkTimer = Constants::CONNECTION_VALIDATION_PERIOD;
}

void ConnectionValidator::CheckConnectionPeriodically(float seconds) {
    // Ticks during a running check are not counted, so checks never overlap and the full period
    // passes after a slow one.
    if (!check.IsDone()) {
        return;
    }
    checkTimer -= seconds;
    if (checkTimer <= 0) {
        // The overshoot is dropped: ticks of 2 seconds take 5 to 3, 1 and -1, and the count
        // restarts at 5.
        ResetTimer();
        check = CheckConnection();
    }
}

Task ConnectionValidator::CheckConnection() {
    // Once the time request has succeeded, later checks skip it and only report again, until
    // `Activate` clears the flag.
    bool isEstablished = hasServerAnswered;
    if (!isEstablished) {
        const auto answer = co_await ZubZorphServices::TimeService().GetSystemTime();
        isEstablished = hasServerAnswered = answer.Success();
        if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::UNAUTHORIZED_REQUEST)) {
            // A login does not set `hasServerAnswered`, so the next check asks for the time again.
            const auto login =
                co_await ZubZorphServices::Instance()->Login(UserLoginMethod::LoginToCurrentAccount, std::nullopt);
            isEstablished = login.Success();
        }
    }
    if (isEstablished) {
        ZubZorphServices::Instance()->ChangeConnectionStatus(true);
    }
}

} // namespace ZubZorphAPI
