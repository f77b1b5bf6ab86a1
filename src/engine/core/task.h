#pragma once

#include "engine/core/cancellation.h"
#include "engine/core/object.h"

#include <coroutine>
#include <functional>
#include <optional>

template <class T>
class TaskOf;

namespace TaskDetail {

/// The outcome of a task and who waits for it. A failure that nobody looked at is logged when this goes.
class State {
public:
    ~State();

    void Finish();
    void AddWaiter(const void* key, std::function<void()> waiter);
    void RemoveWaiter(const void* key);
    void RethrowFailure();

    bool isDone = false;
    std::exception_ptr failure;
    std::string ownerName;

private:
    bool isFailureSeen = false;
    std::vector<std::pair<const void*, std::function<void()>>> waiters;
};

template <class T>
struct StateOf : State {
    std::optional<T> result;
};
template <>
struct StateOf<void> : State {};

class Promise {
public:
    /// Destroys every coroutine that still waits, without resuming it. Called when a run ends.
    static void AbandonAll();

    struct Ending {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> coroutine) noexcept;
        void await_resume() const noexcept {}

        Promise* promise;
    };

    std::suspend_never initial_suspend() noexcept { return {}; }
    Ending final_suspend() noexcept { return {this}; }
    void unhandled_exception();

    /// Ends the coroutine at its next wait, whatever token that wait has. Only routines set it.
    CancellationToken stop;

protected:
    Promise(std::shared_ptr<State> state, const Object* owner);
    Promise(const Promise&) = delete;
    ~Promise();

    std::shared_ptr<State> state;
    std::coroutine_handle<> handle;

private:
    std::shared_ptr<const Object> owner;
    Promise* previous = nullptr;
    Promise* next = nullptr;
};

template <class T>
struct Returns : Promise {
    using Promise::Promise;
    void return_value(T value) { static_cast<StateOf<T>&>(*state).result.emplace(std::move(value)); }
};
template <>
struct Returns<void> : Promise {
    using Promise::Promise;
    void return_void() {}
};

class Awaiter {
public:
    explicit Awaiter(std::shared_ptr<State> state) : state(std::move(state)) {}
    Awaiter(const Awaiter&) = delete;
    ~Awaiter();

    bool await_ready() const { return !state || state->isDone; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> coroutine) {
        Suspend(coroutine, coroutine.promise().stop);
    }
    void await_resume() const;

protected:
    std::shared_ptr<State> state;

private:
    void Suspend(std::coroutine_handle<> coroutine, CancellationToken stopToken);

    CancellationToken stop;
};

template <class T>
struct AwaiterOf : Awaiter {
    using Awaiter::Awaiter;
    T await_resume() const {
        Awaiter::await_resume();
        if constexpr (!std::is_void_v<T>) {
            return state ? *static_cast<StateOf<T>&>(*state).result : T();
        }
    }
};

} // namespace TaskDetail

/// Work that spans frames. It starts at once and runs to its first real wait; dropping the task leaves it running. It
/// is not cancelled by its owner's death, only by a token, and a member coroutine keeps its object's memory alive.
/// Coroutines take their parameters by value, and a capturing lambda is a coroutine only through `Spawn`.
/// A failure goes to whoever awaits the task, or else to the log. A default task is a finished one.
template <class T>
class TaskOf {
public:
    struct promise_type : TaskDetail::Returns<T> {
        promise_type() : TaskDetail::Returns<T>(std::make_shared<TaskDetail::StateOf<T>>(), nullptr) {}
        template <class... Args>
        promise_type(const Object& self, const Args&...)
            : TaskDetail::Returns<T>(std::make_shared<TaskDetail::StateOf<T>>(), &self) {}

        TaskOf get_return_object() {
            this->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return TaskOf(this->state);
        }
    };

    TaskOf() = default;
    explicit TaskOf(std::shared_ptr<TaskDetail::State> state) : state(std::move(state)) {}
    /// Any task can be awaited without its result.
    template <class U>
        requires(std::is_void_v<T> && !std::is_void_v<U>)
    TaskOf(const TaskOf<U>& other) : state(other.state) {}

