/*
 * Answers which node a collected reward should fly to. An item is sorted by its kind: consumables
 * go by the active tab and the store, event items by the tab and the state of their event, and
 * bonus level scores to the leaderboard button. Nothing is remembered between calls, so an answer
 * fits the moment it was asked for, and callers must be ready for null.
 */
#include "game/menu/ui/currency_target_position_mapper.h"

#include "game/economy/gold/gold_indicator.h"
#include "game/economy/lives/life_indicator.h"
#include "game/event_face/events.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/menu/ui/play_buttons.h"
#include "game/shop/store/store_controller.h"

REGISTER_TYPE(CurrencyTargetPositionMapper);

using Gifts::ConsumableItemType;

namespace {

/// Nothing outside the menu.
std::optional<MenuTabType> ActiveTab() {
    // The game manager, its menu controller and that controller's UI may each be absent, and each
    // gap leads to the same empty answer.
    const Ref<MenuController> menu = GameManager::Instance() ? GameManager::Instance()->menuController : nullptr;
    return menu && menu->menuUIController ? std::optional(menu->menuUIController->activeTabType) : std::nullopt;
}

} // namespace

void CurrencyTargetPositionMapper::Describe(Fields& fields) {
    fields.Required("goldIndicator", goldIndicator);
    fields.Required("lifeIndicator", lifeIndicator);
    fields.Required("playButtonArea", playButtonArea);
    fields.Required("homeButton", homeButton);
    fields.Required("leaderboardButton", leaderboardButton);
}

Ref<Node> CurrencyTargetPositionMapper::GetTarget(const std::shared_ptr<Gifts::IGameItem>& item) const {
    if (!item) {
        return nullptr;
    }
    if (const auto* consumable = item->As<Gifts::ConsumableItem>()) {
        return GetTarget(consumable->giftType);
    }
    if (const auto* eventItem = item->As<Gifts::InGameEventItem>()) {
        return GetTarget(eventItem->eventType);
    }
    return item->As<Gifts::BonusLevelScoreItem>() ? leaderboardButton : nullptr;
}

Ref<Node> CurrencyTargetPositionMapper::GetTarget(ConsumableItemType type) const {
    const auto store = StoreController::Instance();
    const bool isStoreOpen = store && store->isStoreOpen;
    const std::optional<MenuTabType> tab = ActiveTab();
    // Gold is settled before the tabs, since the store has an indicator of its own. This also
    // works where there is no active tab, as long as the store is open.
    if (type == ConsumableItemType::Gold && (isStoreOpen || tab == MenuTabType::Store)) {
        return store && store->goldIndicator ? store->goldIndicator->Origin() : nullptr;
    }
    if (!tab) {
        return nullptr;
    }
    switch (*tab) {
    case MenuTabType::Store:
        // Gold does not get this far on the Store tab. A life collected here flies to the home
        // button if the store is closed and has no target if it is open.
        return isStoreOpen ? nullptr : homeButton;
    case MenuTabType::Home:
        return isStoreOpen ? nullptr : GetHomeTarget(type);
    case MenuTabType::Leaderboard:
    case MenuTabType::MiniGames:
        return homeButton;
    // No target here; the one exception is gold with the store open, which has returned above.
    case MenuTabType::Team:
        break;
    }
    return nullptr;
}

Ref<Node> CurrencyTargetPositionMapper::GetHomeTarget(ConsumableItemType type) const {
    switch (type) {
    case ConsumableItemType::Gold:
        return goldIndicator->Origin();
    case ConsumableItemType::Life:
        return lifeIndicator->Origin();
    // Consumables other than gold and lives share one target: the play button that is active at
    // the time of the call.
    default:
        return playButtonArea->ActivePlayButton()->node;
    }
}

Ref<Node> CurrencyTargetPositionMapper::GetTarget(InGameEvents::InGameEventType type) const {
    // An empty tab also differs from Home, so outside the menu an event item gets the home button,
    // where a consumable gets null. Whether the store is open plays no part.
    if (ActiveTab() != MenuTabType::Home) {
        return homeButton;
    }
    const auto event = InGameEvents::Events::Find(type);
    // On the Home tab the event must be collectable and active; a collectable event that is
    // Completed, for example, gives null.
    const bool isCollecting = event.Is<InGameEvents::Interfaces::ICollectable>() &&
                              event->eventState == InGameEvents::InGameEventState::Active;
    return isCollecting ? InGameEvents::Events::ButtonOrigin(*event) : nullptr;
}
