#include "game/level_ui/styles/template_styles.h"

#include "game/daily/bonus/daily_bonus_system.h"
#include "game/events/framework/level/event_styles.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/level_ui/styles/stylized_component.h"

REGISTER_TYPE(GameUI::StylizedAssets::InGameEvents::ZudOrivEvent::StylizedAssetInitializer);
REGISTER_TYPE(GameUI::StylizedAssets::DailyBonus::StylizedAssetInitializer);

namespace GameUI::StylizedAssets {

void InGameEvents::ZudOrivEvent::StylizedAssetInitializer::Initialize(StylizedComponent& component) {
    ::InGameEvents::StyleByEvent<::InGameEvents::ZudOriv>(component);
}

void DailyBonus::StylizedAssetInitializer::Initialize(StylizedComponent& component) {
    const Ref<DailyBonusSystem>& dailyBonus = DailyBonusSystem::Instance();
    component.Initialize(dailyBonus ? dailyBonus->GetAsset(component) : nullptr);
}

} // namespace GameUI::StylizedAssets
