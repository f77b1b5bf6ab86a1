/*
 * Works out figures from a level's record: how far its failed tries got on average, and how much
 * the used items weigh together. Both calculations leave the record unchanged and have an answer
 * when its optional lists were never set. The Describe methods hand each member to the field
 * visitor under its own name, so a member added to either struct needs a line here to be
 * described.
 */
#include "game/economy/inventory/inventory_item_type.h"
#include "game/foundation/storage/json_date_time.h"
#include "game/level/content/skill/gameplay_history.h"

#include <numeric>

namespace Gameplay {

namespace {

// Types without a case weigh 0, so using them adds nothing to the score.
int WeightOf(InventoryItemType type) {
    switch (type) {
    case InventoryItemType::HorizontalRocket:
    case InventoryItemType::PopOne:
    case InventoryItemType::Shuffle:
        return 1;
    case InventoryItemType::CrossRocket:
        return 2;
    case InventoryItemType::Bomb:
    case InventoryItemType::PopArea:
        return 4;
    default:
        return 0;
    }
}

} // namespace

void GameplayInfo::Describe(Fields& fields) {
    fields("levelIndex", levelIndex);
    fields("totalMoveCount", totalMoveCount);
    fields("usedMoveCount", usedMoveCount);
    fields("tryCount", tryCount);
    fields("extraMoveCount", extraMoveCount);
    fields("staticUserRank", staticUserRank);
    fields("positiveItemUsages", positiveItemUsages);
    fields("sessionID", sessionID);
    fields("attendDate", attendDate);
    fields("completeRatios", completeRatios);
}

// The check for an empty list also keeps the division below from dividing by zero. Ratios of 40
// and 70 give 110 / 2 = 55.
float GameplayInfo::AverageCompleteRatio() const {
    if (!completeRatios || completeRatios->empty()) {
        return 100;
    }
    return std::reduce(completeRatios->begin(), completeRatios->end()) / static_cast<float>(completeRatios->size());
}

// Two horizontal rockets and one bomb score 2 * 1 + 1 * 4 = 6; without a list the score is 0.
int GameplayInfo::PositiveItemScore() const {
    int score = 0;
    for (const PositiveItemUsage& usage : positiveItemUsages.value_or(std::vector<PositiveItemUsage>())) {
        score += usage.count * WeightOf(usage.type);
    }
    return score;
}

void UserRankLimitCoefficients::Describe(Fields& fields) {
    fields("lowEloThresholdA", lowEloThresholdA);
    fields("lowEloThresholdB", lowEloThresholdB);
    fields("lowEloThresholdC", lowEloThresholdC);
    fields("midEloThresholdA", midEloThresholdA);
    fields("midEloThresholdB", midEloThresholdB);
    fields("midEloThresholdC", midEloThresholdC);
    fields("highEloThresholdA", highEloThresholdA);
    fields("highEloThresholdB", highEloThresholdB);
    fields("highEloThresholdC", highEloThresholdC);
}

} // namespace Gameplay
