/*
 * Fills a grid with a button for each team avatar id that the avatar service returns, and reports
 * a tapped id through a signal. Open waits for the base panel, then Initialize starts Fill without
 * awaiting it, so the grid goes on growing over later frames while the panel already answers taps.
 */
#include "game/social/teams/avatars_panel.h"

#include "game/foundation/signals.h"
#include "game/server/services/avatar_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/avatars/avatar_image.h"

REGISTER_TYPE(Menu::UI::Team::AvatarsPanel);

namespace Menu::UI::Team {

void AvatarsPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("avatarsLayout", avatarsLayout);
    fields.Required("avatarButtonTemplate", avatarButtonTemplate);
}

Task AvatarsPanel::Open(Action callback) {
    const Ref<AvatarsPanel> self = this;
    co_await Panel::Open(std::move(callback));
    if (self) {
        Initialize();
    }
}

void AvatarsPanel::Initialize(Ref<MenuController>) {
    Fill();
}

Task AvatarsPanel::Fill() {
    // Held for the check in the loop, because the panel can be destroyed while AddAvatar waits for
    // the next frame.
    const Ref<AvatarsPanel> self = this;
    RemoveAllListeners();
    cancelButton->SetOnClick(this, [this] { Close(); });
    // No answer from the service counts as an empty set, so no button is added.
    const std::set<int> ids = ZubZorphServices::AvatarService().TeamAvatarIds().value_or(std::set<int>());
    for (const int id : ids) {
        if (!self) {
            co_return;
        }
        co_await AddAvatar(id);
    }
}

Task AvatarsPanel::AddAvatar(int id) {
    // Once the panel is hidden, the remaining ids of a running Fill pass through without a wait.
    // The next opening adds what is missing.
    if (!IsActiveInHierarchy()) {
        co_return;
    }
    const auto found = std::ranges::find_if(
        avatars, [id](const Ref<TeamAvatarImage>& avatar) { return avatar && avatar->Id() == id; });
    const auto onClick = [this, id] { Select(id); };
    // An id that has a button gets no second one. If that button's mode is not Success it is
    // initialized again, so reopening the panel retries it.
    if (found == avatars.end()) {
        const Ref<TeamAvatarImage> avatar = Instantiate<TeamAvatarImage>(avatarButtonTemplate, avatarsLayout);
        avatar->node->SetLocalScale(Vec2(1));
        avatar->node->SetLocalPosition(Vec2(0));
        avatar->Initialize(id, onClick);
        avatars.push_back(avatar);
    } else if ((*found)->Mode() != SyncMode::Success) {
        (*found)->Initialize(id, onClick);
    }
    co_await NextFrame();
}

void AvatarsPanel::Select(int id) {
    Signals::Common::Signal::OnTeamAvatarSelected(id);
    Close();
}

void AvatarsPanel::OnEnable() {
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::Instance()->OnConnectionStatusChanged.Subscribe(this, [this](bool isConnected) {
            if (!isConnected) {
                Close();
            }
        });
    }
}

void AvatarsPanel::OnDisable() {
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::Instance()->OnConnectionStatusChanged.Unsubscribe(this);
    }
}

void AvatarsPanel::Close(Action callback, bool ignoreCommand) {
    // The buttons were made for this grid, not taken from the pool, so they stay for the next opening.
    Panel::Close(std::move(callback), ignoreCommand);
}

} // namespace Menu::UI::Team
