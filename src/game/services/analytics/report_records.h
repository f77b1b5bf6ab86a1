#pragma once

#include "engine/core/fields.h"

namespace Gifts {
enum class ConsumableItemType;
enum class ConsumableItemAmountType;
} // namespace Gifts

/// A value of any enumeration, for reports that only pass on its name or number and so need not know its feature.
struct ReportedEnum {
    template <class E>
        requires std::is_enum_v<E>
    ReportedEnum(E value) : number(static_cast<int>(value)) {
        if constexpr (NamedEnum<E>) {
            name = EnumName(value);
        }
    }

    int number;
    std::string name = std::to_string(number);
};

/// One reward that the player was given.
struct RewardedAdRewardInfo {
    void Describe(Fields& fields);

    Gifts::ConsumableItemType currencyType{};
    Gifts::ConsumableItemAmountType amountType{};
    int amount = 0;
};

struct GoalCompletePercentage {
    void Describe(Fields& fields);

    /// That of the goal's unit.
    std::string id;
    /// From 0 to 1.
    float completePercentage = 0;
};
