#pragma once

#include "engine/physics/collider.h"

/// Two colliders that touch, as one of them sees it.
struct Contact {
    Ref<Collider> own;
    Ref<Collider> other;
    /// As they were when the touch began; all zero for a trigger. The normal points away from the other.
    Vec2 point;
    Vec2 normal;
    /// The other's velocity less the own.
    Vec2 relativeVelocity;
};

/// A component that also derives from this hears of the contacts of the colliders on its node, and of those that
/// belong to a body on its node. The calls come after each fixed step, so they may change or destroy anything. Both
/// colliders are alive in every call. Of two that touch, at least one must belong to a dynamic body.
class ContactListener {
public:
    virtual ~ContactListener() = default;

    virtual void OnCollisionBegin(const Contact& contact) {}
    virtual void OnCollisionEnd(const Contact& contact) {}
    /// When either of the two is a trigger.
    virtual void OnTriggerBegin(const Contact& contact) {}
    virtual void OnTriggerEnd(const Contact& contact) {}

private:
    friend class ContactTracker;

    // Overridden freely: called after each further step of a touch, asleep or not. The versions here stop the calls.
    virtual void OnCollisionStay(const Contact& contact) { wantsCollisionStay = false; }
    virtual void OnTriggerStay(const Contact& contact) { wantsTriggerStay = false; }

    bool wantsCollisionStay = true;
    bool wantsTriggerStay = true;
};
