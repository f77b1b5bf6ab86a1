#pragma once

#include "engine/render/sprite.h"
#include "game/economy/inventory/inventory_item_type.h"
#include "game/event_face/in_game_event_type.h"

/// What the economy's classes ask, in several places, of the rest of the game.
namespace Economy {

bool IsInMenu();
/// Unlocked, and past its tutorial.
bool IsPowerUpIntroduced(InventoryItemType type);
bool HasClassicWinStreak();

/// Empty and false unless such an event is there and collects tokens.
Sprite TokenIconOf(InGameEvents::InGameEventType eventType);
bool CanCollectTokensOf(InGameEvents::InGameEventType eventType);

/// The balances go to the server once these scores add up to 100.
void HintCurrencyUpload(int score);
void UploadPlayerPrefs();

} // namespace Economy
