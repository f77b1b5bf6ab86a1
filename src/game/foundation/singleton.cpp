/*
 * Settles the claim of an awakening manager: the first one wins, and only a persistent loser
 * destroys its node.
 */
#include "game/foundation/singleton.h"

#include "engine/core/fields.h"

void SingletonBase::Describe(Fields& fields) {
    fields("isPersistant", isPersistant);
}

bool SingletonBase::ClaimInstance(bool isTaken) {
    if (isPersistant && isTaken) {
        DestroyImmediate(node);
    } else if (isPersistant) {
        node->MakePersistent();
    }
    return !isTaken;
}
