/*
 * Turns an avatar id into a sprite and tracks how far that has come. Show presents a sprite at
 * once if the service has it; otherwise it spins the loading sprite and waits for the load signal.
 * Both ways end in Present, which hands the sprite to the subclass and reports the mode.
 */
#include "game/social/avatars/avatar_view.h"

#include "engine/animation/tween.h"
#include "engine/core/fields.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/signals.h"
#include "game/server/services/avatar_service.h"
#include "game/server/transport/error_codes.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(AvatarSpriteRenderer);

namespace {
constexpr float SPIN_DEGREES_PER_SECOND = -100;
}

void AvatarView::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("loadingSprite", loadingSprite);
}

void AvatarView::OnDisable() {
    CommonSignals::OnLoadAvatarOperationCompleted.Unsubscribe(this);
}

void AvatarView::Show(std::optional<int> avatarId, AvatarType fallbackType) {
    if (avatarId == id && mode == SyncMode::Success) {
        return;
    }
    id = avatarId;
    type = fallbackType;
    // A reused view may still be waiting for its previous avatar.
    CommonSignals::OnLoadAvatarOperationCompleted.Unsubscribe(this);
    if (const Sprite picture = ZubZorphServices::AvatarService().GetAvatar(id, type)) {
        Present(picture, SyncMode::Success, true);
        return;
    }
    Present(loadingSprite, SyncMode::Waiting, false);
    TweenFunctions::PlayLoadingAnimation(node, SPIN_DEGREES_PER_SECOND);
    CommonSignals::OnLoadAvatarOperationCompleted.Subscribe(this, &AvatarView::OnAvatarLoaded);
}

void AvatarView::OnAvatarLoaded(int loadedId, const ZubZorphAPI::Models::GetAvatarInfoResult& result) {
    // The signal also reports loads that other views wait for; these leave the subscription in
    // place.
    if (loadedId != id) {
        return;
    }
    CommonSignals::OnLoadAvatarOperationCompleted.Unsubscribe(this);
    if (result.Success()) {
        Present(ZubZorphServices::AvatarService().GetAvatar(id, type), SyncMode::Success, true);
    } else {
        // An avatar that does not exist counts as settled, so Show does not ask for the same id
        // again. After another error the mode is Fail, and the next Show tries once more.
        const bool isFinal = ErrorCodes::IsReasonOf(result.error, ErrorCodes::AVATAR_NOT_FOUND);
        Present(ZubZorphAPI::AvatarService::DefaultAvatar(type), isFinal ? SyncMode::Success : SyncMode::Fail, false);
    }
}

void AvatarView::Present(const Sprite& picture, SyncMode newMode, bool hasPicture) {
    // The spin has to end before the rotation is reset, or it would turn the new picture.
    Tween::KillTarget(node);
    node->SetLocalRotation(0);
    SetPicture(picture);
    // Set before the report, because UserAvatarImage reads Mode() while handling it.
    mode = newMode;
    OnModeChanged(hasPicture);
}

void AvatarSpriteRenderer::SetPicture(const Sprite& picture) {
    node->Get<SpriteRenderer>()->SetSprite(picture);
}
