#pragma once

#include "engine/core/fields.h"
#include "game/economy/gifts/gift_types.h"

/// How likely each booster is as the gift for an ad, on one try of a level.
struct GiftChances {
    struct GiftChance {
        void Describe(Fields& fields);

        Gifts::ConsumableItemType itemType{};
        /// A weight.
        float chanceCoefficient = 0;
    };

    void Describe(Fields& fields);

    float WeightOf(Gifts::ConsumableItemType type) const;
    /// Takes a type out of the draw and spreads its weight over the others.
    void ResetGiftChance(Gifts::ConsumableItemType type);
    /// A rocket when nothing has any weight.
    Gifts::ConsumableItemType GetRandomGiftType() const;

    int tryCount = 0;
    std::vector<GiftChance> chances;

private:
    float TotalWeight() const;
};
