#pragma once

#include "engine/physics/contact.h"

class b2Contact;

/// Notes during a step which colliders with listeners touch, and tells the listeners after it.
class ContactTracker {
public:
    void Begin(b2Contact& contact);
    /// Outside a step, a contact ends because a collider was taken away.
    void End(b2Contact& contact, bool isInStep);
    void Deliver();

private:
    enum class Stage { Begin, Stay, End };

    /// One for each pair of colliders, however many of their pieces meet.
    struct Touch {
        Contact contact;
        bool isTrigger = false;
        int pieceCount = 0;
        bool isReported = false;
        /// A collider was taken away; should it come back, that is a new touch.
        bool isBroken = false;
        bool isClosed = false;
        /// Found out anew with each report, so that a pile whose listeners want no stays costs nothing.
        bool isStayWanted = false;
    };

    static bool HasListeners(Collider& collider);
    static void Close(Touch& touch);
    static void Report(Touch& touch, Stage stage);
    static void Tell(const Ref<Node>& node, const Contact& contact, Touch& touch, Stage stage);
    static void Call(ContactListener& listener, const Contact& contact, bool isTrigger, Stage stage);
    Touch* Find(const Collider& first, const Collider& second);

    std::vector<Touch> touches;
};
