/*
 * Makes the menu's pop-ups on demand, shows them through the menu commands, and keeps the starter
 * pack and social follow states up to date. PlainPanel creates a panel once and caches it by name,
 * and the other getters build on it with their own set-up, except for the level details, which
 * come from the game's interface. Methods that merely close or refresh a panel look in the cache
 * instead, so they do not create one. Follow and the settings badge share their state through
 * player preferences.
 */
#include "engine/assets/phrases.h"
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "game/economy/inventory/inventory_prize_panel.h"
#include "game/economy/lives/daily_life_gift_panel.h"
#include "game/economy/special/special_time_period_gift_panel.h"
#include "game/economy/special/update_reward_panel.h"
#include "game/foundation/constants.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/panels/information_panel.h"
#include "game/menu/panels/settings_full_screen_panel.h"
#include "game/menu/panels/social_follow_panel.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/menu/widgets/notification_animation.h"
#include "game/menu/widgets/starter_pack_button.h"
#include "game/shop/starter_pack/starter_pack_controller.h"
#include "game/ui/messages/warning_message_text.h"

using namespace MenuCommands;

// A missing entry and an empty one both count as not yet made, so a lookup elsewhere that leaves
// an empty entry does no harm to the caching. A name without a template makes at() throw.
Ref<Panel> MenuUIController::PlainPanel(const std::string& name, const std::function<void(Panel&)>& setUp) {
    if (!panels[name]) {
        const Ref<Panel> panel = Instantiate<Panel>(panelTemplates.at(name), panelsTransform);
        // Stored before the set-up runs, so a set-up that asks for the same name gets this panel
        // instead of making a second one.
        panels[name] = panel;
        panel->node->SetActive(false);
        if (setUp) {
            setUp(*panel);
        }
    }
    return panels[name];
}

// Initialize runs when the panel is first made; later calls return it as it was left. The first
// request for a name decides its set-up, so a name should be asked for through one getter only.
Ref<Panel> MenuUIController::InitializedPanel(const std::string& name) {
    return PlainPanel(name, [this](Panel& panel) { panel.Initialize(menuController); });
}

// This panel is not in the cache, and the call needs GameManager and its interface controller to
// exist already.
Ref<LevelDetailsPanel> MenuUIController::LevelDetailsPanel() const {
    return GameManager::Instance()->gameUIController->levelDetailsPanel;
}

Ref<UpdateRewardPanel> MenuUIController::UpdateRewardPanel() {
    // Inside the class this name means the method, so the leading colons are needed to reach the
    // type. The other typed getters do the same.
    return PlainPanel("UpdateRewardPanel").As<::UpdateRewardPanel>();
}

Ref<SpecialTimePeriodGiftPanel> MenuUIController::SpecialTimePeriodGiftPanel() {
    return PlainPanel("SpecialTimePeriodGiftPanel").As<::SpecialTimePeriodGiftPanel>();
}

Ref<InventoryPrizePanel> MenuUIController::InventoryPrizePanel() {
    return PlainPanel("InventoryPrizePanel").As<::InventoryPrizePanel>();
}

Ref<DailyLifeGiftPanel> MenuUIController::DailyLifeGiftPanel() {
    return InitializedPanel("DailyLifeGiftPanel").As<::DailyLifeGiftPanel>();
}

Ref<SettingsFullScreenPanel> MenuUIController::SettingsFullScreenPanel() {
    return InitializedPanel("SettingsFullScreenPanel").As<::SettingsFullScreenPanel>();
}

Ref<InformationPanel> MenuUIController::InformationPanel() {
    return InitializedPanel("InformationPanel").As<::InformationPanel>();
}

// Calls Initialize without the menu controller, which is why InitializedPanel does not fit here.
Ref<Panel> MenuUIController::ClassicWinStreakPanel() {
    return PlainPanel("ClassicWinStreakPanel", [](Panel& panel) { panel.Initialize(); });
}

Ref<Panel> MenuUIController::FacebookLoginPanel() {
    return PlainPanel("FacebookLoginPanel", [this](Panel& panel) {
        panel.node->SetSiblingIndex(1);
        panel.Initialize(menuController);
        // Bound after Initialize, so a handler that Initialize may set on this button does not
        // replace it. A panel without an action button skips the step.
        if (const Ref<CustomButton> login = panel.ActionButton()) {
            login->SetOnClick(this, [menu = menuController] { menu->FacebookLogin(); });
        }
    });
}

// One panel serves each network in turn, so its type, Initialize and the click are set again on
// every call, not just on the first. The type goes first, so it is in place when Initialize runs.
// Asking for Instagram re-dresses the same panel that was showing Facebook.
Ref<SocialFollowPanel> MenuUIController::GetSocialFollowPanel(SocialType socialType) {
    const Ref<SocialFollowPanel> panel = PlainPanel("SocialFollowPanel").As<SocialFollowPanel>();
    panel->SetSocialType(socialType);
    panel->Initialize(menuController);
    panel->ActionButton()->SetOnClick(this, [this, socialType] { Follow(socialType); });
    return panel;
}

