#pragma once

#include "game/economy/gifts/gift.h"
#include "game/foundation/catalog.h"

class GameUnit;

namespace InGameEvents {

/// What counts as one collected item.
NAMED_ENUM(MultiStateEventType, SpawnObject, PopObject, CompleteLevel);

struct EventStageInfo {
    void Describe(Fields& fields);

    /// On top of all earlier stages.
    int requiredScore = 0;
    Sprite giftIcon;
    /// The seconds of score multiplier that come with the stage, if any.
    int multiplierDuration = 0;
    Gifts::ConsumableItems gifts;
};

/// One variant of a multi-stage event.
class MultiStageEventInfo : public Object {
public:
    void Describe(Fields& fields) override;

    std::shared_ptr<GameUnit> RelatedGameUnit() const;
    /// Logs what each stage requires.
    void ShowInfos() const;

    /// Saved with the progress.
    std::string ID;
    MultiStateEventType multiStageEventType = MultiStateEventType::SpawnObject;
    /// The `unitID` of the piece to collect.
    std::string relatedGameUnit;
    std::vector<EventStageInfo> eventStageInfos;
    Sprite multiplierBadge;
    Sprite eventUnitIcon;
    Sprite collectIndicatorIcon;
};

class MultiStageEventCatalog : public SingletonScriptableObject<MultiStageEventCatalog> {
public:
    void Describe(Fields& fields) override;

    /// Both are null when there is no such variant.
    std::shared_ptr<MultiStageEventInfo> GetEventInfo(const std::string& eventID) const;
    std::shared_ptr<MultiStageEventInfo> GetRandomEventInfo(MultiStateEventType type) const;

    std::vector<std::shared_ptr<MultiStageEventInfo>> multiStageEventInfos;
};

} // namespace InGameEvents
