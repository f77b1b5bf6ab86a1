/*
 * Gathers the icons and amounts of what the player has earned into `entries`, in the order of the
 * calls. TryToAdd filters by IsReady, while Add takes an object unchecked.
 */
#include "game/level_ui/collected_objects.h"

#include "game/daily/quests/quest_system.h"

bool CollectedObjects::IsReady(const Object* object) {
    // A null object, or one without this interface, casts to null and counts as not ready.
    const auto* displayable = dynamic_cast<const IDisplayInCollectedObjectsField*>(object);
    return displayable && displayable->IsReadyToShownInCollectedObjectsField();
}

bool CollectedObjects::TryToAdd(const Object* object, int total, int multiplier) {
    if (!IsReady(object)) {
        return false;
    }
    // The cast to a reference cannot throw here, as IsReady has just made the same cast with
    // success.
    Add(dynamic_cast<const IDisplayInCollectedObjectsField&>(*object), total, multiplier);
    return true;
}

void CollectedObjects::Add(const IDisplayInCollectedObjectsField& object, int total, int multiplier) {
    entries.push_back({object.ContinuePanelCollectedObjectsFieldIcon(), total, multiplier});
}

void CollectedObjects::AddQuestScores() {
    const auto& quests = QuestSystem::Instance();
    if (!quests || !quests->IsInitialized()) {
        return;
    }
    for (const auto& [quest, score] : quests->CachedDailyQuestScores()) {
        // Quests with no points in this level get no entry.
        if (score > 0) {
            TryToAdd(quest.Get(), score);
        }
    }
}
