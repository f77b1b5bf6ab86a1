#include "game/services/ads/pre_level_advice_panel.h"

REGISTER_TYPE(PreLevelAdvicePanel);
