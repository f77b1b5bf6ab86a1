/*
 * Puts a chosen failure between a caller and the code that answers it. Apply settles on one outage
 * per request, runs the answer unless that outage replaces it, and may then damage an Ok body. The
 * map of outages is shared under the mutex, and each change wakes the waiting threads.
 */
#include "backend/core/outages.h"

#include "backend/core/json.h"

namespace backend {
namespace {

void SpoilTypes(Json& json) {
    if (json.is_structured()) {
        for (Json& child : json) {
            SpoilTypes(child);
        }
    } else {
        // {"a":"x","b":1} becomes {"a":["x"],"b":"wrong type"}.
        json = json.is_string() ? Json::array({json}) : Json("wrong type");
    }
}

} // namespace

void Outages::Set(Service service, Outage outage) {
    const std::scoped_lock lock(mutex);
    outages[service] = outage;
    changed.notify_all();
}

void Outages::EndAll() {
    const std::scoped_lock lock(mutex);
    outages.clear();
    changed.notify_all();
}

std::optional<Response> Outages::Apply(Service service, const std::function<Response()>& answer) {
    const Outage outage = WaitIfSlow(service);
    if (outage == Outage::Down) {
        return std::nullopt;
    }
    if (outage == Outage::ServerError) {
        return Response{Status::ServerError, "Internal Server Error"};
    }

    Response response = answer();
    if (response.status == Status::Ok && outage == Outage::CutJson) {
        // Rounds up: the 7 bytes of {"a":1} are cut to the 4 of {"a".
        response.body.resize((response.body.size() + 1) / 2);
    } else if (response.status == Status::Ok && outage == Outage::WrongTypes) {
        Json json = Json::parse(response.body);
        SpoilTypes(json);
        response.body = ToText(json);
    }
    return response;
}

Outage Outages::WaitIfSlow(Service service) {
    std::unique_lock lock(mutex);
    // The lock is released during the wait. An outage that is still Slow after the delay is
    // returned as such, and Apply then answers normally.
    changed.wait_for(lock, slowAnswerDelay, [&] { return outages[service] != Outage::Slow; });
    return outages[service];
}

} // namespace backend
