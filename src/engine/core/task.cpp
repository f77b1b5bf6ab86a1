/*
 * Runs coroutines across frames and wakes them on one of two paths. Awaiting a task leaves a
 * waiter in its State, and Finish resumes that waiter when the task ends. Awaiting a Wait puts its
 * address on one of three lists, which frame hooks poll in their phases. Both paths end in
 * await_resume, which throws a cancellation or stored failure into the resumed coroutine. Live
 * promises are also linked from newestPromise, so that AbandonAll can reach coroutines that are
 * still suspended.
 */
#include "engine/core/task.h"

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"

#include <algorithm>

namespace TaskDetail {

namespace {
Promise* newestPromise = nullptr;
}

State::~State() {
    if (failure && !isFailureSeen) {
        Log::Exception(failure, ownerName.empty() ? "A task" : ownerName);
    }
}

void State::Finish() {
    isDone = true;
    // Each waiter leaves the list before it runs, because it may resume a coroutine that adds or
    // removes waiters here.
    while (!waiters.empty()) {
        const auto waiter = std::move(waiters.front().second);
        waiters.erase(waiters.begin());
        Guarded(nullptr, waiter);
    }
}

void State::AddWaiter(const void* key, std::function<void()> waiter) {
    waiters.emplace_back(key, std::move(waiter));
}

void State::RemoveWaiter(const void* key) {
    std::erase_if(waiters, [key](const auto& waiter) { return waiter.first == key; });
}

void State::RethrowFailure() {
    if (failure) {
        isFailureSeen = true;
        std::rethrow_exception(failure);
    }
}

Promise::Promise(std::shared_ptr<State> state, const Object* owner)
    : state(std::move(state)), owner(owner ? owner->weak_from_this().lock() : nullptr), next(newestPromise) {
    if (next) {
        next->previous = this;
    }
    newestPromise = this;
}

Promise::~Promise() {
    (previous ? previous->next : newestPromise) = next;
    if (next) {
        next->previous = previous;
    }
}

void Promise::AbandonAll() {
    // Destroying a frame runs ~Promise, which moves newestPromise on. Reading it afresh each round
    // also allows for promises that come or go meanwhile.
    while (newestPromise) {
        newestPromise->handle.destroy();
    }
}

void Promise::unhandled_exception() {
    state->failure = std::current_exception();
    if (owner) {
        state->ownerName = "A task of " + owner->DebugName();
    }
}

void Promise::Ending::await_suspend(std::coroutine_handle<> coroutine) noexcept {
    // The locals go before the waiters run, as they would on a plain return.
    const auto outcome = promise->state;
    // Frees the frame with the promise and this Ending in it, so only the local `outcome` may be
    // used afterwards.
    coroutine.destroy();
    outcome->Finish();
}

// An abandoned coroutine must not be resumed through a waiter left behind. After a normal wake the
// entry is already gone and nothing is removed.
Awaiter::~Awaiter() {
    if (state) {
        state->RemoveWaiter(this);
    }
}

void Awaiter::Suspend(std::coroutine_handle<> coroutine, CancellationToken stopToken) {
    stop = std::move(stopToken);
    state->AddWaiter(this, [coroutine] { coroutine.resume(); });
}

// Cancelling `stop` wakes nobody here: it is noticed once the awaited task ends, and then it wins
// over that task's own outcome.
void Awaiter::await_resume() const {
    stop.ThrowIfCancelled();
    if (state) {
        state->RethrowFailure();
    }
}

} // namespace TaskDetail

/// The waits that one phase of the frame tests, in the order in which they began.
class WaitList {
public:
    static WaitList& Of(Wait::Kind kind);

    void Add(Wait* wait) { waits.push_back(wait); }
    // Leaves a gap instead of erasing, so that the indexes of a running Poll still hold.
    void Remove(Wait* wait) { std::ranges::replace(waits, wait, nullptr); }

    void Poll() {
        // By index, and only over those present now: resuming one adds and removes others.
        const std::size_t count = waits.size();
        for (std::size_t index = 0; index < count; ++index) {
            if (Wait* wait = waits[index]; wait && wait->Advance()) {
                waits[index] = nullptr;
                // Resuming may destroy the Wait, so its slot and waiter are cleared beforehand and
                // it is not touched again.
                std::exchange(wait->waiter, nullptr).resume();
            }
        }
        std::erase(waits, nullptr);
    }

private:
    std::vector<Wait*> waits;
};

namespace {

// Plain statics: a wait takes itself off its list when its coroutine is abandoned.
WaitList frameWaits;
WaitList fixedStepWaits;
WaitList endOfFrameWaits;

const FrameHook pollFrameWaits(Phase::Tasks, [] { frameWaits.Poll(); });
const FrameHook pollFixedStepWaits(Phase::AfterPhysics, [] { fixedStepWaits.Poll(); });
const FrameHook pollEndOfFrameWaits(Phase::EndOfFrame, [] { endOfFrameWaits.Poll(); });

/// Frame times are floats, so that a sum of them can fall just short of a delay that it should meet.
constexpr double TIME_TOLERANCE = 1e-6;
constexpr double MILLISECONDS_PER_SECOND = 1000;

// Gives the wait a coroutine frame to live in. A list keeps the wait's address, so it may move
// only before it suspends.
Task AwaitAsTask(Wait wait) {
    co_await wait;
}

} // namespace

