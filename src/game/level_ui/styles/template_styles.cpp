#include "game/level_ui/styles/template_styles.h"

#include "game/daily/bonus/daily_bonus_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/level_ui/styles/stylized_component.h"

REGISTER_TYPE(GameUI::StylizedAssets::InGameEvents::PayAndProceedEvent::StylizedAssetInitializer);
REGISTER_TYPE(GameUI::StylizedAssets::InGameEvents::ZudOrivEvent::StylizedAssetInitializer);
REGISTER_TYPE(GameUI::StylizedAssets::DailyBonus::StylizedAssetInitializer);

namespace {

template <class Event>
void StyleByEvent(StylizedComponent& component) {
    const Ref<Event> event = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<Event>();
    component.Initialize(event ? event->GetAsset(component) : nullptr);
}

} // namespace

namespace GameUI::StylizedAssets {

void InGameEvents::PayAndProceedEvent::StylizedAssetInitializer::Initialize(StylizedComponent& component) {
    StyleByEvent<::InGameEvents::PayAndProceed>(component);
}

void InGameEvents::ZudOrivEvent::StylizedAssetInitializer::Initialize(StylizedComponent& component) {
    StyleByEvent<::InGameEvents::ZudOriv>(component);
}

void DailyBonus::StylizedAssetInitializer::Initialize(StylizedComponent& component) {
    const Ref<DailyBonusSystem>& dailyBonus = DailyBonusSystem::Instance();
    component.Initialize(dailyBonus ? dailyBonus->GetAsset(component) : nullptr);
}

} // namespace GameUI::StylizedAssets
