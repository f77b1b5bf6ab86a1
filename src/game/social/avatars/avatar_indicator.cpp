/*
 * Sets up the home page avatar from saved progress and the saved selection. Start picks the
 * button's handler once, by the last submitted level, then shows the avatar and decides whether
 * the dot is due. A player without a saved selection gets a random available avatar, which is
 * stored and also passed to the avatar service.
 */
#include "game/social/avatars/avatar_indicator.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/platform/device.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/menu/widgets/notification_animation.h"
#include "game/server/services/avatar_service.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/avatars/avatar_image.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(AvatarIndicator);

namespace {

int LastSubmittedLevel() {
    return UserDataController::Instance()->lastSubmittedLevel;
}

} // namespace

void AvatarIndicator::Describe(Fields& fields) {
    fields.Required("userAvatarImage", userAvatarImage);
    fields.Required("avatarButton", avatarButton);
    fields.Required("notificationAnimation", notificationAnimation);
}

void AvatarIndicator::Start() {
    avatarButton->RemoveAllListeners();
    // With PROFILE_LEVEL at 8, a last submitted level of 7 gets the warning, which names level 9,
    // while 8 opens the profile.
    if (LastSubmittedLevel() < PROFILE_LEVEL) {
        avatarButton->SetOnClick(this, [] {
            WarningMessageText::Warning(
                Strings::Replace(Phrases::Get("ReachLevel"), "*", std::to_string(PROFILE_LEVEL + 1)));
        });
    } else {
        avatarButton->SetOnClick(this, [this] {
            if (const Ref<MenuController> menu = GameManager::Instance()->menuController) {
                menu->menuUIController->OpenUserInfoPanel();
            }
            if (notificationAnimation->node->IsActiveInHierarchy()) {
                SetNotificationState(false);
            }
        });
    }
    SetAvatarImage();
    CheckNotificationState();
}

void AvatarIndicator::SetAvatarImage() {
    if (!QZPlayerPrefs::HasKey(PlayerprefKeys::selectedAvatar)) {
        ZubZorphAPI::AvatarService& avatars = ZubZorphServices::AvatarService();
        const int avatarId = avatars.RandomAvailableUserAvatarID();
        // Stored before the service hears of it, so that a SetAvatarImage call that follows the
        // selection finds the key and does not draw another avatar.
        QZPlayerPrefs::SetInt(PlayerprefKeys::selectedAvatar, avatarId);
        avatars.SelectAvatar(avatarId);
    }
    userAvatarImage->Initialize(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar));
}

void AvatarIndicator::CheckNotificationState() {
    // Start is the one caller, so the network, clock and login count as they are at that moment.
    // All conditions must hold: a last submitted level of 21 shows no dot, 22 does if the tutorial
    // flag is unset.
    const bool isDue = Device::IsNetworkReachable() && ZubZorphServices::TimeService().IsSynced() &&
                       ZubZorphServices::LoggedOn() && !QZPlayerPrefs::GetBool(PlayerprefKeys::userInfoTutorial) &&
                       LastSubmittedLevel() >= REQUIRED_LEVEL;
    SetNotificationState(isDue);
}

void AvatarIndicator::SetNotificationState(bool isActive) {
    if (isActive) {
        // The node goes on before its animation starts, and below it goes off after the animation
        // has stopped.
        notificationAnimation->node->SetActive(true);
        notificationAnimation->StartAnimation();
    } else {
        notificationAnimation->StopAnimation();
        notificationAnimation->node->SetActive(false);
    }
}
