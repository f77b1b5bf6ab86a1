#include "backend/core/gate.h"

namespace backend {

void Gate::Enter() {
    std::unique_lock lock(mutex);
    if (!isTaken && waiting.empty()) {
        isTaken = true;
        return;
    }
    const std::uint64_t ticket = nextTicket++;
    waiting.push_back({ticket, Clock::now()});
    opened.wait(lock, [&] { return admitted == ticket; });
    admitted.reset();
}

void Gate::Leave() {
    {
        const std::scoped_lock lock(mutex);
        if (waiting.empty()) {
            isTaken = false;
            return;
        }
        const auto next =
            TakesTheLast(waiting.front().since, Clock::now()) ? std::prev(waiting.end()) : waiting.begin();
        admitted = next->ticket;
        waiting.erase(next);
    }
    opened.notify_all();
}

} // namespace backend
