#pragma once

#include <functional>
#include <optional>

/// The part of `PerRun` that does not depend on the type.
class PerRunBase {
public:
    /// Destroys every value in use, the youngest first. Called when a run of the game ends.
    static void ResetAll();

protected:
    PerRunBase() = default;
    PerRunBase(const PerRunBase&) = delete;
    ~PerRunBase() = default;

    void Enlist();
    virtual void Reset() = 0;

private:
    PerRunBase* older = nullptr;
};

/// Static state that lasts for one run of the game. It is made on first use and dropped when the run ends, so that the
/// driver and the tests can restart the game inside one process. Apart from `Ref`s and `Signal`s, which empty
/// themselves, every mutable static is one of these.
template <class T>
class PerRun final : PerRunBase {
public:
    PerRun() : make([](std::optional<T>& slot) { slot.emplace(); }) {}
    explicit PerRun(T initial) : make([initial](std::optional<T>& slot) { slot.emplace(initial); }) {}

    T& operator*() {
        if (!value) {
            make(value);
            Enlist();
        }
        return *value;
    }
    T* operator->() { return &**this; }
    operator T&() { return **this; }

    PerRun& operator=(T replacement) {
        **this = std::move(replacement);
        return *this;
    }

    /// Whether this run has used the value yet.
    bool Exists() const { return value.has_value(); }

private:
    void Reset() override { value.reset(); }

    std::function<void(std::optional<T>&)> make;
    std::optional<T> value;
};
