#pragma once

#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/level_ui/styles/stylized_component.h"
#include "game/ui/notifications/notification_center.h"

class CustomButton;

namespace InGameEvents {
class ZudOriv;
} // namespace InGameEvents

namespace ZudOrivScreens {
class MastersLeagueSection;
class ZudOrivSection;
} // namespace ZudOrivScreens

/// The season pass's own screen: the stages with their gifts in one section and, once the player has joined it, the
/// league in another, one shown at a time.
class ZudOrivFullScreenPanel : public InGameEvents::InGameEventFullScreenPanel,
                               public Badges::INotificationSender,
                               public IStylizedComponentInitializer {
public:
    NAMED_MEMBER_ENUM(Section, Default, MastersLeague);

    void Describe(Fields& fields) override;
    Badges::NotificationType NotificationTypeToPush() const override { return notificationTypeToPush; }
    const std::vector<Ref<StylizedComponent>>& StylizedComponents() const override { return stylizedComponents; }
    void SetStylizedComponents(std::vector<Ref<StylizedComponent>> components) override {
        stylizedComponents = std::move(components);
    }
    /// The screen takes the look of the pass's season.
    void InitializeStylizedComponents() override;

    Ref<InGameEvents::ZudOriv> ZudOriv() const;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    void ResetPanel() override {}
    void SetState(bool active) override;
    /// Shows one section; one already on show is left as it is unless `force`.
    void SetSectionActive(Section section, bool force);
    /// Rebinds the close and info buttons, sets the header and shows the timer of a calendar pass.
    void InitializeScreen();
    void OnCloseButtonClick();
    /// The premium track's offer, over this screen.
    void ActivationButtonClick();
    /// What was claimed while the screen was open builds once it has gone.
    void BuildEnvironmentItemsOnClose();

    Section ActiveSection() const { return activeSection; }
    Ref<ZudOrivScreens::ZudOrivSection> zudOrivSection;
    Ref<ZudOrivScreens::MastersLeagueSection> mastersLeagueSection;
    bool giftClaimed = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<Ref<StylizedComponent>> stylizedComponents;
    Ref<Node> timer;
    Ref<CustomButton> infoButton;
    Badges::NotificationType notificationTypeToPush = Badges::NotificationType::None;
    Section activeSection = Section::Default;
    /// The league's invitation is made once in the menu's life: its own close brings this screen back.
    bool hasInvitedToLeague = false;
};
