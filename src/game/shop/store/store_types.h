/*
 * Lists the kinds of section in the store and the places it can be opened from, as two enums made
 * with NAMED_ENUM.
 */
#pragma once

#include "engine/core/named_enum.h"

namespace InAppStore {

NAMED_ENUM(SectionType, NoAds, SpecialOffer, TimeBasedOffer, Bundle, HardCurrency);
NAMED_ENUM(StoreOpeningSource, None, ExtraBoosterPanelMenu, ExtraBoosterPanelGamePlay, GoldIndicatorMenu,
           GoldIndicatorGamePlay, LifeIndicatorMenu, LifeIndicatorGamePlay, ExtraLifePanelMenu, ExtraLifePanelGamePlay,
           LuckyDrawPanel, ContinuePanel, Menu, ZorphDuel);

} // namespace InAppStore
