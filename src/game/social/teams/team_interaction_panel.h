#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
namespace Menu::UI::Team {

/// The own team's chat. Until it is built, the page shows only the team's name under its header.
class TeamInteractionPanel : public Component {
public:
    void Describe(Fields& fields) override;

    void SetState(bool isActive);
    void Initialize() {}

private:
    Ref<Text> teamNameText;
};

} // namespace Menu::UI::Team
