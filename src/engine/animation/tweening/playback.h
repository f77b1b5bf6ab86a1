#pragma once

#include "engine/animation/tween.h"

/// What a `Tween` is a handle to: a position in time, with its loops and callbacks. By itself it is a mere wait; the
/// subclasses show something at each position.
class Playback {
public:
    explicit Playback(float seconds) : seconds(std::max(0.0f, seconds)) {}
    virtual ~Playback() = default;

    /// Plays one frame.
    void Advance();
    /// Shows the given time since the delay and calls what is due. A negative time is "not reached".
    void Seek(double time);
    void Restart(bool includeDelay);
    void Complete();
    void Kill();
    /// Kills without a callback.
    void Abandon();
    Task Await(CancellationToken cancellation, OnCancel onCancel);

    /// Reads the start values, once.
    void Prepare();
    /// Makes this a step of a sequence.
    void Nest();
    /// Infinite for an endless one.
    double TotalSeconds() const;
    double Elapsed() const { return elapsed; }
    bool HasStarted() const { return hasStarted; }
    bool IsComplete() const { return isComplete; }
    bool IsKilled() const { return isKilled; }
    bool IsNested() const { return isNested; }
    /// Whether something that it works on has died.
    virtual bool IsOrphaned() const;

    Ref<Object> target;
    Ref<Object> owner;
    std::string id;
    Ease ease = Ease::OutQuad;
    float overshoot = DEFAULT_OVERSHOOT;
    Curve curve;
    float delay = 0;
    float timeScale = 1;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool isSpeedBased = false;
    bool isUnscaled = false;
    bool isPaused = false;
    bool autoKill = true;
    Action onStart;
    Action onUpdate;
    Action onStepComplete;
    Action onComplete;
    Action onKill;

protected:
    /// Returns how far the way is, for a speed-based tween.
    virtual float ReadStart() { return 0; }
    /// `progress` is eased, and runs from 1 to 0 in a backward loop.
    virtual void Show(float progress, int loop) {}
    virtual void Rewind();
    /// Runs on every kill, before the waiting tasks go on.
    virtual void Release() {}

    bool IsBackward(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }

    /// Of one loop.
    double seconds;

private:
    struct Waiter {
        TaskCompletion<> completion;
        CancellationToken cancellation;
        OnCancel onCancel;
    };

    void ShowLoop(int loop, float ratio);
    void Finish();
    void Call(const Action& callback);
    void EndIfWaitIsCancelled();
    void ResumeWaiters();

    std::vector<Waiter> waiters;
    double waited = 0;
    double elapsed = 0;
    int finishedLoops = 0;
    bool isPrepared = false;
    bool hasStarted = false;
    bool isComplete = false;
    bool isKilled = false;
    bool isNested = false;
};
