#pragma once

#include "engine/assets/prefab.h"
#include "game/ui/panels/panel.h"

class TeamAvatarImage;

namespace Menu::UI::Team {

/// The team avatars that the game server offers, in a grid. A tap announces the choice and closes the grid; losing the
/// connection closes it too.
class AvatarsPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task Fill();
    /// One button a frame, so that a long grid builds while it shows.
    Task AddAvatar(int id);
    void Select(int id);

    Ref<Node> avatarsLayout;
    /// Made once for each id and kept across openings.
    std::vector<Ref<TeamAvatarImage>> avatars;
    Prefab avatarButtonTemplate;
};

} // namespace Menu::UI::Team
