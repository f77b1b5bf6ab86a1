#pragma once

#include "engine/core/signal.h"

#include <cstdint>

/// The steps of a frame, in order. `FixedUpdate` to `AfterPhysics` run once for each fixed step that is due.
enum class Phase {
    Platform, ///< the clock, HTTP answers, outside services
    Input,
    SceneLoad,
    UiEvents,
    Start,
    FixedUpdate,
    Physics,
    AfterPhysics,
    Interpolation,
    Tasks,
    Update,
    Tweens,
    Animation,
    LateUpdate,
    Layout,
    Effects,
    EndOfFrame,
    Destroy,
    Visibility,
    Commit, ///< preferences are written

    /// Not part of a frame: the steps that end a run.
    UnloadAll,
    Shutdown,
};

/// Gives a module a step in every frame: `const FrameHook hook(Phase::Tweens, AdvanceTweens);` at file scope.
/// Hooks of one phase must not depend on each other's order.
struct FrameHook {
    FrameHook(Phase phase, void (*step)());
};

/// Runs frames. The window calls it with real time, the driver and the tests with virtual time, and whoever needs a
/// picture draws between two frames.
namespace FrameLoop {

void Step(float realSeconds);

/// Tells the game that it is paused or resumed; no frames run between the two.
void SetPaused(bool paused);
bool IsPaused();
/// Whether no frame, pause or quit is running, as while a driver or a test acts between frames. What is stored then
/// is committed at the end of the next frame, after that frame has sent what waited to go out.
bool IsBetweenFrames();

/// Asks whoever runs the frames to stop and call `Quit`.
void RequestQuit();
bool IsQuitRequested();
/// The same, and then to start the game again: the desktop program starts itself anew, the driver begins a new run.
void RequestRestart();
bool IsRestartRequested();
/// Runs pause, then quit, and commits what they saved.
void Quit();

/// Destroys all nodes, abandons all tasks and drops all per-run state. The next use starts a new run.
void EndRun();

inline Signal<bool> OnPause;
inline Signal<> OnQuit;

} // namespace FrameLoop

/// The frame loop's time, in seconds. The calendar's is `Clock`.
namespace Time {

/// Scaled; during a fixed step, the length of that step.
float Delta();
float UnscaledDelta();
double Elapsed();
double UnscaledElapsed();
std::int64_t FrameCount();

/// 0 stops physics, scaled tweens and scaled delays.
float Scale();
void SetScale(float scale);

float FixedDelta();
void SetFixedDelta(float seconds);
/// How far the frame is past the last fixed step, from 0 to 1.
float FixedStepFraction();

int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

} // namespace Time
