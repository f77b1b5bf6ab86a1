/*
 * Offers a newly claimed avatar: the action button selects it through the avatar service, the
 * cancel button leaves the selection alone, and both close the panel and log the choice.
 * SetAvatarImage supplies the id that both handlers read back from the image. Opening turns the UI
 * input on if it was off, and closing turns it off again in that case.
 */
#include "game/social/avatars/avatar_claim_panel.h"

#include "engine/ui/ui_events.h"
#include "game/event_face/season.h"
#include "game/foundation/signals.h"
#include "game/server/services/avatar_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/social/avatars/avatar_image.h"

REGISTER_TYPE(AvatarClaimPanel);

using ZubZorphAPI::Models::AvatarType;

void AvatarClaimPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("userAvatarImage", userAvatarImage);
}

void AvatarClaimPanel::Initialize(Ref<MenuController>) {
    actionButton->RemoveAllListeners();
    cancelButton->RemoveAllListeners();
    actionButton->SetOnClick(this, [this] { ChangeButtonOnClick(); });
    cancelButton->SetOnClick(this, [this] { LaterButtonOnClick(); });
}

bool AvatarClaimPanel::IsMastersLeagueTutorialActive() {
    return InGameEvents::Season::HoldsAvatarPanels();
}

bool AvatarClaimPanel::Displayable() {
    if (IsMastersLeagueTutorialActive()) {
        // Asking has a side effect: each refusal also calls the avatar service.
        ZubZorphServices::AvatarService().TryToPushAvatarPanel(false);
        return false;
    }
    return true;
}

Task AvatarClaimPanel::Open(Action callback) {
    // Read before the input is touched, because Close relies on the state from before the opening.
    cachedUIEventSystem = UiEvents::IsEnabled();
    if (!cachedUIEventSystem) {
        CommonSignals::SetInputState(true);
    }
    co_await Panel::Open(std::move(callback));
}

void AvatarClaimPanel::Close(Action callback, bool ignoreCommand) {
    if (!cachedUIEventSystem) {
        CommonSignals::SetInputState(false);
    }
    Panel::Close(std::move(callback), ignoreCommand);
}

void AvatarClaimPanel::SetAvatarImage(int avatarID) {
    userAvatarImage->Initialize(avatarID);
    EventLogger::LogAvatarClaimPanelShowed(AvatarType::User, avatarID);
}

void AvatarClaimPanel::ChangeButtonOnClick() {
    const std::optional<int> id = userAvatarImage->Id();
    // Without an id the tap does nothing and the panel stays open.
    if (!id) {
        return;
    }
    ZubZorphServices::AvatarService().SelectAvatar(*id);
    Close();
    EventLogger::LogNewlyClaimedAvatarSelected(AvatarType::User, *id);
}

void AvatarClaimPanel::LaterButtonOnClick() {
    // The log gets -1 when the image has no id.
    const int id = userAvatarImage->Id().value_or(-1);
    Close();
    EventLogger::LogNewlyClaimedAvatarRejected(AvatarType::User, id);
}
