#pragma once

#include "game/server/transport/models/team_models.h"
#include "game/ui/panels/panel.h"

class MembersLayoutItem;
class Text;

namespace Menu::UI::Team {

/// Asks before a member is made co-leader, demoted or kicked out, and sends the change.
class UpdateTeamMemberPanel : public Panel {
public:
    NAMED_MEMBER_ENUM(PanelPurpose, PromoteCoLeader = 0, DemoteCoLeader = 1, KickMemberOut = 2);

    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override {}
    void Initialize(PanelPurpose initializationPurpose, const ZubZorphAPI::Models::UserPreviewInfo& userInfo);
    Task PromoteCoLeaderAsync(std::string userID);
    Task DemoteCoLeaderAsync(std::string userID);
    Task KickOutAsync(std::string userID);

private:
    Task ChangeRole(std::string userID, ZubZorphAPI::Models::UserType userType);

    Ref<CustomButton> noButton;
    Ref<Text> titleText;
    Ref<Text> descriptionText;
};

namespace DetailsPanel {

/// The pop-over beside a member's row with what the viewer may do to that member.
class MemberInteractionPanel : public Component {
public:
    void Describe(Fields& fields) override;

    void SetState(bool isActive, const Ref<MembersLayoutItem>& layoutItem = nullptr);

protected:
    void OnDisable() override;

private:
    /// Listens for the next finger down: inside the pop-over it goes to its buttons, anywhere else it closes the
    /// pop-over and goes on to whatever lies there.
    void CloseOnTouchOutside();
    void StopListeningForTouches();
    void Place(const Ref<MembersLayoutItem>& layoutItem);
    void StartAction(UpdateTeamMemberPanel::PanelPurpose purpose);

    ZubZorphAPI::Models::UserPreviewInfo userPreviewInfo;
    Ref<MembersLayoutItem> currentLayout;
    Ref<Node> popOver;
    /// The pointer that ties the pop-over to its row, on the side that faces the row.
    Ref<Image> pinTransform;
    /// The member list, whose halves decide on which side of a row the pop-over opens.
    Ref<Node> membersLayoutTransform;
    Ref<CustomButton> makeCoFounderButton;
    Ref<CustomButton> demoteCoFounderButton;
    Ref<CustomButton> kickOutButton;
    Sprite interactionPanelArrowTop;
    Sprite interactionPanelArrowBottom;
    bool isListeningForTouches = false;
};

} // namespace DetailsPanel
} // namespace Menu::UI::Team
