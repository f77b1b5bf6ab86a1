/*
 * Fills a row with pooled goal items and writes either collected amounts or a level's goals into
 * them. Both SetGoalUIObjects overloads first ask BeginFill, which takes back the old items,
 * fetches new ones and tells whether there is anything to write. Styling and the multiplier
 * animation work on the items present at that moment, so they have to come after a fill.
 */
#include "game/level_ui/goal_ui_layout.h"

#include "engine/core/fields.h"
#include "game/level/content/goals/goal_ui.h"
#include "game/level/content/level_table.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level_ui/styles/stylized_asset.h"

REGISTER_TYPE(GoalUILayout);

namespace {

constexpr int MILLISECONDS_BETWEEN_MULTIPLIERS = 250;

// Amounts below zero are shown as 0.
std::string CountText(int count) {
    return std::to_string(std::max(count, 0));
}

} // namespace

void GoalUILayout::Describe(Fields& fields) {
    fields("forceRefresh", forceRefresh);
}

bool GoalUILayout::BeginFill(std::size_t count) {
    const Ref<ObjectPoolController>& pools = ObjectPoolController::Instance();
    if (forceRefresh) {
        // The member is emptied before the items go back, so the row no longer lists anything the
        // pool may give out again.
        for (const Ref<GoalUI>& goalUI : std::exchange(goalUIs, {})) {
            // A new level takes the items back by itself, and another row may have them by now.
            if (goalUI && goalUI->node->Parent() == node) {
                pools->ResetObject(goalUI);
            }
        }
        initialized = false;
    }
    // Without forceRefresh only the first fill gets past this point; later ones keep the old items
    // and texts, even for other data.
    if (std::exchange(initialized, true)) {
        return false;
    }
    while (goalUIs.size() < count) {
        const Ref<GoalUI> goalUI = pools->GetObject<GoalUI>(ObjectType::GoalUI);
        goalUI->node->SetParent(node, false);
        goalUI->node->SetLocalScale(1);
        // Pooled items may still show the tick, colour or hidden text of their last use.
        goalUI->ResetCompletedIcon();
        goalUI->SetScoreTextColor(false);
        goalUI->SetScoreTextState(true);
        goalUIs.push_back(goalUI);
    }
    return true;
}

int GoalUILayout::SetGoalUIObjects(const CollectedObjects& collectedObjects) {
    const std::vector<CollectedObject>& entries = collectedObjects.entries;
    if (BeginFill(entries.size())) {
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const auto& [icon, total, multiplier] = entries[index];
            goalUIs[index]->SetScoreTextState(total > 0);
            // A total of 30 with multiplier 3 shows 10 until the animation puts 30 in its place.
            // The zero check prevents a division by zero.
            goalUIs[index]->SetScoreText(CountText(multiplier == 0 ? 0 : total / multiplier));
            goalUIs[index]->SetGoalSprite(icon);
        }
    }
    return static_cast<int>(entries.size());
}

void GoalUILayout::SetGoalUIObjects(const std::vector<MainGoal>& mainGoals) {
    if (!BeginFill(mainGoals.size())) {
        return;
    }
    for (std::size_t index = 0; index < mainGoals.size(); ++index) {
        const std::shared_ptr<GameUnit> unit = GameUnitCatalog::Instance()->GetGameUnit(mainGoals[index].id);
        // An unknown id gets an empty sprite but still shows its value.
        goalUIs[index]->SetUI(unit ? unit->GetIcon() : Sprite(), mainGoals[index].value);
    }
}

void GoalUILayout::StylizeUnderlayColors(const StylizedAsset* asset) {
    // Null or another kind of asset fails the cast and leaves the colours alone.
    if (const auto* material = dynamic_cast<const StylizedMaterial*>(asset)) {
        for (const Ref<GoalUI>& goalUI : goalUIs) {
            goalUI->SetUnderlayColor(material->underlayColor);
        }
    }
}

Task GoalUILayout::TryToPlayRewardMultiplierAnimation(CollectedObjects collectedObjects) {
    // A copy, because a refill during one of the delays may change the member.
    const std::vector<Ref<GoalUI>> row = goalUIs;
    for (std::size_t index = 0; index < std::min(collectedObjects.entries.size(), row.size()); ++index) {
        if (const CollectedObject& entry = collectedObjects.entries[index]; entry.multiplier != 1) {
            co_await Delay(MILLISECONDS_BETWEEN_MULTIPLIERS, Lifetime());
            // Not awaited, so animations may overlap. Multipliers 2, 1 and 3 start the first item
            // after 250 ms and the third after 500 ms; the second is skipped without a delay.
            Multiply(row[index], entry.total);
        }
    }
}

Task GoalUILayout::Multiply(Ref<GoalUI> goalUI, int total) {
    const auto isInRow = [&] { return goalUI && goalUI->node->Parent() == node; };
    if (isInRow()) {
        co_await goalUI->PlayRewardMultiplierAnimation();
    }
    // Asked again after the wait, since the item may meanwhile have gone back to the pool or into
    // another row.
    if (isInRow()) {
        goalUI->SetScoreTextColor(true);
        goalUI->SetScoreText(CountText(total));
    }
}