WaitList& WaitList::Of(Wait::Kind kind) {
    return kind == Wait::Kind::EndOfFrame  ? endOfFrameWaits
           : kind == Wait::Kind::FixedStep ? fixedStepWaits
                                           : frameWaits;
}

Wait::Wait(Kind kind, double amount, CancellationToken cancellation, std::function<bool()> condition)
    : kind(kind), remaining(amount), cancellation(std::move(cancellation)), condition(std::move(condition)) {}

Wait::~Wait() {
    if (waiter) {
        WaitList::Of(kind).Remove(this);
    }
}

Wait::operator Task() && {
    return AwaitAsTask(std::move(*this));
}

void Wait::Suspend(std::coroutine_handle<> coroutine, CancellationToken stopToken) {
    waiter = coroutine;
    stop = std::move(stopToken);
    startFrame = Time::FrameCount();
    WaitList::Of(kind).Add(this);
}

// Counting starts after startFrame: DelayFrames(2) begun in frame 10 is passed over in frame 10,
// falls to 1 in frame 11 and ends in frame 12. Cancellation is tested first, so it can end a wait
// within its starting frame.
bool Wait::Advance() {
    if (cancellation.IsCancelled() || stop.IsCancelled() || kind == Kind::EndOfFrame || kind == Kind::FixedStep) {
        return true;
    }
    if (Time::FrameCount() == startFrame) {
        return false;
    }
    if (kind == Kind::Condition) {
        try {
            return condition();
        } catch (...) {
            // Kept for await_resume, so that the waiting coroutine gets the exception and the poll
            // loop does not.
            failure = std::current_exception();
            return true;
        }
    }
    remaining -= kind == Kind::Frames ? 1 : kind == Kind::ScaledSeconds ? Time::Delta() : Time::UnscaledDelta();
    return remaining <= TIME_TOLERANCE;
}

void Wait::await_resume() const {
    cancellation.ThrowIfCancelled();
    stop.ThrowIfCancelled();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

Wait Delay(double milliseconds, CancellationToken cancellation) {
    return DelaySeconds(milliseconds / MILLISECONDS_PER_SECOND, std::move(cancellation));
}

Wait DelaySeconds(double seconds, CancellationToken cancellation) {
    return {Wait::Kind::ScaledSeconds, seconds, std::move(cancellation)};
}

Wait UnscaledDelay(double milliseconds, CancellationToken cancellation) {
    return {Wait::Kind::UnscaledSeconds, milliseconds / MILLISECONDS_PER_SECOND, std::move(cancellation)};
}

Wait NextFrame(CancellationToken cancellation) {
    return DelayFrames(1, std::move(cancellation));
}

Wait DelayFrames(int frames, CancellationToken cancellation) {
    return {Wait::Kind::Frames, static_cast<double>(frames), std::move(cancellation)};
}

Wait WaitUntil(std::function<bool()> condition, CancellationToken cancellation) {
    return {Wait::Kind::Condition, 0, std::move(cancellation), std::move(condition)};
}

Wait WaitWhile(std::function<bool()> condition, CancellationToken cancellation) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); }, std::move(cancellation));
}

Wait EndOfFrame(CancellationToken cancellation) {
    return {Wait::Kind::EndOfFrame, 0, std::move(cancellation)};
}

Wait NextFixedStep(CancellationToken cancellation) {
    return {Wait::Kind::FixedStep, 0, std::move(cancellation)};
}

// The lambda's captures live in `body`, and `body` lives in this frame, which stays until the
// inner task is done.
Task Spawn(std::function<Task()> body) {
    co_await body();
}

// The tasks already run side by side; awaiting them in turn only gathers outcomes. A failure of
// the second task therefore shows only after the first has ended.
Task WhenAll(std::vector<Task> tasks) {
    for (const Task& task : tasks) {
        co_await task;
    }
}

TaskOf<int> WhenAny(std::vector<Task> tasks) {
    const TaskCompletion<int> first;
    for (int index = 0; index < std::ssize(tasks); ++index) {
        // A task that is already done calls back at once, so of several finished ones the lowest
        // index wins.
        tasks[index].OnDone([first, index] { first.Complete(index); });
    }
    const int winner = co_await first.GetTask();
    co_await tasks[winner];
    co_return winner;
}

TaskOf<bool> WithTimeout(Task task, double milliseconds) {
    CancellationSource timer;
    // Index 0 is the task and 1 the timer. A task that fails in time passes its failure on instead
    // of giving an answer.
    const int winner = co_await WhenAny({task, UnscaledDelay(milliseconds, timer.Token())});
    timer.Cancel();
    co_return winner == 0;
}

TaskOf<bool> WasCancelled(Task task) {
    try {
        co_await task;
    } catch (const Cancelled&) {
        co_return true;
    }
    co_return false;
}
