#pragma once

#include "game/foundation/settings/settings.h"
#include "game/menu/menu_tab_type.h"
#include "game/ui/panels/panel.h"

#include <map>

class CanvasGroup;
class CustomToggle;
class MenuUIController;

/// The menu's settings screen: the switches, the follow rewards, the team and the account. What it opens runs over it,
/// in the sub flow.
class SettingsFullScreenPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;

    void CheckNotificationUI(bool withAnimation);
    void ShowTeamSearchPanel();

private:
    struct GameSettingToggle {
        void Describe(Fields& fields);

        Ref<Node> toggleRectangle;
        Ref<Image> background;
    };

    struct FollowButton {
        void Describe(Fields& fields);

        Ref<Node> button;
        Ref<Text> prizeText;
    };

    void ChangeSetting(Settings::SettingType type);
    Task ChangeNotificationsSetting();
    void ShowToggle(Settings::SettingType type, bool withAnimation);

    void ShowTeamSection();
    void SetChatAvailabilityToggleState(bool isOn);
    Task ToggleChatAvailability();
    void OnTeamInfoUpdated();

    /// `prepare` runs once the sub-panel has been shown, `afterwards` once it has closed.
    void ShowSubPanel(Ref<Panel> subPanel, Action afterwards = {}, Action prepare = {});
    void SetInBackground(bool isInBackground);
    void ShowUsernamePanel();
    void ShowSocialFollowPanel(SocialType socialType);
    void SetSocialFollowButtonStates();
    void CheckIfTimeToShowUserID();

    Ref<CanvasGroup> canvasGroup;
    /// Lies over the screen while a sub-panel is open.
    Ref<Node> shade;
    /// In the order of `Settings::SettingType`.
    std::vector<GameSettingToggle> toggles;
    Sprite toggleOnSprite;
    Sprite toggleOffSprite;
    Ref<Node> teamSettingsArea;
    Ref<CustomToggle> changeNicknameButton;
    Ref<CustomToggle> chatAvailabilityButton;
    Ref<Node> socialFollowParent;
    std::map<SocialType, FollowButton> followButtons;
    Ref<Text> userIDText;

    Ref<MenuUIController> menu;
};
