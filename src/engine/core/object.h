#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Fields;
class Object;

/// What all the references to one object share. It outlives the object, so that they can tell that it is gone.
struct Anchor {
    Object* object = nullptr;
    std::uint64_t id = 0;
    int holders = 0;

    static void Release(Anchor* anchor) {
        if (anchor && --anchor->holders == 0) {
            delete anchor;
        }
    }
};

/// Anything with an identity: nodes, components, catalogs, commands, services. An object can be the target of a `Ref`,
/// own signal handlers, and list its fields. One that is held by a `shared_ptr` stays in memory while one of its own
/// coroutines or handlers runs. A copy is a new object with a new identity.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    /// Lists the fields that assets and JSON texts fill. An override calls its base first.
    virtual void Describe(Fields& fields) {}

    /// What the log calls this object.
    virtual std::string DebugName() const;

    /// Unique in the process, and rising in the order of creation.
    std::uint64_t InstanceId() const { return anchor->id; }
    bool IsAlive() const { return anchor->object != nullptr; }
    Anchor* GetAnchor() const { return anchor; }

protected:
    /// Makes every `Ref` to this object false, although its memory may stay for a while.
    void KillRefs() { anchor->object = nullptr; }

private:
    Anchor* anchor;
};

/// The owning pointer of an object that a `shared_ptr` holds: `Shared(this)`.
template <class T>
std::shared_ptr<T> Shared(T* object) {
    return std::shared_ptr<T>(object->shared_from_this(), object);
}

/// The name of a type as it is written in the code.
std::string TypeName(const std::type_info& type);
