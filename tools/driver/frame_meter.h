#pragma once

#include "driver/driver.h"

/// How often this thread has allocated. Only the driver's own program counts; elsewhere it stays 0.
inline thread_local std::int64_t allocationCount = 0;

/// CPU seconds that this thread has used.
double ThreadSeconds();

/// What frames cost, with all the work of drawing but the calls to the graphics driver.
class FrameMeter {
public:
    /// Measures every frame that the driver runs while this lives.
    explicit FrameMeter(Driver& driver);
    FrameMeter(const FrameMeter&) = delete;
    ~FrameMeter();

    double MeanSeconds() const;
    double PercentileSeconds(double percent) const;
    int MostDrawCalls() const { return mostDrawCalls; }
    /// What most frames allocate: a clock's tick once a second does not show in it.
    std::int64_t MedianAllocations() const;
    double MeanAllocations() const;

private:
    void Measure(const std::function<void()>& runFrame);

    Driver& driver;
    std::vector<double> seconds;
    std::vector<std::int64_t> allocations;
    int mostDrawCalls = 0;
};
