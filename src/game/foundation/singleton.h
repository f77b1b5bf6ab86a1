#pragma once

#include "engine/scene/component.h"

/// What a restart needs of every manager.
class SingletonBase : public Component {
public:
    void Describe(Fields& fields) override;
    virtual void ClearInstance() = 0;

protected:
    /// Whether this manager may become the instance. A persistent one that may not destroys its node.
    bool ClaimInstance(bool isTaken);

    /// A persistent manager survives scene loads and rejects later copies of itself.
    bool isPersistant = false;
};

/// The base of every manager that lives in a scene. An override of `Awake` calls `Singleton::Awake()` first, and does
/// once-only work only when `IsInstance()`.
template <class T>
class Singleton : public SingletonBase {
public:
    /// False while no loaded scene holds the manager.
    static const Ref<T>& Instance() { return instance; }

    void ClearInstance() override { instance = nullptr; }

protected:
    void Awake() override {
        if (ClaimInstance(bool(instance))) {
            instance = static_cast<T*>(this);
        }
    }

    bool IsInstance() const { return instance == this; }

private:
    static inline Ref<T> instance;
};
