/*
 * Answers short questions about the menu, power-ups, win streak and events by asking their
 * singletons, and passes two upload requests on to the server services. A missing game manager,
 * power-up, streak or event gives false or an empty sprite rather than an error.
 */
#include "game/economy/neighbours.h"

#include "game/daily/win_streaks/win_streak_system.h"
#include "game/event_face/events.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/power_ups/power_up_controller.h"
#include "game/server/services/user_currency_service.h"
#include "game/server/services/user_data_service.h"
#include "game/server/transport/zub_zorph_services.h"

using InGameEvents::Interfaces::ICollectable;

namespace Economy {

bool IsInMenu() {
    return GameManager::Instance() && GameManager::Instance()->menuController;
}

// PowerUpController must exist by now; just the power-up itself may be missing.
bool IsPowerUpIntroduced(InventoryItemType type) {
    const Ref<PowerUp> powerUp = PowerUpController::Instance()->GetPowerUp(type);
    return powerUp && powerUp->IsAvailable() && !powerUp->IsTutorialMode();
}

bool HasClassicWinStreak() {
    const auto streak = WinStreakSystem::Instance()->ClassicStreak();
    return streak && streak->State();
}

Sprite TokenIconOf(InGameEvents::InGameEventType eventType) {
    const auto event = InGameEvents::Events::Find(eventType).As<ICollectable>();
    return event ? event->TokenIcon() : Sprite();
}

bool CanCollectTokensOf(InGameEvents::InGameEventType eventType) {
    const auto event = InGameEvents::Events::Find(eventType).As<ICollectable>();
    return event && event->CanBeCollectedAsGift();
}

// While ZubZorphServices has no instance, the score is dropped, not kept for later, so it does not
// count towards an upload.
void HintCurrencyUpload(int score) {
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::UserCurrencyService().TryToSyncData(score);
    }
}

void UploadPlayerPrefs() {
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::UserDataService().UpdateUserData(false, false,
                                                           {ZubZorphAPI::Models::UserDataType::PlayerPrefData});
    }
}

} // namespace Economy
