/*
 * Draws avatars on a canvas image and lets the button and the selection tick follow the state of
 * the picture. The base class reports each change through OnModeChanged, which switches the button
 * and releases a tick that was waiting for a load.
 */
#include "game/social/avatars/avatar_image.h"

#include "engine/animation/tween.h"
#include "engine/core/fields.h"
#include "engine/ui/image.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(TeamAvatarImage);
REGISTER_TYPE(UserAvatarImage);

namespace {
constexpr float TICK_SECONDS = 0.25f;
}

void AvatarImage::Describe(Fields& fields) {
    AvatarView::Describe(fields);
    fields("customButton", customButton);
}

void AvatarImage::Initialize(std::optional<int> avatarId, Action onClick) {
    // Must come before the move below, which takes the action out of onClick.
    hasAction = bool(onClick);
    if (customButton && hasAction) {
        customButton->SetOnClick(this, std::move(onClick));
    }
    Show(avatarId, avatarType);
    // Show returns early for an avatar that is already there and then reports no mode change, so
    // the button needs its own refresh.
    RefreshButton();
}

void AvatarImage::SetPicture(const Sprite& picture) {
    node->Get<Image>()->SetSprite(picture);
}

void AvatarImage::OnModeChanged(bool hasPicture) {
    showsPicture = hasPicture;
    RefreshButton();
}

void AvatarImage::RefreshButton() {
    if (customButton) {
        customButton->SetEnabled(showsPicture && hasAction);
    }
}

void UserAvatarImage::Describe(Fields& fields) {
    AvatarImage::Describe(fields);
    fields("selectedTick", selectedTick);
}

void UserAvatarImage::SetSelectionState(bool isSelected) {
    if (!selectedTick) {
        return;
    }
    Tween::KillTarget(selectedTick, true);
    selectedTick->SetActive(isSelected);
    // Starts from nothing on each call, so a waiting tick is active but not visible.
    selectedTick->SetLocalScale(0);
    isSelectionWaiting = isSelected && Mode() != SyncMode::Success;
    if (isSelected && !isSelectionWaiting) {
        Tween::Scale(selectedTick, 1, TICK_SECONDS).SetEase(Ease::OutBack);
    }
}

void UserAvatarImage::OnDisable() {
    SetSelectionState(false);
    AvatarImage::OnDisable();
}

void UserAvatarImage::OnModeChanged(bool hasPicture) {
    AvatarImage::OnModeChanged(hasPicture);
    // After a failed load the mode is not Success, so the tick goes on waiting.
    if (isSelectionWaiting) {
        SetSelectionState(true);
    }
}