void MenuUIController::ShowLevelDetailsPanel() {
    ShowNow(LevelDetailsPanel());
}

void MenuUIController::ShowDailySpinPanel() {
    ShowNow(DailySpinPanel());
}

void MenuUIController::ShowSettingsFullscreenPanel() {
    ShowNow(SettingsFullScreenPanel());
}

void MenuUIController::ShowUsernamePanel() {
    ShowLast(UsernamePanel());
}

void MenuUIController::OpenUserInfoPanel() {
    ShowNow(UserInfoPanel());
}

void MenuUIController::ShowWinStreakInfoPanel() {
    // Lined up before the streak panel is shown, so the level details are already waiting when it
    // closes.
    ShowNext(LevelDetailsPanel());
    ShowNow(ClassicWinStreakPanel());
}

// Asking whether the panel is displayable creates it on first use, even if a warning is shown
// instead. The warning depends on the cause: an activated pack still has time left, so the
// connection is named, and otherwise the offer is said to be over.
void MenuUIController::ShowStarterPackPanel() {
    if (StarterPackPanel()->Displayable()) {
        ShowLast(StarterPackPanel());
        return;
    }
    const bool hasTimeLeft = StarterPackController::Instance()->IsStarterPackAlreadyActivated();
    WarningMessageText::Warning(Phrases::Get(hasTimeLeft ? "CheckYourConnection" : "SpecialOffer/Finished"));
}

void MenuUIController::CheckStarterPackButton() {
    if (StarterPackController::Instance()->IsStarterPackActive()) {
        starterPackButton->Activate();
    }
}

void MenuUIController::DeactivateNotificationIconInStarterPack() {
    starterPackButton->DeactivateNotificationIcon();
}

// Reads the cache rather than calling StarterPackPanel, so a panel that was never opened is not
// made just to be closed.
void MenuUIController::DeactivateStarterPackPanel() {
    if (const Ref<Panel> panel = panels["StarterPackPanel"]; panel && panel->IsActiveInHierarchy()) {
        panel->Close();
    }
}

void MenuUIController::CheckSettingsNotificationToggleState() {
    if (const auto settings = panels["SettingsFullScreenPanel"].As<::SettingsFullScreenPanel>()) {
        settings->CheckNotificationUI(true);
    }
}

void MenuUIController::SetSettingsButtonNotificationState(bool isActive) {
    settingsButtonNotification->node->SetActive(isActive);
}

// Once both networks are followed or the badge has been seen, that is stored and the badge stays
// off from then on. Otherwise it appears from the start level: if that were 10, a last submitted
// level of 10 would show it, and 9 would leave the badge as it was.
void MenuUIController::CheckSocialFollowStates() {
    const bool followsAll =
        SocialNetwork::Of(SocialType::Facebook).IsFollowed() && SocialNetwork::Of(SocialType::Instagram).IsFollowed();
    if (followsAll || QZPlayerPrefs::GetBool(PlayerprefKeys::settingsSocialNotificationSeen)) {
        QZPlayerPrefs::SetBool(PlayerprefKeys::settingsSocialNotificationSeen, true);
        SetSettingsButtonNotificationState(false);
    } else if (QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel) >=
               Constants::FACEBOOK_FOLLOW_POPUP_START_LEVEL) {
        SetSettingsButtonNotificationState(true);
    }
}

void MenuUIController::Follow(SocialType socialType) {
    if (!Device::IsNetworkReachable()) {
        WarningMessageText::Warning(Phrases::Get("ConnectionError"));
        return;
    }
    // There is a single key for the waiting reward, so a second follow is ignored while it is set;
    // going on would overwrite the first reward.
    if (QZPlayerPrefs::HasKey(PlayerprefKeys::waitingSocialRewardType)) {
        return;
    }
    const SocialNetwork& network = SocialNetwork::Of(socialType);
    const std::string page = Config::Get(network.pageSetting);
    Device::OpenLink(page);
    if (const auto panel = panels["SocialFollowPanel"].As<SocialFollowPanel>()) {
        panel->ShowPageAddress(page);
    }
    // Opening the page counts as the follow. The reward is noted here as waiting, not paid out.
    QZPlayerPrefs::SetEnum(PlayerprefKeys::waitingSocialRewardType, network.reward);
    QZPlayerPrefs::SetBool(network.followedKey, true);
    network.logFollow();
    // Sent last, so listeners find both preferences already written.
    OnSocialPanelInteraction(socialType);
}
