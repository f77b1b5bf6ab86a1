/*
 * Turns an identity into the integer key it is looked up by, and tells plain obstacles apart from
 * other pieces.
 */
#include "game/level/pieces/unit_identity.h"

#include "game/foundation/constants.h"

int UnitIdentity::GetHashCode() const {
    // Unsigned, so that an absurd number of lives wraps round.
    const auto term = [](auto value, int multiplier) {
        return static_cast<std::uint32_t>(value) * static_cast<std::uint32_t>(multiplier);
    };
    // A field at its zero default adds nothing, and lives count singly: two identities that differ
    // by one life get neighbouring hashes.
    return static_cast<int>(term(type, Constants::UNIT_TYPE_HASH_MULTIPLIER) +
                            term(color, Constants::UNIT_COLOR_HASH_MULTIPLIER) +
                            term(boosterType, Constants::BOOSTER_TYPE_HASH_MULTIPLIER) +
                            term(state, Constants::UNIT_STATE_HASH_MULTIPLIER) + term(lives, 1));
}

bool UnitIdentity::IsBlock() const {
    return type == UnitType::Wood || type == UnitType::Lego || type == UnitType::Cloud || type == UnitType::Donut ||
           type == UnitType::SwirlLollipop;
}
