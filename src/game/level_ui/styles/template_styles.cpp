/*
 * Lets a component style itself from the daily bonus, which picks the asset for it; without that
 * system the component gets null and keeps its look.
 */
#include "game/level_ui/styles/template_styles.h"

#include "game/daily/bonus/daily_bonus_system.h"
#include "game/level_ui/styles/stylized_component.h"

REGISTER_TYPE(GameUI::StylizedAssets::DailyBonus::StylizedAssetInitializer);

namespace GameUI::StylizedAssets {

void DailyBonus::StylizedAssetInitializer::Initialize(StylizedComponent& component) {
    const Ref<DailyBonusSystem>& dailyBonus = DailyBonusSystem::Instance();
    component.Initialize(dailyBonus ? dailyBonus->GetAsset(component) : nullptr);
}

} // namespace GameUI::StylizedAssets
