#pragma once

#include "engine/core/ref.h"
#include "game/economy/gifts/display_in_collected_objects_field.h"

/// One entry of a row of earnings.
struct CollectedObject {
    Sprite icon;
    /// With the multiplier.
    int total = 0;
    int multiplier = 1;
};

/// The earnings to show, in order.
class CollectedObjects {
public:
    /// Lists an object if it can be shown and is ready for that, and answers whether it did.
    bool TryToAdd(const Object* object, int total, int multiplier = 1);
    void Add(const IDisplayInCollectedObjectsField& object, int total, int multiplier = 1);
    /// The scores that the daily quests hold back until the level is won.
    void AddQuestScores();

    static bool IsReady(const Object* object);

    std::vector<CollectedObject> entries;
};
