/*
 * Launches the Economy scene with a known sum of gold, then changes and reads holdings through the
 * game's own singletons instead of through touches.
 */
#pragma once

#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "support/journey.h"

using Gifts::ConsumableItem;

/// A journey with short ways to the player's holdings.
class EconomyTest : public Journey {
protected:
    using Item = Gifts::ConsumableItemType;

    /// The managers and widgets alone, with 2000 gold.
    void StartEconomy(std::function<void()> prepare = {}) {
        Launch({.scene = "Economy", .prepare = std::move(prepare)});
        // Comes after the launch, so that nothing `prepare` does to the gold changes the starting
        // sum.
        SetCount(Item::Gold, 2000);
    }

    static void Grant(const std::shared_ptr<Gifts::IGiftItem>& item, bool force = false) {
        GameEconomy::Instance()->CollectItem(item, CurrencyChangeSource::Debugger, true, force);
    }
    // Wraps type and count into a gift item, so that both overloads go through CollectItem.
    static void Grant(Item type, int count, bool force = false) { Grant(ConsumableItem::Counted(type, count), force); }
    static void SetCount(Item type, int count) {
        GameEconomy::Instance()->SetItemCount(type, Gifts::ConsumableItemAmountType::CountBased, count,
                                              CurrencyChangeSource::Debugger);
    }

    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }
    // A reference, not a copy: writing through it changes the data that LifeSystem handed out.
    static LifeData& Lives() { return LifeSystem::Instance()->GetLifeData(); }
    static int Bombs() { return InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::Bomb); }
};
