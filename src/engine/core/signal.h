#pragma once

#include "engine/core/log.h"
#include "engine/core/ref.h"

#include <array>
#include <cstring>
#include <vector>

/// Names one subscription, for taking back a lambda.
enum class Subscription : std::uint64_t { None };

/// The part of `Signal` that does not depend on the arguments.
class SignalBase {
public:
    void Unsubscribe(Subscription subscription);
    /// Removes every handler of this owner.
    void Unsubscribe(const Object* owner);
    void Clear() { slots.reset(); }
    bool HasListeners() const;

protected:
    /// The bytes of a function or method pointer; all zero for a lambda.
    using Key = std::array<std::uintptr_t, 2>;

    struct Slot {
        Ref<Object> owner;
        Key key;
        Subscription id;
        std::shared_ptr<void> handler;
    };

    template <class Pointer>
    static Key KeyOf(Pointer pointer) {
        Key key{};
        std::memcpy(key.data(), &pointer, sizeof pointer);
        return key;
    }

    /// The owner of handlers that have none: it lives until the run ends.
    static Object* RunOwner();

    Subscription Add(Object* owner, Key key, std::shared_ptr<void> handler);
    void RemoveLast(const Object* owner, Key key);
    void Dispatch(void (*invoke)(void* handler, void* call), void* call) const;

private:
    void RemoveIf(const std::function<bool(const Slot&)>& isRemoved);

    /// Replaced, never changed, so that a raise can walk it while handlers come and go.
    std::shared_ptr<const std::vector<Slot>> slots;
};

/// An event. Handlers are called in the order of subscription, over a snapshot; one whose owner is dead is skipped, so
/// nobody has to unsubscribe just to be safe. A method may return a task, which is then left running.
template <class... Args>
class Signal : public SignalBase {
public:
    using Handler = std::function<void(Args...)>;
    using SignalBase::Unsubscribe;

    Subscription Subscribe(Object* owner, Handler handler) { return Add(owner, {}, Box(std::move(handler))); }

    /// For static classes and free functions. The handler lasts until the run ends.
    Subscription Subscribe(Handler handler) { return Subscribe(RunOwner(), std::move(handler)); }

    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    Subscription Subscribe(Owner* owner, Method method) {
        return Add(owner, KeyOf(method), Box([owner, method](Args... args) { (owner->*method)(args...); }));
    }

    /// Takes back the latest subscription of this method, if there is one.
    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(const Object* owner, Method method) {
        RemoveLast(owner, KeyOf(method));
    }

    /// Raises the signal.
    void operator()(Args... args) const {
        auto call = [&](void* handler) { (*static_cast<Handler*>(handler))(args...); };
        Dispatch([](void* handler, void* context) { (*static_cast<decltype(call)*>(context))(handler); }, &call);
    }

private:
    static std::shared_ptr<void> Box(Handler handler) { return std::make_shared<Handler>(std::move(handler)); }
};

/// A callback without arguments; it may be empty.
using Action = std::function<void()>;
