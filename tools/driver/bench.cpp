#include "driver/bench.h"

#include "driver/frame_meter.h"
#include "driver/stage.h"
#include "engine/physics/body.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "game/level/pieces/unit.h"
#include "game/startup/loading/loading_manager.h"

#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

namespace {

constexpr int PILE_SIZE = 150;
constexpr int DEFAULT_LEVEL = 15;
constexpr float SETTLE_SECONDS = 10;
constexpr float MEASURED_SECONDS = 30;
/// Shorter than the idle time after which a hint begins to glow.
constexpr float IDLE_SECONDS = 2;
constexpr int PICTURE_HEIGHT = 960;

void Print(std::string_view name, double value) {
    fmt::print("{}: {:.3g}\n", name, value);
    std::fflush(stdout);
}

/// The CPU seconds of all threads of a fresh process that does this.
double SecondsInChild(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || status != 0) {
        throw DriverError("A measured start failed");
    }
    const auto seconds = [](timeval time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void OpenBareWindow() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    if (!SDL_GL_CreateContext(SDL_CreateWindow("", 0, 0, PICTURE_HEIGHT * 9 / 16, PICTURE_HEIGHT, SDL_WINDOW_OPENGL))) {
        _exit(1);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
}

void BenchBoot() {
    const double bare = SecondsInChild(OpenBareWindow);
    const auto drawAfter = [](const std::string& scene) {
        return SecondsInChild([&] {
            Driver driver;
            driver.Launch({});
            driver.WaitForScene(scene);
            Graphics::Capture(PICTURE_HEIGHT);
        });
    };
    Print("boot_ratio", drawAfter(GameRun::FIRST_SCENE) / bare);
    Print("loading_screen_ratio", drawAfter(LoadingManager::LOADING_SCENE) / bare);
}

double ResidentMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != field) {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

double IdleAllocations(Driver& driver) {
    const FrameMeter idle(driver);
    driver.WaitSeconds(IDLE_SECONDS);
    return static_cast<double>(idle.MedianAllocations());
}

/// The mean frame while no body may sleep.
double AwakeFrameSeconds(Driver& driver) {
    for (const Ref<Body>& body : Scene::FindAll<Body>()) {
        body->SetCanSleep(false);
    }
    driver.WaitSeconds(SETTLE_SECONDS);
    const FrameMeter awake(driver);
    driver.WaitSeconds(MEASURED_SECONDS);
    return awake.MeanSeconds();
}

/// Replaces the level's pieces by so many bubbles, made smaller until they take the same room.
void FillField(int count) {
    const float size = 0.8f * std::sqrt(static_cast<float>(PILE_SIZE) / static_cast<float>(count));
    const int columns = static_cast<int>(8 / size);
    const Vec2 gravity = Physics::Gravity();
    const Vec2 corner = Camera::View().Center() + Vec2(-3.7f, -5);
    Stage::Clear();
    for (int index = 0; index < count; ++index) {
        const int row = index / columns;
        const Vec2 place(static_cast<float>(index % columns) + 0.1f * static_cast<float>(row % 2), row);
        Stage::Place(index % 3 == 0 ? "bubble_red" : "bubble_blue", corner + place * size)->node->SetLocalScale(size);
    }
    Physics::SetGravity(gravity);
}

void BenchLevel(const Driver::Options& options, double bareStep) {
    Driver driver;
    driver.Launch(options);
    driver.DismissPopUps();
    driver.WaitSeconds(SETTLE_SECONDS);
    Print("idle_allocations_menu", IdleAllocations(driver));

    driver.EnterLevel();
    driver.WaitSeconds(SETTLE_SECONDS);
    driver.PlayTurn();
    Print("idle_allocations", IdleAllocations(driver));
    Print("pieces", static_cast<double>(Scene::FindAll<Unit>().size()));
    {
        const FrameMeter play(driver);
        for (int turn = 0; turn < 12; ++turn) {
            driver.PlayTurn();
        }
        Print("frame_ratio", play.MeanSeconds() / bareStep);
        driver.WinLevel(false);
        driver.WaitFor("SuccessPanel");
        Print("worst_frame_ratio", play.PercentileSeconds(99.9) / bareStep);
        Print("draw_calls", play.MostDrawCalls());
    }

    driver.Launch(options);
    driver.EnterLevel();
    FillField(PILE_SIZE);
    const double frame = AwakeFrameSeconds(driver);
    Print("awake_frame_ratio", frame / bareStep);
    FillField(4 * PILE_SIZE);
    Print("growth", AwakeFrameSeconds(driver) / frame);
}

void BenchMemory(Driver::Options options) {
    constexpr int FIRST_COUNTED = 10;
    constexpr int LAST_COUNTED = 60;
    options.level = DEFAULT_LEVEL;
    Driver driver;
    driver.Launch(options);
    double before = 0;
    for (int played = 1; played <= LAST_COUNTED; ++played) {
        driver.DismissPopUps();
        Graphics::Capture(PICTURE_HEIGHT);
        driver.EnterLevel();
        driver.PlayTurn();
        Graphics::Capture(PICTURE_HEIGHT);
        driver.WinLevel();
        driver.Tap("SuccessPanel/Continue");
        before = played == FIRST_COUNTED ? ResidentMegabytes("VmRSS:") : before;
    }
    Print("growth_mb", ResidentMegabytes("VmRSS:") - before);
    Print("peak_mb", ResidentMegabytes("VmHWM:"));
}

void BenchPile(const Driver::Options& options, double bareStep) {
    Driver driver;
    driver.Launch(options);
    driver.WaitSeconds(SETTLE_SECONDS);
    Print("idle_allocations", IdleAllocations(driver));
    Print("frame_ratio", AwakeFrameSeconds(driver) / bareStep);
    Print("draw_calls", Graphics::PrepareFrame().drawCalls);
}

} // namespace

void Bench(const Driver::Options& options) {
    const double bareStep = Physics::MeasureBareStep(PILE_SIZE);
    Print("bare_step_ms", bareStep * 1000);
    if (options.scene != GameRun::FIRST_SCENE) {
        BenchPile(options, bareStep);
        return;
    }
    // First, while this process has no threads to lose in a fork.
    BenchBoot();
    Driver::Options atLevel = options;
    atLevel.level = options.level.value_or(DEFAULT_LEVEL);
    BenchLevel(atLevel, bareStep);
    BenchMemory(options);
}
