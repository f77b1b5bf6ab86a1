#pragma once

#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/commands/command_manager.h"

/// Lays the tutorial of an inventory item over the open panel, if the item has one of this kind and it is due.
template <class Tutorial>
bool TryToStartVoucherTutorial(InventoryItemType item) {
    const Ref<ITutorial> registered = InventorySystem::Instance()->GetTutorial(item);
    const Ref<Tutorial> tutorial = registered.As<Tutorial>();
    if (!tutorial || !tutorial->IsReady()) {
        return false;
    }
    const auto activate = [tutorial] {
        tutorial->Activate();
        return Task();
    };
    CommandManager::PushCommandInSubFlow(Commands::TutorialCommand::Create(registered, activate), true, false);
    return true;
}
