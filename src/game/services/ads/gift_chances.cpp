/*
 * Draws a booster at random from a table of relative weights, which need not add up to 100. A type
 * whose weight is zeroed keeps its entry but drops out of the draw.
 */
#include "game/services/ads/gift_chances.h"

#include "engine/core/random.h"
#include "game/foundation/diagnostics/qz_debugger.h"

using Gifts::ConsumableItemType;

void GiftChances::GiftChance::Describe(Fields& fields) {
    fields("itemType", itemType);
    fields("chanceCoefficient", chanceCoefficient);
}

void GiftChances::Describe(Fields& fields) {
    fields("tryCount", tryCount);
    fields("chances", chances);
}

float GiftChances::WeightOf(ConsumableItemType type) const {
    const auto chance = std::ranges::find(chances, type, &GiftChance::itemType);
    return chance == chances.end() ? 0 : chance->chanceCoefficient;
}

float GiftChances::TotalWeight() const {
    float total = 0;
    for (const GiftChance& chance : chances) {
        total += chance.chanceCoefficient;
    }
    return total;
}

void GiftChances::ResetGiftChance(ConsumableItemType type) {
    const float freed = WeightOf(type);
    // With weights 50, 30 and 20, resetting the first gives a growth of 1 + 50 / 50 = 2, so they
    // become 0, 60 and 40. The floor of 1 avoids a division by zero when no other type has weight.
    const float growth = 1 + freed / std::max(TotalWeight() - freed, 1.0f);
    for (GiftChance& chance : chances) {
        chance.chanceCoefficient *= chance.itemType == type ? 0 : growth;
    }
}

ConsumableItemType GiftChances::GetRandomGiftType() const {
    const float draw = Random::Range(0.0f, TotalWeight());
    ConsumableItemType type = ConsumableItemType::HorizontalRocket;
    float passed = 0;
    for (const GiftChance& chance : chances) {
        passed += chance.chanceCoefficient;
        // The strict comparison keeps a draw of 0 from landing on a leading type of weight 0.
        if (draw < passed) {
            type = chance.itemType;
            break;
        }
    }
    QZDebugger::Log(fmt::format("GetRandomGiftType ItemType:{} ChanceCoefficient:{}", EnumName(type), WeightOf(type)));
    return type;
}
