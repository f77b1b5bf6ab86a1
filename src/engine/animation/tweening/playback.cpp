/*
 * Keeps the time of a tween and decides when to show it, call back and end. `Advance` uses up the
 * delay and hands the rest of the frame to `Seek`, which starts, prepares, shows and finishes, in
 * that order. Callbacks may kill, complete or restart the same tween, so its flags are read again
 * after them. `Kill` lets the waiting tasks go on, as does `Finish` for a tween that is kept.
 */
#include "engine/animation/tweening/playback.h"

#include "engine/core/frame_loop.h"

namespace {

/// Keeps a sum of rounded frame times from ending a frame late.
constexpr double TIME_TOLERANCE = 1e-5;

bool HasDied(const Ref<Object>& object) {
    return object.InstanceId() != 0 && !object;
}

} // namespace

bool Playback::IsOrphaned() const {
    return HasDied(target) || HasDied(owner);
}

double Playback::TotalSeconds() const {
    return loops == Tween::ENDLESS ? std::numeric_limits<double>::infinity() : seconds * loops;
}

void Playback::Advance() {
    if (IsOrphaned()) {
        Abandon();
        return;
    }
    // Comes before the pause check, so that a cancelled wait ends even a paused tween.
    EndIfWaitIsCancelled();
    const double delta = (isUnscaled ? Time::UnscaledDelta() : Time::Delta()) * timeScale;
    if (isKilled || isPaused || isComplete || delta <= 0) {
        return;
    }
    // With 0.1 seconds of delay left, a frame of 0.25 moves the tween by 0.15.
    const double delayLeft = std::max(0.0, delay - waited);
    waited += std::min(delta, delayLeft);
    if (delta + TIME_TOLERANCE >= delayLeft) {
        Seek(elapsed + std::max(0.0, delta - delayLeft));
    }
}

void Playback::Prepare() {
    if (std::exchange(isPrepared, true)) {
        return;
    }
    const float distance = ReadStart();
    if (isSpeedBased) {
        // Until now `seconds` held the speed: a distance of 10 at 5 becomes 2 seconds. A second
        // run would take that duration for a speed.
        seconds = seconds > 0 ? distance / seconds : 0;
    }
}

void Playback::Nest() {
    if (loops == Tween::ENDLESS) {
        throw std::logic_error("An endless tween cannot be a step of a sequence");
    }
    isNested = true;
    // The sequence needs the length at once, so the start values are read now, not when the step
    // begins.
    if (isSpeedBased) {
        Prepare();
    }
}

void Playback::Seek(double time) {
    if (isKilled || IsOrphaned()) {
        Abandon();
        return;
    }
    if (!std::exchange(hasStarted, true)) {
        // Comes before `Prepare`, so `onStart` can still change the target before its start values
        // are read.
        Call(onStart);
        if (isKilled || isComplete || IsOrphaned()) {
            return;
        }
    }
    Prepare();

    const bool isAtEnd = time + TIME_TOLERANCE >= TotalSeconds();
    const bool isForward = time >= elapsed;
    const int loopsBefore = finishedLoops;
    elapsed = std::clamp(time, 0.0, TotalSeconds());
    finishedLoops = isAtEnd ? loops : seconds > 0 ? static_cast<int>(elapsed / seconds) : 0;
    // One frame can pass several loops, each with its own call. Going back gives a negative number
    // and no call.
    const int newLoops = finishedLoops - loopsBefore;
    isComplete = isAtEnd;

    if (isAtEnd) {
        ShowLoop(loops - 1, 1);
    } else {
        ShowLoop(finishedLoops, seconds > 0 ? static_cast<float>(elapsed / seconds - finishedLoops) : 0);
    }
    if (isForward) {
        Call(onUpdate);
    }
    for (int loop = 0; loop < newLoops; ++loop) {
        Call(onStepComplete);
    }
    if (isAtEnd && isComplete) {
        Finish();
    }
}

void Playback::ShowLoop(int loop, float ratio) {
    // Mirrored before easing, so a backward loop retraces the forward one.
    const float time = IsBackward(loop) ? 1 - ratio : ratio;
    try {
        Show(curve.IsEmpty() ? Eased(ease, time, overshoot) : curve.Evaluate(time * curve.Duration()), loop);
    } catch (...) {
        // It would fail again in every frame.
        Log::CurrentException((owner ? owner : target).Get());
        Abandon();
    }
}

void Playback::Finish() {
    // Taken out while it runs, as it may restart the tween with another.
    Action callback = std::exchange(onComplete, nullptr);
    Call(callback);
    if (!onComplete) {
        onComplete = std::move(callback);
    }
    // A nested step stays alive, as its sequence may rewind or repeat it.
    if (isComplete && autoKill && !isNested) {
        Kill();
    } else if (isComplete) {
        ResumeWaiters();
    }
}

void Playback::Call(const Action& callback) {
    if (callback && !isKilled && !IsOrphaned()) {
        Guarded((owner ? owner : target).Get(), callback);
    }
}

void Playback::Rewind() {
    if (isPrepared) {
        ShowLoop(0, 0);
    }
}

void Playback::Restart(bool includeDelay) {
    // `isPrepared` and `hasStarted` are left as they are, so a tween that has played keeps its old
    // start values and does not call `onStart` again.
    waited = includeDelay ? 0 : delay;
    elapsed = 0;
    finishedLoops = 0;
    isComplete = false;
    isPaused = false;
    Rewind();
}

void Playback::Complete() {
    if (loops != Tween::ENDLESS && !isComplete) {
        Seek(std::numeric_limits<double>::infinity());
    }
}

void Playback::Kill() {
    if (std::exchange(isKilled, true)) {
        return;
    }
    if (onKill && !IsOrphaned()) {
        Guarded((owner ? owner : target).Get(), onKill);
    }
    Release();
    ResumeWaiters();
}

void Playback::Abandon() {
    if (!isKilled) {
        onKill = nullptr;
        Kill();
    }
}

Task Playback::Await(CancellationToken cancellation, OnCancel onCancel) {
    const TaskCompletion<> completion;
    waiters.push_back({completion, std::move(cancellation), onCancel});
    EndIfWaitIsCancelled();
    if (isKilled || isComplete) {
        ResumeWaiters();
    }
    return completion.GetTask();
}

void Playback::EndIfWaitIsCancelled() {
    const auto cancelled =
        std::ranges::find_if(waiters, [](const Waiter& waiter) { return waiter.cancellation.IsCancelled(); });
    if (cancelled == waiters.end()) {
        return;
    }
    if (cancelled->onCancel == OnCancel::Complete) {
        Complete();
    }
    // One cancelled wait ends the tween for all. Tasks whose own token is not cancelled complete
    // normally.
    Kill();
}

void Playback::ResumeWaiters() {
    // The list is emptied first, so a task that resumes here can wait again without changing the
    // list during the loop.
    for (const Waiter& waiter : std::exchange(waiters, {})) {
        if (waiter.cancellation.IsCancelled()) {
            waiter.completion.Cancel();
        } else {
            waiter.completion.Complete();
        }
    }
}
