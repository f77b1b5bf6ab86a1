#pragma once

#include "engine/core/json.h"
#include "engine/core/per_run.h"
#include "engine/core/task.h"
#include "game/server/transport/models/envelope.h"

namespace ZubZorphAPI {

/// While set, every call is refused.
inline PerRun<bool> isDebugMode;

/// The one road to the game server: the gates, the breadcrumbs, the mask, the transfer and the reading of the answer.
/// An answer that is a JSON object goes to `readAnswer`, and all else into the envelope; both must outlive the task.
Task Call(std::string serviceName, std::string data, std::string methodName, bool withMask,
          Models::ZubZorphResultCommon* envelope, std::function<void(const Value& answer)> readAnswer);

/// `serviceName` is the path with its query, `data` the body or empty, and `methodName` the HTTP verb.
template <class Result>
TaskOf<Result> APICall(std::string serviceName, std::string data, std::string methodName, bool withMask = false) {
    Result result;
    co_await Call(std::move(serviceName), std::move(data), std::move(methodName), withMask, &result,
                  [&result](const Value& answer) { result = Json::FromValue<Result>(answer); });
    co_return result;
}

} // namespace ZubZorphAPI
