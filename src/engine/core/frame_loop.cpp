/*
 * Runs one frame at a time by calling registered hooks phase by phase, and keeps the times that
 * those hooks read. Step advances the times, then runs the phases from Platform to Start, as many
 * fixed steps as the saved-up time allows, and the phases from Interpolation to Commit. Pausing
 * and quitting run Commit outside a frame, and EndRun runs the closing phases before per-run state
 * is reset.
 */
#include "engine/core/frame_loop.h"

#include "engine/core/per_run.h"
#include "engine/core/task.h"

#include <algorithm>

namespace {

/// After a stall the game slows down rather than catching up in a burst of physics steps.
constexpr float MAX_FRAME_SECONDS = 0.1f;
// A step length of zero would keep RunFixedSteps looping for ever.
constexpr float MIN_FIXED_SECONDS = 0.001f;
constexpr double FIXED_STEP_TOLERANCE = 1e-6;

struct LoopState {
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    float fixedDelta = 1.0f / 60;
    double elapsed = 0;
    double unscaledElapsed = 0;
    double unsteppedSeconds = 0;
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool isInFixedStep = false;
    bool isPaused = false;
    bool isQuitRequested = false;
    bool isRestartRequested = false;
    /// How many frames, pauses and quits are running, one inside another.
    int runningSteps = 0;
};

PerRun<LoopState> loop;

/// Counts a frame, a pause or a quit as running while it lives.
class RunningStep {
public:
    RunningStep() { ++loop->runningSteps; }
    // A copy would count down without having counted up.
    RunningStep(const RunningStep&) = delete;
    RunningStep& operator=(const RunningStep&) = delete;
    ~RunningStep() { --loop->runningSteps; }
};

std::vector<void (*)()>& HooksOf(Phase phase) {
    // A local static exists from its first use, so hooks can register during static initialization
    // in any order. Shutdown has to stay the last phase, as it sets the size.
    static std::array<std::vector<void (*)()>, static_cast<int>(Phase::Shutdown) + 1> hooks;
    return hooks[static_cast<int>(phase)];
}

void RunPhases(Phase first, Phase last) {
    for (int phase = static_cast<int>(first); phase <= static_cast<int>(last); ++phase) {
        // A step must not register a hook for the phase that is running, since that may move the
        // vector being walked.
        for (const auto step : HooksOf(static_cast<Phase>(phase))) {
            Guarded(nullptr, step);
        }
    }
}

void RunFixedSteps() {
    loop->unsteppedSeconds += loop->delta;
    loop->isInFixedStep = true;
    // With the defaults a stalled frame adds 0.1 s, worth six steps of 1/60 s. Rounding leaves the
    // sixth a few billionths short, and the tolerance lets it run; the remainder can then be
    // slightly below zero.
    while (loop->unsteppedSeconds + FIXED_STEP_TOLERANCE >= loop->fixedDelta) {
        loop->unsteppedSeconds -= loop->fixedDelta;
        RunPhases(Phase::FixedUpdate, Phase::AfterPhysics);
    }
    loop->isInFixedStep = false;
}

} // namespace

FrameHook::FrameHook(Phase phase, void (*step)()) {
    HooksOf(phase).push_back(step);
}

void FrameLoop::Step(float realSeconds) {
    const RunningStep running;
    ++loop->frameCount;
    loop->unscaledDelta = realSeconds;
    loop->unscaledElapsed += realSeconds;
    // The cut comes before the scale: at scale 2 a frame can still bring 0.2 s.
    loop->delta = std::min(realSeconds, MAX_FRAME_SECONDS) * loop->scale;
    loop->elapsed += loop->delta;

    RunPhases(Phase::Platform, Phase::Start);
    RunFixedSteps();
    RunPhases(Phase::Interpolation, Phase::Commit);
}

void FrameLoop::SetPaused(bool paused) {
    const RunningStep running;
    // Asking for the present state again does nothing. The flag has already changed when OnPause
    // runs.
    if (std::exchange(loop->isPaused, paused) != paused) {
        OnPause(paused);
        RunPhases(Phase::Commit, Phase::Commit);
    }
}

bool FrameLoop::IsPaused() {
    return loop->isPaused;
}

bool FrameLoop::IsBetweenFrames() {
    return loop->runningSteps == 0;
}

void FrameLoop::RequestQuit() {
    loop->isQuitRequested = true;
}

bool FrameLoop::IsQuitRequested() {
    return loop->isQuitRequested;
}

void FrameLoop::RequestRestart() {
    // Sets both flags, so that a loop which asks only IsQuitRequested ends too.
    loop->isQuitRequested = true;
    loop->isRestartRequested = true;
}

bool FrameLoop::IsRestartRequested() {
    return loop->isRestartRequested;
}

void FrameLoop::Quit() {
    const RunningStep running;
    SetPaused(true);
    OnQuit();
    RunPhases(Phase::Commit, Phase::Commit);
}

void FrameLoop::EndRun() {
    // The closing hooks may still use tasks and per-run state, so both are cleared only
    // afterwards.
    RunPhases(Phase::UnloadAll, Phase::Shutdown);
    TaskDetail::Promise::AbandonAll();
    PerRunBase::ResetAll();
}

float Time::Delta() {
    return loop->isInFixedStep ? loop->fixedDelta : loop->delta;
}

float Time::UnscaledDelta() {
    return loop->unscaledDelta;
}

double Time::Elapsed() {
    return loop->elapsed;
}

double Time::UnscaledElapsed() {
    return loop->unscaledElapsed;
}

std::int64_t Time::FrameCount() {
    return loop->frameCount;
}

float Time::Scale() {
    return loop->scale;
}

void Time::SetScale(float scale) {
    // Zero stops scaled time and with it the fixed steps, while unscaled time goes on.
    loop->scale = std::max(0.0f, scale);
}

float Time::FixedDelta() {
    return loop->fixedDelta;
}

void Time::SetFixedDelta(float seconds) {
    loop->fixedDelta = std::max(MIN_FIXED_SECONDS, seconds);
}

float Time::FixedStepFraction() {
    // With 0.005 s left over, a step of 1/60 s gives 0.3. The clamp catches a remainder that the
    // tolerance has pushed below zero.
    return std::clamp(static_cast<float>(loop->unsteppedSeconds / loop->fixedDelta), 0.0f, 1.0f);
}

int Time::TargetFrameRate() {
    return loop->targetFrameRate;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
    loop->targetFrameRate = framesPerSecond;
}
