/*
 * Gathers the solver's contacts, which come piece by piece, into one touch for each pair of
 * colliders, and tells listeners of them later. Begin and End only keep counts and flags. Deliver
 * then walks the touches, reports a begin or a stay, closes those with no pieces left, and erases
 * them last. Listeners may take colliders away meanwhile, which comes back in through End, so the
 * state of a touch is looked at again before each call.
 */
#include "engine/physics/contact_tracker.h"

#include "engine/core/per_run.h"
#include "engine/physics/numbers.h"
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <typeinfo>

namespace {

/// Where a class of component keeps its listener, if it is one: the same place in each of them. A cast across to
/// another base searches the whole class tree each time.
struct ListenerPlace {
    // Compared by address. A second type_info for the same class would only cost another entry.
    const std::type_info* type;
    std::optional<std::ptrdiff_t> offset;
};

PerRun<std::vector<ListenerPlace>> listenerPlaces;

ContactListener* ListenerOf(Component& component) {
    auto* const start = reinterpret_cast<std::byte*>(&component);
    const std::type_info* const type = &typeid(component);
    auto known = std::ranges::find(*listenerPlaces, type, &ListenerPlace::type);
    if (known == listenerPlaces->end()) {
        ListenerPlace place{type};
        // A class that is no listener is noted too, with an empty offset, so the cast is tried
        // once for it as well.
        if (auto* const listener = dynamic_cast<ContactListener*>(&component)) {
            place.offset = reinterpret_cast<std::byte*>(listener) - start;
        }
        known = listenerPlaces->insert(listenerPlaces->end(), place);
    }
    return known->offset ? reinterpret_cast<ContactListener*>(start + *known->offset) : nullptr;
}

// Expects fixture A to belong to the contact's own collider, as Begin sets it up. The solver's
// normal points from A to B, so it is negated to point away from the other.
void Measure(b2Contact& native, Contact& contact) {
    b2WorldManifold manifold;
    native.GetWorldManifold(&manifold);
    const auto velocityOf = [&](b2Fixture* fixture) {
        return ToVec2(fixture->GetBody()->GetLinearVelocityFromWorldPoint(manifold.points[0]));
    };
    contact.point = ToVec2(manifold.points[0]);
    contact.normal = -ToVec2(manifold.normal);
    contact.relativeVelocity = velocityOf(native.GetFixtureB()) - velocityOf(native.GetFixtureA());
}

Contact FromOtherSide(const Contact& contact) {
    return {contact.other, contact.own, contact.point, -contact.normal, -contact.relativeVelocity};
}

/// The node of the collider's body, if that is not the collider's own.
Node* OtherNode(const Collider& collider, const Ref<Body>& body) {
    return body && body->node != collider.node ? body->node.Get() : nullptr;
}

} // namespace

// Searches the nodes only when their number of components differs from last time. The count starts
// at 0 and the collider itself is a component, so the first call does search.
bool ContactTracker::HasListeners(Collider& collider) {
    const Node* bodyNode = OtherNode(collider, collider.body);
    const std::size_t count = collider.node->ComponentList().size() + (bodyNode ? bodyNode->ComponentList().size() : 0);
    if (std::exchange(collider.searchedComponents, count) != count) {
        collider.hasListeners = collider.node->Get<ContactListener>() || (bodyNode && bodyNode->Get<ContactListener>());
    }
    return collider.hasListeners;
}

ContactTracker::Touch* ContactTracker::Find(const Collider& first, const Collider& second) {
    // A cheap way out for the many colliders that are in no touch, before the list is searched.
    if (first.touchCount == 0 || second.touchCount == 0) {
        return nullptr;
    }
    // Both are alive, so a reference made from either is theirs: comparing what the references were made from spares a
    // visit to each touch's colliders.
    const auto found = std::ranges::find_if(touches, [&](const Touch& touch) {
        const Contact& pair = touch.contact;
        return !touch.isBroken &&
               ((pair.own == &first && pair.other == &second) || (pair.own == &second && pair.other == &first));
    });
    return found == touches.end() ? nullptr : &*found;
}

