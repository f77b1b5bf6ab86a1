#pragma once

#include "backend/core/message.h"
#include "backend/server.h"

#include <condition_variable>
#include <mutex>

namespace backend {

/// The ways in which the services are told to fail. Safe to use from any thread.
class Outages {
public:
    explicit Outages(std::chrono::milliseconds slowAnswerDelay) : slowAnswerDelay(slowAnswerDelay) {}

    /// Ending Outage::Slow lets the answers go that it holds back.
    void Set(Service service, Outage outage);
    void EndAll();

    /// What the caller gets in place of `answer()`; nothing to hang up.
    std::optional<Response> Apply(Service service, const std::function<Response()>& answer);

private:
    Outage WaitIfSlow(Service service);

    const std::chrono::milliseconds slowAnswerDelay;
    std::mutex mutex;
    std::condition_variable changed;
    std::map<Service, Outage> outages;
};

} // namespace backend
