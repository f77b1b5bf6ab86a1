/*
 * Times each frame the driver runs, in CPU time of this thread, and keeps the figures for means
 * and percentiles. It hooks itself into the driver's aroundFrame for as long as it lives, so the
 * driver must outlive it. Yardstick steps run between frames and are timed apart, so they never
 * count towards a frame.
 */
#include "driver/frame_meter.h"

#include "engine/physics/bare_pile.h"
#include "engine/render/graphics.h"

#include <ctime>

namespace {

template <class T>
double Mean(const std::vector<T>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// Sorts its own copy, so the recorded order stays. The rank is rounded down: of 10 values, 95
// percent gives 8.55 and so the ninth smallest.
template <class T>
T Percentile(std::vector<T> values, double percent) {
    std::ranges::sort(values);
    return values.at(static_cast<std::size_t>(percent / 100 * static_cast<double>(values.size() - 1)));
}

} // namespace

double ThreadSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

FrameMeter::FrameMeter(Driver& driver, Physics::BarePile* yardstick) : driver(driver), yardstick(yardstick) {
    driver.aroundFrame = [this](const std::function<void()>& runFrame) { Measure(runFrame); };
}

FrameMeter::~FrameMeter() {
    driver.aroundFrame = {};
}

void FrameMeter::Measure(const std::function<void()>& runFrame) {
    const std::int64_t allocationsBefore = allocationCount;
    const double start = ThreadSeconds();
    runFrame();
    // Preparing the draw calls is inside the timed span, as part of the frame's cost.
    mostDrawCalls = std::max(mostDrawCalls, Graphics::PrepareFrame().drawCalls);
    const double used = ThreadSeconds() - start;
    // The difference is taken before the vectors grow, so the meter's own storage is not counted.
    allocations.push_back(allocationCount - allocationsBefore);
    seconds.push_back(used);
    // True after frames 1, 11, 21 and so on.
    if (yardstick && seconds.size() % YARDSTICK_STEPS == 1) {
        StepYardstick();
    }
}

void FrameMeter::StepYardstick() {
    const double start = ThreadSeconds();
    for (int step = 0; step < YARDSTICK_STEPS; ++step) {
        yardstick->Step();
    }
    yardstickSeconds += ThreadSeconds() - start;
    yardstickSteps += YARDSTICK_STEPS;
}

double FrameMeter::MeanSeconds() const {
    return Mean(seconds);
}

double FrameMeter::PercentileSeconds(double percent) const {
    return Percentile(seconds, percent);
}

double FrameMeter::YardstickSeconds() const {
    if (yardstickSteps == 0) {
        throw DriverError("No yardstick was stepped beside the frames");
    }
    return yardstickSeconds / yardstickSteps;
}

double FrameMeter::MeanRatio() const {
    return MeanSeconds() / YardstickSeconds();
}

double FrameMeter::PercentileRatio(double percent) const {
    return PercentileSeconds(percent) / YardstickSeconds();
}

std::int64_t FrameMeter::MedianAllocations() const {
    return Percentile(allocations, 50);
}

double FrameMeter::MeanAllocations() const {
    return Mean(allocations);
}
