#pragma once

#include "driver/driver.h"

namespace Physics {
class BarePile;
}

/// How often this thread has allocated. Only the driver's own program counts; elsewhere it stays 0.
inline thread_local std::int64_t allocationCount = 0;

/// CPU seconds that this thread has used.
double ThreadSeconds();

/// What frames cost, with all the work of drawing but the calls to the graphics driver.
///
/// With a yardstick, the frames are also told as multiples of one of its steps. The machine's speed drifts by a third
/// from moment to moment here (the processor that the thread lands on, what shares its core and its cache), so the
/// yardstick is stepped between the measured frames, a few steps at a time, and timed by the same clock: both then
/// see the same machine.
class FrameMeter {
public:
    /// Measures every frame that the driver runs while this lives.
    explicit FrameMeter(Driver& driver, Physics::BarePile* yardstick = nullptr);
    FrameMeter(const FrameMeter&) = delete;
    ~FrameMeter();

    double MeanSeconds() const;
    double PercentileSeconds(double percent) const;
    /// The mean step of the yardstick.
    double YardstickSeconds() const;
    /// The mean frame, and a percentile of the frames, over the mean step of the yardstick.
    double MeanRatio() const;
    double PercentileRatio(double percent) const;
    int MostDrawCalls() const { return mostDrawCalls; }
    /// What most frames allocate: a clock's tick once a second does not show in it.
    std::int64_t MedianAllocations() const;
    double MeanAllocations() const;

private:
    /// The yardstick is stepped after the first frame and then after every so many, as many times in a row, so that
    /// it takes as many steps as there are frames, and most of them find it as warm as a step in a row does.
    static constexpr int YARDSTICK_STEPS = 10;

    void Measure(const std::function<void()>& runFrame);
    void StepYardstick();

    Driver& driver;
    Physics::BarePile* yardstick;
    std::vector<double> seconds;
    std::vector<std::int64_t> allocations;
    double yardstickSeconds = 0;
    int yardstickSteps = 0;
    int mostDrawCalls = 0;
};
