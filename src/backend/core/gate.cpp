/*
 * Passes a single place from thread to thread by numbered tickets, queued in order of arrival.
 */
#include "backend/core/gate.h"

namespace backend {

void Gate::Enter() {
    std::unique_lock lock(mutex);
    if (!isTaken && waiting.empty()) {
        isTaken = true;
        return;
    }
    const std::uint64_t ticket = nextTicket++;
    waiting.push_back(ticket);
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
        // `isTaken` stays true while the place changes hands, so a newcomer queues instead of
        // slipping in first.
        admitted = waiting.front();
        waiting.pop_front();
    }
    // Wakes every waiter, since notify_one might pick a thread whose ticket was not admitted.
    opened.notify_all();
}

} // namespace backend
