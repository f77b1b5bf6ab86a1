/*
 * Connects the chain's look to the styling system: the initializer is registered by type and
 * passes each component it is given to the shared StyleByEvent.
 */
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed_styles.h"

#include "game/events/framework/level/event_styles.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed.h"

REGISTER_TYPE(GameUI::StylizedAssets::InGameEvents::PayAndProceedEvent::StylizedAssetInitializer);

namespace GameUI::StylizedAssets {

// The calls in the body start with `::` because a plain `InGameEvents` would find the namespace
// nested in GameUI::StylizedAssets.
void InGameEvents::PayAndProceedEvent::StylizedAssetInitializer::Initialize(StylizedComponent& component) {
    ::InGameEvents::StyleByEvent<::InGameEvents::PayAndProceed>(component);
}

} // namespace GameUI::StylizedAssets
