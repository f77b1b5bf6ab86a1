#pragma once

#include "engine/assets/prefab.h"
#include "engine/core/per_run.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "game/menu/menu_tab_type.h"

#include <map>

class AvatarIndicator;
class CanvasGroup;
class CurrencyTargetPositionMapper;
class DailyLifeGiftPanel;
class GoldIndicator;
class Image;
class InformationPanel;
class InventoryPrizePanel;
class LevelDetailsPanel;
class LifeIndicator;
class WinStreakButton;
class MenuButton;
class MenuController;
class NotificationAnimation;
class Panel;
class PlayButton;
class PlayButtonArea;
class ScrollView;
class SettingsFullScreenPanel;
class SocialFollowPanel;
class SpecialTimePeriodGiftPanel;
class StarterPackButton;
class UpdateRewardPanel;
enum class LevelIndexType;

namespace InAppStore {
enum class SectionType;
enum class StoreOpeningSource;
} // namespace InAppStore

/// The root of the menu's interface: five tabs with their sliding pages, the pop-ups, the mask behind them, and the
/// anchors under which other features put their buttons and panels.
class MenuUIController : public Component {
public:
    void Describe(Fields& fields) override;

    /// The command queue is muted while the pages slide, so a command pushed then is dropped.
    void ChangeTab(MenuTabType target);
    bool TabChangeAnimationActive() const { return tabChangeAnimationActive; }
    /// Whether the node lies on a page of the menu other than the one that shows.
    bool IsOnHiddenPage(const Ref<Node>& node) const;
    /// Turns to the page that holds the node when another page shows, and ends once it is in place.
    Task ShowPageOf(Ref<Node> node);
    Ref<MenuButton> GetMenuButton(MenuTabType type) const;
    /// The room that a tall screen leaves below the bottom bar's usual place, in canvas units.
    TaskOf<float> GetBottomMargin();

    /// Hands the store's panel back to the store, or moves it into the Store tab. Every way out of the menu hands it
    /// back.
    void ResetStorePanel(bool toSingleton);
    void ShowStorePanel(bool fullScene);
    void ShowStorePanel(bool fullScene, InAppStore::StoreOpeningSource storeOpeningSource,
                        std::optional<InAppStore::SectionType> sectionToFocus = std::nullopt);

    /// These fade parts of the menu while a feature plays an animation over it.
    void SetMenuCanvasGroupStates(bool isActive, bool ignoreIndicatorCanvasGroup = false);
    void SetMenuButtonsCanvasGroupState(bool isActive);
    void SetMenuButtonsCanvasIgnoreParentGroupsState(bool ignore);
    void SetMenuButtonsState(bool isActive);
    void SetIndicatorCanvasGroupState(bool isActive);
    void SetBuildAnimationMaskCanvasGroupState(bool isActive);

    Ref<Image> GetPopUpMask() const { return mask; }
    void SetMaskState(bool isActive, float alpha = 0.85f);
    void OverrideMaskCanvas(bool overrideSorting);
    void MaskClick();

    Ref<::GoldIndicator> GoldIndicator() const { return goldIndicator; }
    Ref<::AvatarIndicator> AvatarIndicator() const { return avatarIndicator; }
    void HighlightLifeIndicator(bool highlight);
    void HighlightGoldIndicator(bool highlight);
    void SetGoldIndicatorStoreButtonState(bool isActive);

    /// Acts as a tap on the play button, to lead the player to the next level.
    void InvokePlayButton();
    Ref<PlayButton> GetPlayButton(LevelIndexType type) const;
    void CheckPlayButtons();
    void PlayButtonAnimation(LevelIndexType type, bool isParticleActive);

    void CheckStarterPackButton();
    void DeactivateNotificationIconInStarterPack();
    void DeactivateStarterPackPanel();
    void CheckSettingsNotificationToggleState();
    void SetSettingsButtonNotificationState(bool isActive);
    void CheckSocialFollowStates();

