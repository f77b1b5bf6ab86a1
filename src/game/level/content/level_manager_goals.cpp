/*
 * Files the goals under hash keys and finds them again by a unit's identity. Registration, removal
 * and lookup build their keys through the same KeyOf, which is what makes them meet. One shared
 * goal may sit under several keys, so a change of its score shows under all of them. Removal
 * leaves an emptied list in place, and the average completion counts that list as done.
 */
#include "game/level/content/goals/goal_listener.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/pieces/unit_lookup.h"

namespace {

// Units that differ only in state or lives get the same key and so count towards the same goal.
int KeyOf(const UnitIdentity& identity) {
    return Extensions::IgnoreDurability(identity).GetHashCode();
}

/// A goal of bubbles without a colour is filed under each colour.
std::vector<int> KeysOf(const Goal& goal) {
    const UnitIdentity identity = goal.GetGoalIdentity();
    if (identity.type != UnitType::Bubble || identity.color != UnitColor::None) {
        return {KeyOf(identity)};
    }
    std::vector<int> keys;
    for (const UnitColor color : EnumValues<UnitColor>()) {
        // The colourless key is never filled, so a lookup for a bubble of colour None finds no
        // bubble goal.
        if (color != UnitColor::None) {
            keys.push_back(KeyOf({UnitType::Bubble, color}));
        }
    }
    return keys;
}

// Only the type is exchanged and the caller keeps the colour, so a red ColorTube leads to the
// goals for red bubbles.
UnitType ProductOf(UnitType type) {
    switch (type) {
    case UnitType::ColorTube:
    case UnitType::PaintSpinner:
        return UnitType::Bubble;
    case UnitType::Cannon:
        return UnitType::Balloon;
    case UnitType::CloudMachine:
        return UnitType::Cloud;
    case UnitType::HivePack:
        return UnitType::Hive;
    default:
        return type;
    }
}

} // namespace

// Nothing checks for duplicates: a goal registered twice is listed twice under each key.
void LevelManager::RegisterGoalListener(std::shared_ptr<Goal> goal, Ref<GoalListener> listener) {
    goal->listener = std::move(listener);
    for (const int key : KeysOf(*goal)) {
        goals[key].push_back(goal);
    }
    UnitSpawner::SetMaxSpawnAmount(*goal);
}

// A score above zero means that units are still needed. One entry is erased per key, and a goal
// that is not filed is ignored.
void LevelManager::RemoveGoalListener(std::shared_ptr<Goal> goal, bool forceRemove) {
    if (goal->score > 0 && !forceRemove) {
        return;
    }
    for (const int key : KeysOf(*goal)) {
        if (Goals* filed = goals.TryGet(key)) {
            if (const auto found = std::ranges::find(*filed, goal); found != filed->end()) {
                filed->erase(found);
            }
        }
    }
}

void LevelManager::RemoveAllGoalListeners() {
    goals.clear();
}

std::vector<Ref<GoalListener>> LevelManager::GetRegisteredGoalListeners(const UnitIdentity& identity,
                                                                        bool priorScoreDepended,
                                                                        bool getIndirectListeners) const {
    UnitIdentity asked = identity;
    if (getIndirectListeners) {
        asked.type = ProductOf(asked.type);
    }
    // Eggs lose their colour in either of these modes; a plain lookup keeps it.
    if (asked.type == UnitType::ChocolateEgg && (getIndirectListeners || priorScoreDepended)) {
        asked.color = UnitColor::None;
    }
    std::vector<Ref<GoalListener>> listeners;
    if (const Goals* filed = goals.TryGet(KeyOf(asked))) {
        for (const auto& goal : *filed) {
            if (goal->listener && (!priorScoreDepended || goal->priorScore > 0)) {
                listeners.push_back(goal->listener);
            }
        }
    }
    return listeners;
}

Goals LevelManager::GetAllGoals(bool priorScoreDepended) const {
    Goals all;
    for (const auto& [key, filed] : goals) {
        std::ranges::copy_if(filed, std::back_inserter(all),
                             [&](const auto& goal) { return !priorScoreDepended || goal->priorScore > 0; });
    }
    return all;
}

// With one emptied list and one goal at 0.5, the result is (1 + 0.5) / 2 = 0.75. A colourless
// bubble goal weighs once per colour. With no lists at all the result is 1.
float LevelManager::CalculateAverageGoalCompleteRatio() const {
    float sum = 0;
    float entries = 0;
    for (const auto& [key, filed] : goals) {
        sum += filed.empty() ? 1.0f : 0.0f;
        for (const auto& goal : filed) {
            sum += goal->GetCompleteRatio();
        }
        entries += static_cast<float>(std::max<std::size_t>(filed.size(), 1));
    }
    return entries > 0 ? sum / entries : 1;
}
