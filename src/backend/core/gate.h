#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

namespace backend {

/// Lets one thread in at a time, in the order they came. A plain mutex lets a thread that has just left come back in
/// before one that has waited, so that under a flood of costly requests an ordinary one could wait for many of them.
class Gate {
public:
    void Enter();
    void Leave();

    /// Enters for its life.
    class Inside {
    public:
        explicit Inside(Gate& gate) : gate(gate) { gate.Enter(); }
        Inside(const Inside&) = delete;
        Inside& operator=(const Inside&) = delete;
        ~Inside() { gate.Leave(); }

    private:
        Gate& gate;
    };

private:
    std::mutex mutex;
    std::condition_variable opened;
    bool isTaken = false;
    std::uint64_t nextTicket = 0;
    /// The ticket whose holder may go in next.
    std::optional<std::uint64_t> admitted;
    std::deque<std::uint64_t> waiting;
};

} // namespace backend