void ContactTracker::Begin(b2Contact& contact) {
    Collider& first = PhysicsWorld::ColliderOf(contact.GetFixtureA());
    Collider& second = PhysicsWorld::ColliderOf(contact.GetFixtureB());
    // Both colliders must be asked, even when the first has listeners: Report reads hasListeners
    // of each, and a short circuit would leave the second's out of date.
    const bool isFirstHeard = HasListeners(first);
    if (!HasListeners(second) && !isFirstHeard) {
        return;
    }
    Touch* touch = Find(first, second);
    if (!touch) {
        touch = &touches.emplace_back(Touch{{&first, &second}, first.isTrigger || second.isTrigger});
        ++first.touchCount;
        ++second.touchCount;
        // The solver computes no contact points for sensors, so a trigger keeps its zeros.
        if (!touch->isTrigger) {
            Measure(contact, touch->contact);
        }
    }
    // An outline of two pieces on one floor counts 2, and the touch lasts until both have ended.
    ++touch->pieceCount;
}

void ContactTracker::End(b2Contact& contact, bool isInStep) {
    Touch* touch =
        Find(PhysicsWorld::ColliderOf(contact.GetFixtureA()), PhysicsWorld::ColliderOf(contact.GetFixtureB()));
    // Within a step a touch at zero stays findable, so that another piece meeting later in the
    // step carries it on without an end and a new begin. Outside a step it is broken at once.
    if (touch && --touch->pieceCount <= 0 && !isInStep) {
        touch->isBroken = true;
    }
}

void ContactTracker::Deliver() {
    // Listeners can end touches, but only a step adds any.
    for (Touch& touch : touches) {
        // A touch that began and ended within one step still gets its begin here and its end from
        // Close. One that was broken before its begin was reported gets neither. A stay comes at
        // the earliest one delivery after the begin.
        if (!touch.isBroken && !std::exchange(touch.isReported, true)) {
            Report(touch, Stage::Begin);
        } else if (touch.pieceCount > 0 && std::exchange(touch.isStayWanted, false)) {
            Report(touch, Stage::Stay);
        }
        if (touch.pieceCount <= 0) {
            Close(touch);
        }
    }
    std::erase_if(touches, [](const Touch& touch) { return touch.isClosed; });
}

// Marks the touch and lowers the counts before the end is reported, so that listeners already find
// it gone. A collider that was destroyed is passed over.
void ContactTracker::Close(Touch& touch) {
    touch.isBroken = true;
    touch.isClosed = true;
    for (Collider* collider : {touch.contact.own.Get(), touch.contact.other.Get()}) {
        if (collider) {
            --collider->touchCount;
        }
    }
    if (touch.isReported) {
        Report(touch, Stage::End);
    }
}

void ContactTracker::Report(Touch& touch, Stage stage) {
    for (const Contact& contact : {touch.contact, FromOtherSide(touch.contact)}) {
        if (contact.own && contact.own->hasListeners) {
            // Held by reference, since a listener on the collider's node may destroy the body's
            // node. It is empty when both are the same node, which keeps listeners from being told
            // twice.
            const Ref<Node> bodyNode = OtherNode(*contact.own, contact.own->body);
            Tell(contact.own->node, contact, touch, stage);
            Tell(bodyNode, contact, touch, stage);
        }
    }
}

void ContactTracker::Tell(const Ref<Node>& node, const Contact& contact, Touch& touch, Stage stage) {
    // Asked again before each component, as the one before may have destroyed the node or a
    // collider. An end is reported although the touch is broken.
    const auto isDue = [&] { return node && contact.own && contact.other && (stage == Stage::End || !touch.isBroken); };
    for (std::size_t index = 0; isDue() && index < node->ComponentList().size(); ++index) {
        Component* component = node->ComponentList()[index].get();
        ContactListener* const listener = ListenerOf(*component);
        if (!listener) {
            continue;
        }
        if (component->IsActiveAndEnabled()) {
            Guarded(component, [&] { Call(*listener, contact, touch.isTrigger, stage); });
        }
        touch.isStayWanted |= touch.isTrigger ? listener->wantsTriggerStay : listener->wantsCollisionStay;
    }
}

// A listener's wants flags start out true, so it gets one stay at first. If that runs the version
// in ContactListener, the flag is cleared and no further stay is called on it, for any touch.
void ContactTracker::Call(ContactListener& listener, const Contact& contact, bool isTrigger, Stage stage) {
    if (stage == Stage::Begin) {
        isTrigger ? listener.OnTriggerBegin(contact) : listener.OnCollisionBegin(contact);
    } else if (stage == Stage::End) {
        isTrigger ? listener.OnTriggerEnd(contact) : listener.OnCollisionEnd(contact);
    } else if (isTrigger ? listener.wantsTriggerStay : listener.wantsCollisionStay) {
        isTrigger ? listener.OnTriggerStay(contact) : listener.OnCollisionStay(contact);
    }
}
