#pragma once

#include "engine/core/object.h"

#include <compare>
#include <concepts>
#include <functional>
#include <stdexcept>
#include <utility>

/// Thrown by `->` and `*` on a `Ref` that is empty or whose object is destroyed.
struct DeadReference : std::logic_error {
    using std::logic_error::logic_error;
};

/// The part of `Ref` that does not depend on the type.
class RefBase {
public:
    explicit operator bool() const { return anchor && anchor->object; }

    /// The id of the object, also after its death; 0 when empty.
    std::uint64_t InstanceId() const { return anchor ? anchor->id : 0; }
    Object* GetObject() const { return anchor ? anchor->object : nullptr; }

    /// Two references are equal when they were made from the same object. A dead one equals `nullptr`.
    friend bool operator==(const RefBase& left, const RefBase& right) { return left.anchor == right.anchor; }
    friend bool operator==(const RefBase& ref, std::nullptr_t) { return !ref; }
    friend bool operator==(const RefBase& ref, const Object* object) {
        return ref.anchor == (object ? object->GetAnchor() : nullptr);
    }
    friend auto operator<=>(const RefBase& left, const RefBase& right) {
        return left.InstanceId() <=> right.InstanceId();
    }

protected:
    RefBase() = default;
    explicit RefBase(Anchor* anchor) : anchor(anchor) {
        if (anchor) {
            ++anchor->holders;
        }
    }
    RefBase(const RefBase& other) : RefBase(other.anchor) {}
    RefBase(RefBase&& other) noexcept : anchor(std::exchange(other.anchor, nullptr)) {}
    RefBase& operator=(RefBase other) = delete;
    ~RefBase() { Anchor::Release(anchor); }

    [[noreturn]] void ThrowUnusable(const std::type_info& type) const;

    Anchor* anchor = nullptr;
};

/// A weak reference: false once its object is destroyed, and `->` on a dead or empty one throws. Every stored or
/// captured reference to a node or component is one. `T` may be forward-declared, or an interface that an object has.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const Ref&) = default;
    Ref(Ref&&) noexcept = default;

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* object) : RefBase(AnchorOf(object)), pointer(object) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const std::shared_ptr<U>& object) : Ref(object.get()) {}

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : RefBase(other), pointer(other.Get()) {}

    Ref& operator=(Ref other) noexcept {
        std::swap(anchor, other.anchor);
        std::swap(pointer, other.pointer);
        return *this;
    }

    /// Null when dead or empty. The pointer must not outlive the call that asked for it.
    T* Get() const { return anchor && anchor->object ? pointer : nullptr; }

    T* operator->() const {
        if (!anchor || !anchor->object) {
            ThrowUnusable(typeid(T));
        }
        return pointer;
    }
    T& operator*() const { return *operator->(); }

    /// The same object as another class or interface; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(GetObject());
    }
    template <class U>
    bool Is() const {
        return dynamic_cast<U*>(GetObject()) != nullptr;
    }

private:
    template <class U>
    static Anchor* AnchorOf(U* object) {
        const Object* owner = nullptr;
        if constexpr (std::derived_from<U, Object>) {
            owner = object;
        } else {
            owner = dynamic_cast<const Object*>(object);
        }
        return owner ? owner->GetAnchor() : nullptr;
    }

    T* pointer = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

template <class T>
struct std::hash<Ref<T>> {
    std::size_t operator()(const Ref<T>& ref) const { return ref.InstanceId(); }
};
