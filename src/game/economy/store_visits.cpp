/*
 * Sends store visits and the gold counter to either the menu's interface or the level's. IsInMenu
 * is asked anew at each step, so the choice follows the place the player is in at that moment.
 */
#include "game/economy/store_visits.h"

#include "game/economy/gold/gold_indicator.h"
#include "game/economy/neighbours.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/shop/store/store_controller.h"

using InAppStore::SectionType;

namespace Economy {

namespace {

// Hands back the store's own task, so whoever awaits it waits for the store itself.
Task ShowStorePage(StoreSources sources) {
    if (!IsInMenu()) {
        return StoreController::Instance()->ShowAsTask(sources.inLevel);
    }
    const Ref<MenuUIController> menu = GameManager::Instance()->menuController->menuUIController;
    menu->ResetStorePanel(true);
    // The menu may be gone by the time the store closes, hence the check inside.
    StoreController::Instance()->AddFunctionOnCloseButton([menu] {
        if (menu) {
            menu->ResetStorePanel(false);
        }
    });
    return StoreController::Instance()->ShowAsTask(sources.inMenu);
}

// Returns the indicator it has just switched, so that callers change the tap action on the same
// one.
Ref<GoldIndicator> SetGoldShown(bool isShown) {
    const auto& game = GameManager::Instance();
    if (IsInMenu()) {
        game->menuController->menuUIController->HighlightGoldIndicator(isShown);
        return game->menuController->menuUIController->GoldIndicator();
    }
    game->gameUIController->SetActiveGoldIndicator(isShown);
    return game->gameUIController->goldIndicator;
}

} // namespace

void OpenStoreFromCounter(StoreSources sources) {
    if (IsInMenu()) {
        GameManager::Instance()->menuController->menuUIController->ShowStorePanel(false, sources.inMenu,
                                                                                  SectionType::NoAds);
    } else {
        StoreController::Instance()->Show(sources.inLevel, std::nullopt,
                                          {SectionType::SpecialOffer, SectionType::Bundle, SectionType::HardCurrency});
    }
}

// The panel's command goes in first and the store's second. The store's command holds a function,
// so whether it opens in the menu or in the level is decided when the command runs, not here.
void VisitStoreFromPanel(Ref<Panel> panel, StoreSources sources) {
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(std::move(panel)), false, true);
    const auto showStore = [sources] { return ShowStorePage(sources); };
    CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create(showStore, "Store"), true, true);
}

// The tap action stays on the indicator until HideGoldAbovePanel clears it, so the two calls
// belong together.
void ShowGoldAbovePanel(Action onTap) {
    SetGoldShown(true)->SetOnClickCustomAction(std::move(onTap));
}

// Must run in the same place as the call that showed the gold: after a change between menu and
// level it would reach the other indicator.
void HideGoldAbovePanel() {
    SetGoldShown(false)->ClearOnClickCustomAction();
}

} // namespace Economy
