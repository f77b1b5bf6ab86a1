/*
 * Loads the variants of multi-stage events from asset data and finds one, either by its ID or at
 * random among those of one type. Both lookups hand out shared pointers to the catalog's own
 * entries, so a change made through a result reaches the other holders of that entry.
 */
#include "game/events/framework/stages/multi_stage_event_catalog.h"

#include "engine/core/random.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"

REGISTER_TYPE(InGameEvents::MultiStageEventInfo);
REGISTER_TYPE(InGameEvents::MultiStageEventCatalog);

namespace InGameEvents {

void EventStageInfo::Describe(Fields& fields) {
    fields.Required("requiredScore", requiredScore);
    fields.AssetOnly("giftIcon", giftIcon);
    fields("multiplierDuration", multiplierDuration);
    fields("gifts", gifts);
}

void MultiStageEventInfo::Describe(Fields& fields) {
    fields.Required("ID", ID);
    fields.Required("multiStageEventType", multiStageEventType);
    fields("relatedGameUnit", relatedGameUnit);
    fields.Required("eventStageInfos", eventStageInfos);
    fields.AssetOnly("multiplierBadge", multiplierBadge);
    fields.AssetOnly("eventUnitIcon", eventUnitIcon);
    fields.AssetOnly("collectIndicatorIcon", collectIndicatorIcon);
}

std::shared_ptr<GameUnit> MultiStageEventInfo::RelatedGameUnit() const {
    return GameUnitCatalog::Instance()->GetGameUnit(relatedGameUnit);
}

void MultiStageEventInfo::ShowInfos() const {
    for (const EventStageInfo& stage : eventStageInfos) {
        Log::Info("{}", stage.requiredScore);
    }
}

void MultiStageEventCatalog::Describe(Fields& fields) {
    fields("multiStageEventInfos", multiStageEventInfos);
}

std::shared_ptr<MultiStageEventInfo> MultiStageEventCatalog::GetEventInfo(const std::string& eventID) const {
    // The search reads the ID through each pointer, so no entry may be null. If two variants share
    // an ID, the first in the list wins.
    const auto found = std::ranges::find(multiStageEventInfos, eventID, &MultiStageEventInfo::ID);
    return found == multiStageEventInfos.end() ? nullptr : *found;
}

std::shared_ptr<MultiStageEventInfo> MultiStageEventCatalog::GetRandomEventInfo(MultiStateEventType type) const {
    // The copy holds pointers only, and filtering it leaves the catalog's list whole. With types
    // Spawn, Pop, Spawn and a request for Spawn, two candidates remain and the index comes from
    // Range(0, 2).
    auto candidates = multiStageEventInfos;
    std::erase_if(candidates, [type](const auto& info) { return info->multiStageEventType != type; });
    return candidates.empty() ? nullptr : candidates[Random::Range(0, static_cast<int>(candidates.size()))];
}

} // namespace InGameEvents
