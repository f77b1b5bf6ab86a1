#include "driver/bench.h"

#include "driver/frame_meter.h"
#include "engine/physics/body.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

namespace {

constexpr int PILE_SIZE = 150;
constexpr int MEASURED_FRAMES = 3000;
constexpr float SETTLE_SECONDS = 10;

} // namespace

void BenchPile(const Driver::Options& options) {
    Driver driver;
    driver.Launch(options);
    {
        const FrameMeter warmUp(driver);
        driver.WaitSeconds(SETTLE_SECONDS);
    }
    {
        const FrameMeter idle(driver);
        driver.WaitSeconds(SETTLE_SECONDS);
        fmt::print("idle_allocations: {:.2f}\n", idle.MeanAllocations());
    }

    for (const Ref<Body>& body : Scene::FindAll<Body>()) {
        body->SetCanSleep(false);
    }
    const FrameMeter awake(driver);
    for (int frame = 0; frame < MEASURED_FRAMES; ++frame) {
        driver.Step();
    }
    const double bareStep = Physics::MeasureBareStep(PILE_SIZE);
    fmt::print("bare_step_ms: {:.3f}\n", bareStep * 1000);
    fmt::print("frame_ratio: {:.2f}\n", awake.MeanSeconds() / bareStep);
    fmt::print("worst_frame_ratio: {:.2f}\n", awake.PercentileSeconds(99.9) / bareStep);
    fmt::print("draw_calls: {}\n", awake.MostDrawCalls());
}
