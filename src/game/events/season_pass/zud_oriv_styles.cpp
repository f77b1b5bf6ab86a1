/*
 * Registers a component initializer by its type and has it pass the component on to StyleByEvent,
 * with ZudOriv as the event type.
 */
#include "game/events/season_pass/zud_oriv_styles.h"

#include "game/events/framework/level/event_styles.h"
#include "game/events/season_pass/zud_oriv.h"

REGISTER_TYPE(GameUI::StylizedAssets::InGameEvents::ZudOrivEvent::StylizedAssetInitializer);

namespace GameUI::StylizedAssets {

void InGameEvents::ZudOrivEvent::StylizedAssetInitializer::Initialize(StylizedComponent& component) {
    ::InGameEvents::StyleByEvent<::InGameEvents::ZudOriv>(component);
}

} // namespace GameUI::StylizedAssets
