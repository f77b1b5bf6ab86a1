#pragma once

#include "game/shop/store/store_types.h"
#include "game/ui/panels/panel.h"

/// The ways from the economy's counters and panels to the store. Each takes the source to report in the menu, and the
/// one to report in a level.
namespace Economy {

struct StoreSources {
    InAppStore::StoreOpeningSource inMenu;
    InAppStore::StoreOpeningSource inLevel;
};

/// The store's tab in the menu; in a level, its page with the sections that sell gold.
void OpenStoreFromCounter(StoreSources sources);
/// Closes the panel for the store, and opens it again afterwards.
void VisitStoreFromPanel(Ref<Panel> panel, StoreSources sources);

/// Puts the screen's gold counter above the mask, for a panel that sells something.
void ShowGoldAbovePanel(Action onTap);
void HideGoldAbovePanel();

} // namespace Economy
