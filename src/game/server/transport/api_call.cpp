/*
 * Carries one API request from start to end and fills the caller's envelope with the outcome. Call
 * first refuses what must not be sent, notes the call in the activity history, waits a frame if
 * the save has not caught up, and sends. It then stores an error or lets Parse hand the answer on;
 * a set error is how a failure is told. Request bodies and successful answers pass through
 * Loggable, which masks secret members, before they are logged.
 */
#include "game/server/transport/api_call.h"

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/strings.h"
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/platform/preferences.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/api_call_mask.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/server/transport/api_constants.h"
#include "game/server/transport/error_codes.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/startup/custom_game_settings.h"

namespace ZubZorphAPI {

using Models::Error;

namespace {

constexpr Color CYAN{0, 1, 1};
constexpr Color RED{1, 0, 0};

constexpr std::string_view SIGN_IN_PATH = "/Account/UserLogin";
constexpr int HTTP_NOT_FOUND = 404;
// Matched as parts of the service name; these calls may go out before there is a session.
constexpr std::string_view SIGN_IN_CALLS[] = {"UserLogin", "CreateAccount", "UserAccountControl"};
// Compared without regard to case, at any depth of a body.
constexpr std::string_view SECRET_MEMBERS[] = {"userPassword", "password",  "secretKey",  "relatedAccountKey",
                                               "token",        "pushToken", "entityToken"};
/// The calls whose bodies stay out of the activity history.
constexpr std::string_view PRIVATE_CALLS[] = {"/Account/UserLogin",
                                              "/Account/CreateAccount",
                                              "/Account/UserAccountControl",
                                              "/User/GetAccountInfo",
                                              "/User/UpdateAccountInfo",
                                              "/UserRelation/AddUserRelation",
                                              "/UserRelation/RemoveUserRelation",
                                              "/UserFriend/GetUserCurrentFriendList",
                                              "/UserFriend/AddFriendToUser",
                                              "/UserFriend/RemoveFriendFromUser",
                                              "/UserFriend/GetUserFriendList",
                                              "/UserData/UpdateUserData"};

/// A sign-in that finds no account is how a device that has none learns to make one: nothing went wrong.
bool IsAccountUnknown(std::string_view serviceName, const std::optional<Error>& error) {
    // All the conditions must hold: a 404 from another service, or a sign-in's 404 for another
    // reason, is still logged as an error.
    return serviceName.starts_with(SIGN_IN_PATH) && error && error->errorCode == HTTP_NOT_FOUND &&
           ErrorCodes::IsReasonOf(error, ErrorCodes::USER_NOT_FOUND);
}

// Builds a masked copy and leaves the given value as it is. Lists and maps start empty and are
// filled by recursion, while plain values are copied: {"id": 5, "token": "abc"} becomes {"id": 5,
// "token": "***"}.
Value WithoutSecrets(const Value& value) {
    Value masked = value.IsMap() ? Value::Map() : value.IsList() ? Value::List() : value;
    if (value.IsList()) {
        for (const Value& item : value.Items()) {
            masked.Add(WithoutSecrets(item));
        }
    } else if (value.IsMap()) {
        for (const Value& member : value.Members()) {
            const bool isSecret = std::ranges::any_of(
                SECRET_MEMBERS, [&](std::string_view name) { return Strings::EqualsIgnoreCase(name, member.Key()); });
            // A secret member is replaced whole, so nothing below it is visited.
            masked.Add(member.Key(), isSecret ? Value("***") : WithoutSecrets(member));
        }
    }
    return masked;
}

/// A body as it may be logged. One that is not JSON may hold anything, so only its size is told.
std::string Loggable(const std::string& body) {
    const std::optional<Value> value = Json::TryParse(body);
    return value ? Json::Print(WithoutSecrets(*value)) : fmt::format("({} bytes)", body.size());
}

void LogBody(std::string_view what, const std::string& serviceName, const std::string& body) {
    // Tested first, because masking parses and prints the whole body, which would be wasted on a
    // line that is not logged.
    if (Log::Passes(LogLevel::Info)) {
        QZDebugger::LogStyled({CYAN}, what, serviceName, Loggable(body));
    }
}

bool IsRequestAuthorized(const std::string& serviceName) {
    return ZubZorphServices::LoggedOn() || std::ranges::any_of(SIGN_IN_CALLS, [&](std::string_view call) {
               return Strings::Contains(serviceName, call);
           });
}

// Gives the error for a call that must not leave the device, or nothing when it may. The network
// is tested before the session, so an offline game does not start a sign-in from here.
std::optional<Error> RefuseLocally(const std::string& serviceName) {
    if (*isDebugMode || !CustomGameSettings::IsZubZorphAPIActive) {
        QZDebugger::LogStyled({RED}, "Zub Zorph API > Disabled");
        return Error{400, "ZUB ZORPH API NOT WORKING ON DEBUG MODE"};
    }
    if (!Device::IsNetworkReachable()) {
        return Error{503, ErrorCodes::NO_INTERNET_CONNECTION};
    }
    if (!IsRequestAuthorized(serviceName)) {
        QZDebugger::LogError("UNAUTHORIZED REQUEST:", serviceName);
        if (const auto services = ZubZorphServices::Instance()) {
            // The present call is still refused; the sign-in can only help later ones, so the
            // caller has to ask again.
            services->LoginInBackground();
        }
        return Error{401, ErrorCodes::UNAUTHORIZED_REQUEST};
    }
    return std::nullopt;
}

HttpRequest CreateWebRequest(const std::string& serviceName, const std::string& methodName, const std::string& data) {
    HttpRequest request{
        .method = methodName,
        .url =
            Config::Address(CustomGameSettings::UseZubZorphLiveAPI ? "server.liveApi" : "server.testApi") + serviceName,
        .headers = {{"Content-Type", "application/json"},
                    {"platform", Device::Platform()},
                    {"version", Device::AppVersion()},
                    // Which save the request comes from, and which of its commits it reflects.
                    {"Save-Id", Preferences::SaveId()},
                    {"Save-Count", std::to_string(Preferences::CommitCount())}},
        .body = data,
        .timeoutSeconds = Constants::WEB_REQUEST_TIMEOUT};
    // A sign-in can run before there is a token, and then goes out without this header.
    if (const auto token = LocalData::Token()) {
        request.headers.emplace_back("Authorization", "Bearer " + *token);
    }
    return request;
}

void SetMask(bool isShown) {
    if (const auto game = GameManager::Instance()) {
        game->gameUIController->ApiCallMask()->SetState(isShown);
    }
}

/// False when the body is not JSON, or does not fit the result.
bool Parse(const std::string& body, Models::ZubZorphResultCommon& envelope,
           const std::function<void(const Value&)>& readAnswer) {
    // Nothing to read, yet a success: the envelope is left as it was.
    if (body.empty() || body == "true") {
        return true;
    }
    try {
        // A map goes to the result's own reader. Anything else, such as a list or the number 3, is
        // kept as raw text in customData for the service to read. The reader runs inside the try,
        // so a JsonError that it throws also makes the call fail.
        if (const Value answer = Json::Parse(body); answer.IsMap()) {
            readAnswer(answer);
        } else {
            envelope.customData = body;
        }
        return true;
    } catch (const JsonError&) {
        QZDebugger::LogError("JSON Parse error :", Loggable(body));
        return false;
    }
}

} // namespace

// The envelope is written after the awaits, so it must outlive the task. The other arguments are
// taken by value and live in the coroutine.
Task Call(std::string serviceName, std::string data, std::string methodName, bool withMask,
          Models::ZubZorphResultCommon* envelope, std::function<void(const Value&)> readAnswer) {
    envelope->error = RefuseLocally(serviceName);
    // A refused call gets no entry in the history and no request date.
    if (envelope->error) {
        co_return;
    }
    // A private call leaves only its name in the history, not even a masked body.
    if (data.empty() || std::ranges::count(PRIVATE_CALLS, serviceName) > 0) {
        GameActivityHistory::Add("APICall", serviceName);
    } else {
        GameActivityHistory::Add("APICall", serviceName, Loggable(data));
    }
    LogBody("API | Call:", serviceName, data);

    // The server hears of no commit that the save does not hold yet: a game killed before it is written would leave a
    // save behind the copy that the server keeps of it, which would then be taken in its place. A frame commits before
    // the next one sends; what is done between frames waits for the commit of the next.
    if (Preferences::IsCommitCountAhead() && FrameLoop::IsBetweenFrames()) {
        co_await NextFrame();
    }
    // Taken after the wait and before the send, so it tells when the request went out and not when
    // the answer came.
    const DateTime requestDate = Clock::Now();
    if (withMask) {
        SetMask(true);
    }
    const HttpResponse response = co_await Http::Send(CreateWebRequest(serviceName, methodName, data));
    // Taken down before the answer is looked at, so that each path below leaves it hidden.
    if (withMask) {
        SetMask(false);
    }

    if (!response.IsSuccess()) {
        // The body is preferred as the message; the transport's own text fills in when the body is
        // empty.
        envelope->error = Error{response.status, response.body.empty() ? response.error : response.body};
        if (IsAccountUnknown(serviceName, envelope->error)) {
            QZDebugger::Log(serviceName, response.error, response.body);
        } else {
            QZDebugger::LogError(serviceName, response.error, response.body);
        }
    } else if (!Parse(response.body, *envelope, readAnswer)) {
        // A default error is still an error, so a success status with an unreadable body counts as
        // a failed call. It returns without a request date.
        envelope->error = Error{};
        GameActivityHistory::Add("APICall", serviceName, "Fail");
        co_return;
    } else {
        LogBody("API | Service:", serviceName, response.body);
    }
    // Reached by good answers and HTTP failures alike, so both carry the date.
    envelope->requestDate = requestDate;
    GameActivityHistory::Add("APICall", serviceName, response.IsSuccess() ? "Success" : "Fail");
}

} // namespace ZubZorphAPI
