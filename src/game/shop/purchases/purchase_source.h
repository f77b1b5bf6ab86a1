#pragma once

#include "engine/core/named_enum.h"

/// Where a purchase was started. The numbers go to analytics.
NAMED_ENUM(PurchaseSource, None, Store, ContinuePanel, ExtraLifePanelMenu, ExtraLifePanelGamePlay,
           ZudOrivDetailedOfferPanel, ZudOrivOfferPanel, EndOfZudOriv, PiggyBankPanel, SpecialOfferMenuPanel,
           TrifoldOfferPanel, OfferHuntOfferPanel, PayAndProceedPanel, StarterPackPanel, DailySpinPanel,
           GoldRushFullScreenPanel);
