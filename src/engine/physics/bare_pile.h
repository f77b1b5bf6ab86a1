#pragma once

#include <memory>

class b2World;

namespace Physics {

/// What a solver holds: its dynamic bodies, how many of them are awake, and how many of its contacts touch.
struct SolverCensus {
    int bodies = 0;
    int awake = 0;
    int contacts = 0;
};

SolverCensus CensusOf(const b2World& solver);

/// The yardstick of the benchmark: a pile of circles in a bin, kept awake and stepped by the bare solver with the
/// game's settings and nothing of the engine around it. What one of its steps costs is measured by whoever steps it,
/// with the clock and at the moments that the thing it is compared with is measured.
class BarePile {
public:
    /// Builds the pile and lets it settle, so that every step after that costs about the same.
    explicit BarePile(int circleCount);
    BarePile(const BarePile&) = delete;
    BarePile& operator=(const BarePile&) = delete;
    ~BarePile();

    void Step();
    SolverCensus Census() const { return CensusOf(*solver); }

private:
    std::unique_ptr<b2World> solver;
};

} // namespace Physics
