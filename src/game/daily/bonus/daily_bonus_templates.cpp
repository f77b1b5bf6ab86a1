/*
 * Registers the daily bonus look and its catalog by type.
 */
#include "game/daily/bonus/daily_bonus_templates.h"

REGISTER_TYPE(DailyBonus::DailyBonusTemplate);
REGISTER_TYPE(DailyBonus::DailyBonusTemplateCatalog);