    bool IsDone() const { return !state || state->isDone; }
    /// The result of a finished task; rethrows its failure.
    T Result() const { return operator co_await().await_resume(); }
    /// Calls back when the task ends in any way; at once if it has.
    void OnDone(std::function<void()> callback) const {
        IsDone() ? callback() : state->AddWaiter(nullptr, std::move(callback));
    }

    TaskDetail::AwaiterOf<T> operator co_await() const { return TaskDetail::AwaiterOf<T>(state); }

private:
    template <class>
    friend class TaskOf;

    std::shared_ptr<TaskDetail::State> state;
};

using Task = TaskOf<void>;

/// A task that is finished by hand, for turning a callback into something to await. Copies share one task; only the
/// first completion counts, and it resumes the waiters inside the call.
template <class T = void>
class TaskCompletion {
public:
    TaskOf<T> GetTask() const { return TaskOf<T>(state); }
    bool IsDone() const { return state->isDone; }

    template <class... Value>
    void Complete(Value&&... value) const {
        if (const auto held = state; !held->isDone) {
            if constexpr (!std::is_void_v<T>) {
                held->result.emplace(std::forward<Value>(value)...);
            }
            held->Finish();
        }
    }
    void Fail(std::exception_ptr failure) const {
        if (const auto held = state; !held->isDone) {
            held->failure = std::move(failure);
            held->Finish();
        }
    }
    void Cancel() const { Fail(std::make_exception_ptr(Cancelled())); }

private:
    std::shared_ptr<TaskDetail::StateOf<T>> state = std::make_shared<TaskDetail::StateOf<T>>();
};

/// A wait on the frame loop. Awaiting one allocates nothing and always lasts at least until the next frame; it throws
/// `Cancelled` when its token is cancelled. It converts to a `Task` where one is asked for.
class [[nodiscard]] Wait {
public:
    enum class Kind { ScaledSeconds, UnscaledSeconds, Frames, Condition, EndOfFrame, FixedStep };

    Wait(Kind kind, double amount, CancellationToken cancellation, std::function<bool()> condition = {});
    Wait(Wait&&) = default;
    ~Wait();

    operator Task() &&;

    bool await_ready() const { return cancellation.IsCancelled(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> coroutine) {
        Suspend(coroutine, coroutine.promise().stop);
    }
    void await_resume() const;

private:
    friend class WaitList;

    void Suspend(std::coroutine_handle<> coroutine, CancellationToken stopToken);
    bool Advance();

    Kind kind;
    double remaining;
    CancellationToken cancellation;
    CancellationToken stop;
    std::function<bool()> condition;
    std::exception_ptr failure;
    std::coroutine_handle<> waiter;
    std::int64_t startFrame = 0;
};

/// Game time, which stands still at time scale 0.
Wait Delay(double milliseconds, CancellationToken cancellation = {});
Wait DelaySeconds(double seconds, CancellationToken cancellation = {});
Wait UnscaledDelay(double milliseconds, CancellationToken cancellation = {});
Wait NextFrame(CancellationToken cancellation = {});
Wait DelayFrames(int frames, CancellationToken cancellation = {});
/// Tests the condition once a frame, from the next frame on.
Wait WaitUntil(std::function<bool()> condition, CancellationToken cancellation = {});
Wait WaitWhile(std::function<bool()> condition, CancellationToken cancellation = {});
/// These two may end within the current frame.
Wait EndOfFrame(CancellationToken cancellation = {});
Wait NextFixedStep(CancellationToken cancellation = {});

/// Runs a capturing lambda as a coroutine, keeping its captures until it ends. Capture `Ref`s, not `this`.
Task Spawn(std::function<Task()> body);
Task WhenAll(std::vector<Task> tasks);
/// The index of the first task to end. The others go on.
TaskOf<int> WhenAny(std::vector<Task> tasks);
/// Whether the task ended within the time, in unscaled milliseconds. It goes on either way.
TaskOf<bool> WithTimeout(Task task, double milliseconds);
/// Awaits a task and answers whether it was cancelled, instead of passing the cancellation on.
TaskOf<bool> WasCancelled(Task task);