    /// Each pop-up is made, hidden, on first use.
    Ref<::LevelDetailsPanel> LevelDetailsPanel() const;
    Ref<::UpdateRewardPanel> UpdateRewardPanel();
    Ref<::SpecialTimePeriodGiftPanel> SpecialTimePeriodGiftPanel();
    Ref<::InventoryPrizePanel> InventoryPrizePanel();
    Ref<::DailyLifeGiftPanel> DailyLifeGiftPanel();
    Ref<::SettingsFullScreenPanel> SettingsFullScreenPanel();
    Ref<::InformationPanel> InformationPanel();
    /// Dressed for that network.
    Ref<SocialFollowPanel> GetSocialFollowPanel(SocialType socialType);
    Ref<Panel> UserLifePanel() { return InitializedPanel("UserLifePanel"); }
    Ref<Panel> RateUsPanel() { return InitializedPanel("RateUsPanel"); }
    Ref<Panel> NewLevelsPanel() { return InitializedPanel("NewLevelsPanel"); }
    Ref<Panel> BonusModeInfoPanel() { return PlainPanel("BonusModeInfoPanel"); }
    Ref<Panel> UltimateModeRewardPanel() { return PlainPanel("UltimateModeRewardPanel"); }
    Ref<Panel> DailyBonusPanel() { return PlainPanel("DailyBonusPanel"); }
    Ref<Panel> DailySpinPanel() { return PlainPanel("DailySpinPanel"); }
    Ref<Panel> StarterPackPanel() { return InitializedPanel("StarterPackPanel"); }
    Ref<Panel> ClassicWinStreakPanel();
    Ref<Panel> GoldenWinStreakPanel() { return InitializedPanel("GoldenWinStreakPanel"); }
    Ref<Panel> GoldenWinStreakInfoPanel() { return PlainPanel("GoldenWinStreakInfoPanel"); }
    /// Its button signs in with Facebook.
    Ref<Panel> FacebookLoginPanel();
    Ref<Panel> NotificationPanel() { return InitializedPanel("NotificationPanel"); }
    Ref<Panel> PowerUpTutorialPanel() { return InitializedPanel("PowerUpTutorialPanel"); }
    Ref<Panel> AvatarsPanel() { return PlainPanel("AvatarsPanel"); }
    Ref<Panel> AvatarClaimPanel() { return InitializedPanel("AvatarClaimPanel"); }
    Ref<Panel> UserInfoPanel() { return PlainPanel("UserInfoPanel"); }
    Ref<Panel> UsernamePanel() { return PlainPanel("UsernamePanel"); }
    Ref<Panel> ChangeTeamPanel() { return PlainPanel("ChangeTeamPanel"); }
    Ref<Panel> EditTeamPanel() { return PlainPanel("EditTeamPanel"); }
    Ref<Panel> SearchTeamPanel() { return PlainPanel("SearchTeamPanel"); }
    Ref<Panel> TeamDetailsPanel() { return InitializedPanel("TeamDetailsPanel"); }
    Ref<Panel> LeaveTeamPanel() { return PlainPanel("LeaveTeamPanel"); }
    Ref<Panel> UpdateTeamMemberPanel() { return InitializedPanel("UpdateTeamMemberPanel"); }
    Ref<Panel> SaveProgressPanel() { return InitializedPanel("SaveProgressPanel"); }
    Ref<Panel> SignPutPanel() { return InitializedPanel("SignOutPanel"); }

    void ShowLevelDetailsPanel();
    void ShowDailySpinPanel();
    void ShowSettingsFullscreenPanel();
    void ShowUsernamePanel();
    void OpenUserInfoPanel();
    void ShowStarterPackPanel();
    /// The level details come back when it closes.
    void ShowWinStreakInfoPanel();

    Ref<Node> panelsTransform;
    Ref<Node> eventPanelsTransform;
    Ref<Node> eventButtonsParent;
    Ref<Node> leftSideButtonsParent;
    Ref<Node> rightSideButtonsParent;
    Ref<Node> specialOfferButtonParent;
    Ref<Node> trifoldOfferButtonParent;
    /// The store's panel, while the menu holds it.
    Ref<Node> storePanel;
    MenuTabType activeTabType = MenuTabType::Home;
    Signal<MenuTabType> OnChangeTab;
    Signal<SocialType> OnSocialPanelInteraction;

    /// A tab for the next menu scene to open with.
    static inline PerRun<std::optional<MenuTabType>> menuTabToNavigate;

protected:
    void Awake() override;
    void Start() override;

private:
    struct MenuTab {
        void Describe(Fields& fields);

        MenuTabType type = MenuTabType::Home;
        Ref<MenuButton> menuButton;
        Ref<Node> menuPanel;
    };

    void AlignMenuTabs();
    int GetMenuTabIndex(MenuTabType type) const;
    float PagePosition(int tabIndex) const;
    void SetMenuPanelStates();
    Task ChangeTabIndexAsync(MenuTabType target, float duration);
    /// The tab whose page holds the node; empty when it lies on none.
    std::optional<MenuTabType> TabHolding(const Ref<Node>& node) const;
    Task NavigateToRequestedTab();
    void OnScrollFinished();
    void TakeStorePanel();
    Task FitStoreToBottomMargin();
    float MeasureBottomMargin() const;

    /// The set-up runs once, on the new panel.
    Ref<Panel> PlainPanel(const std::string& name, const std::function<void(Panel&)>& setUp = {});
    Ref<Panel> InitializedPanel(const std::string& name);
    void Follow(SocialType socialType);

    Ref<MenuController> menuController;
    Ref<CurrencyTargetPositionMapper> currencyTargetPositionMapper;
    Ref<Image> mask;
    Ref<LifeIndicator> lifeIndicator;
    Ref<::GoldIndicator> goldIndicator;
    Ref<::AvatarIndicator> avatarIndicator;
    Ref<Node> goldIndicatorStoreButton;
    std::vector<Ref<CanvasGroup>> canvasGroups;
    Ref<CanvasGroup> mainCanvasGroup;
    Ref<CanvasGroup> menuButtonsCanvasGroup;
    Ref<CanvasGroup> indicatorCanvasGroup;
    Ref<CanvasGroup> buildAnimationMaskCanvasGroup;
    std::map<std::string, Prefab> panelTemplates;
    float screenWidth = 1152;
    Ref<ScrollView> menuPanelsScrollRect;
    Ref<Node> menuPanelsContent;
    Ref<Image> selectedMenuButtonBackgroundImage;
    Ref<Node> navigationButtons;
    Ref<PlayButtonArea> playButtonArea;
    Ref<StarterPackButton> starterPackButton;
    Ref<Node> questsButton;
    Ref<WinStreakButton> goldenWinStreakButton;
    Ref<NotificationAnimation> settingsButtonNotification;
    std::vector<MenuTab> menuTabs;

    std::map<std::string, Ref<Panel>> panels;
    bool tabChangeAnimationActive = false;
    std::optional<float> bottomMarginHeight;
};
