#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

namespace backend {

/// Lets one thread in at a time, in the order they came while they keep up. Once the first in line has waited longer
/// than an honest request takes, the last to come goes first: under a burst of costly requests an ordinary one then
/// waits for the one inside, not for the whole burst. Nobody is passed over for long: once the first in line has
/// waited a while longer, the order is that of coming again, so that a flood that goes on delays but never starves.
class Gate {
public:
    using Clock = std::chrono::steady_clock;

    /// A first in line that has waited this long means that requests come faster than they are answered.
    static constexpr std::chrono::milliseconds FLOODED_AFTER{10};
    /// One that has waited this long is not passed over any more.
    static constexpr std::chrono::milliseconds STARVED_AFTER{1000};

    /// Whether the last to come goes next, rather than the first in line, who came then.
    static bool TakesTheLast(Clock::time_point firstCame, Clock::time_point now) {
        const auto waited = now - firstCame;
        return waited > FLOODED_AFTER && waited < STARVED_AFTER;
    }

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
    struct Waiting {
        std::uint64_t ticket = 0;
        Clock::time_point since;
    };

    std::mutex mutex;
    std::condition_variable opened;
    bool isTaken = false;
    std::uint64_t nextTicket = 0;
    /// The ticket whose holder may go in next.
    std::optional<std::uint64_t> admitted;
    std::deque<Waiting> waiting;
};

} // namespace backend
