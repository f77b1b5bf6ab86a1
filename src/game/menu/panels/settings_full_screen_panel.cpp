/*
 * Shows the player's settings and leads to the panels that belong to them, such as those for
 * teams, names and social networks. Initialize must come before Open, since it supplies the menu
 * that most methods rely on and subscribes to the events that keep the team and follow sections
 * current. ShowSubPanel moves this screen behind another panel and queues a command that brings it
 * forward again. Settings and server state are read afresh whenever a control is drawn, so the
 * screen keeps no copies of them.
 */
#include "game/menu/panels/settings_full_screen_panel.h"

#include "engine/assets/phrases.h"
#include "engine/platform/device.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_flow_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/panels/social_follow_panel.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/error_codes.h"
#include "game/services/support/helpshift_controller.h"
#include "game/social/names/username_panel.h"
#include "game/ui/controls/custom_toggle.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(SettingsFullScreenPanel);

using MenuCommands::Instant;
using SettingType = Settings::SettingType;

namespace {

constexpr float FADE_IN_SECONDS = 0.15f;
// Distance from the middle: the knob sits at 42 when on and at -42 when off.
constexpr float KNOB_OFFSET = 42;
constexpr float KNOB_SECONDS = 0.2f;
constexpr float KNOB_OVERSHOOT = 1.2f;
constexpr int MOST_NAME_CHANGES = 5;
constexpr char DELETE_ACCOUNT_FAQ[] = "111";

bool IsOn(SettingType type) {
    const Settings& settings = *Settings::Instance();
    switch (type) {
    case SettingType::Music:
        return settings.IsMusicActive();
    case SettingType::Sound:
        return settings.IsSoundActive();
    case SettingType::Haptic:
        return settings.IsHapticActive();
    case SettingType::Notification:
        return settings.IsNotificationActive();
    }
    // Reached only by a value outside the four cases, which then counts as off.
    return false;
}

bool CanChangeName() {
    // A count of 4 still allows one more change, and a count of 5 allows none.
    return QZPlayerPrefs::GetInt(PlayerprefKeys::nicknameSetCount) < MOST_NAME_CHANGES;
}

void Warn(std::string_view phrase) {
    WarningMessageText::Warning(Phrases::Get(phrase));
}

} // namespace

void SettingsFullScreenPanel::GameSettingToggle::Describe(Fields& fields) {
    fields.Required("toggleRectangle", toggleRectangle);
    fields.Required("background", background);
}

void SettingsFullScreenPanel::FollowButton::Describe(Fields& fields) {
    fields.Required("button", button);
    fields.Required("prizeText", prizeText);
}

void SettingsFullScreenPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("shade", shade);
    fields.Required("toggles", toggles);
    fields.Required("toggleOnSprite", toggleOnSprite);
    fields.Required("toggleOffSprite", toggleOffSprite);
    fields.Required("teamSettingsArea", teamSettingsArea);
    fields.Required("changeNicknameButton", changeNicknameButton);
    fields.Required("chatAvailabilityButton", chatAvailabilityButton);
    fields.Required("socialFollowParent", socialFollowParent);
    fields.Required("followButtons", followButtons);
    fields.Required("userIDText", userIDText);
    fields.Operation("ChangeMusicSetting", [this] { ChangeSetting(SettingType::Music); });
    fields.Operation("ChangeSoundSetting", [this] { ChangeSetting(SettingType::Sound); });
    fields.Operation("ChangeHapticSetting", [this] { ChangeSetting(SettingType::Haptic); });
    fields.Operation("ChangeNotificationsSetting", [this] { ChangeNotificationsSetting(); });
    fields.Operation("ContactUs", [] { HelpshiftController::Instance()->ShowFAQs(); });
    fields.Operation("OnClickHowToDeleteAccountButton",
                     [] { HelpshiftController::Instance()->ShowFAQ(DELETE_ACCOUNT_FAQ); });
    // The menu is looked up when the button is pressed, not while the operation is registered, so
    // Describe can run before Initialize.
    fields.Operation("ShowSaveProgressPanel", [this] { ShowSubPanel(menu->SaveProgressPanel()); });
    fields.Operation("ShowTeamSearchPanel", [this] { ShowTeamSearchPanel(); });
    fields.Operation("LeaveTeam", [this] { ShowSubPanel(menu->LeaveTeamPanel()); });
    fields.Operation("ShowUsernamePanel", [this] { ShowUsernamePanel(); });
    fields.Operation("ToggleChatAvailability", [this] { ToggleChatAvailability(); });
    fields.OperationWith<SocialType>("ShowSocialFollowPanel", [this](SocialType type) { ShowSocialFollowPanel(type); });
    fields.Operation("CheckIfTimeToShowUserID", [this] { CheckIfTimeToShowUserID(); });
}

void SettingsFullScreenPanel::Initialize(Ref<MenuController> menuController) {
    // Set before anything else, because the follow buttons are brought up to date at the end of
    // this method and that already calls the menu.
    menu = menuController->menuUIController;
    // Both subscriptions are made in this screen's name. They belong here and not in Open, which
    // runs at each showing and would add them again.
    menu->OnSocialPanelInteraction.Subscribe(this, [this](SocialType) { SetSocialFollowButtonStates(); });
    ZubZorphServices::TeamService().OnCurrentTeamInfosChanged.Subscribe(this,
                                                                        [this](const auto&) { OnTeamInfoUpdated(); });
    SetSocialFollowButtonStates();
}

// Does the whole opening itself instead of calling Panel::Open. The controls are set before the
// node is activated, so the fade starts with the right states.
Task SettingsFullScreenPanel::Open(Action) {
    for (const SettingType type :
         {SettingType::Music, SettingType::Sound, SettingType::Haptic, SettingType::Notification}) {
        // Without animation, so the knobs are already in place when the screen fades in.
        ShowToggle(type, false);
    }
    ShowTeamSection();
    // The ID line starts hidden at each opening, which makes the first call of
    // CheckIfTimeToShowUserID show it and the second copy it.
    userIDText->node->SetActive(false);

    SetInBackground(false);
    node->SetActive(true);
    // A fade still running from before would compete with the new one for the same alpha.
    Tween::KillTarget(canvasGroup);
    Tween::Fade(canvasGroup, 1, FADE_IN_SECONDS).From(0.0f);
    // Opening the screen counts as having seen the social notice, so this is stored and the mark
    // on the settings button is turned off.
    QZPlayerPrefs::SetBool(PlayerprefKeys::settingsSocialNotificationSeen, true);
    menu->SetSettingsButtonNotificationState(false);
    RecordOpening();
    return {};
}

void SettingsFullScreenPanel::ChangeSetting(SettingType type) {
    Settings::Instance()->ToggleSetting(type);
    ShowToggle(type, true);
    // Music and sound need the audio system to take up the new value at once. Other types only
    // have their toggle redrawn.
    if (type == SettingType::Music) {
        SoundAndMusic::Instance()->CheckMusicSettings();
    } else if (type == SettingType::Sound) {
        SoundAndMusic::Instance()->CheckSoundSettings();
    }
}

Task SettingsFullScreenPanel::ChangeNotificationsSetting() {
    co_await Settings::Instance()->ToggleNotificationSettings();
    // The screen may have been destroyed during the wait, for instance by a change of scene, and
    // its members must not be touched then.
    if (IsAlive()) {
        CheckNotificationUI(true);
    }
}

void SettingsFullScreenPanel::CheckNotificationUI(bool withAnimation) {
    // The toggle is drawn from the setting as it stands now, not from what the player asked for,
    // so a change that did not go through shows as such.
    ShowToggle(SettingType::Notification, withAnimation);
}

void SettingsFullScreenPanel::ShowToggle(SettingType type, bool withAnimation) {
    // The enum's value is the index, so the toggles must be listed in the order of SettingType. A
    // missing entry makes at() throw.
    const GameSettingToggle& toggle = toggles.at(static_cast<std::size_t>(type));
    const float knobX = IsOn(type) ? KNOB_OFFSET : -KNOB_OFFSET;
    toggle.background->SetSprite(IsOn(type) ? toggleOnSprite : toggleOffSprite);
    // Quick presses can leave a slide unfinished, and it would pull the knob away from the new
    // position.
    Tween::KillTarget(toggle.toggleRectangle);
    if (withAnimation) {
        Tween::AnchorPosX(toggle.toggleRectangle, knobX, KNOB_SECONDS).SetEase(Ease::OutBack, KNOB_OVERSHOOT);
    } else {
        Extensions::SetAnchoredPositionX(toggle.toggleRectangle, knobX);
    }
}

void SettingsFullScreenPanel::ShowTeamSection() {
    teamSettingsArea->SetActive(ZubZorphServices::TeamService().UserHasATeam());
    // The name toggle is drawn as on while changes are left and as off once they are used up.
    changeNicknameButton->SetIsOnWithoutNotify(CanChangeName());
    SetChatAvailabilityToggleState(ZubZorphServices::TeamService().IsChatAvailable());
}

void SettingsFullScreenPanel::SetChatAvailabilityToggleState(bool isOn) {
    chatAvailabilityButton->SetIsOnWithoutNotify(isOn);
    chatAvailabilityButton->Label()->SetText(Phrases::Get("Chat") + ": " +
                                             Phrases::Get(isOn ? "Settings/On" : "Settings/Off"));
}

Task SettingsFullScreenPanel::ToggleChatAvailability() {
    auto& teams = ZubZorphServices::TeamService();
    // Input is locked for the whole request, so a second press cannot send another change built on
    // the old value.
    CommonSignals::SetInputState(false);
    const auto team = co_await teams.ChangeReceiveMessage(!teams.IsChatAvailable(), true);
    // Released before the result is looked at, so a failed request gives input back as well.
    CommonSignals::SetInputState(true);
    // A failure only brings up a message. On success the label follows the value in the reply
    // rather than the one requested, and it stays as it is if the screen is gone or the reply
    // holds no such value.
    if (!team.Success()) {
        Warn(ErrorCodes::IsReasonOf(team.error, "No internet connection") ? "CheckYourConnection" : "Warning/Unknown");
    } else if (const auto member = team.GetCurrentUserPreviewInfo(); IsAlive() && member && member->receiveMessage) {
        SetChatAvailabilityToggleState(*member->receiveMessage);
    }
}

void SettingsFullScreenPanel::OnTeamInfoUpdated() {
    // Runs at each change of team data but acts only when the screen is showing and the player no
    // longer has a team.
    if (IsActiveInHierarchy() && !ZubZorphServices::TeamService().UserHasATeam()) {
        teamSettingsArea->SetActive(false);
        CommandManager::Rollback(command);
        // The screen may have stepped back for a team panel, so it is brought to the front again.
        // Doing this twice does no harm, as the call sets a state and does not toggle it.
        SetInBackground(false);
    }
}

// Opens another panel over this screen. The optional prepare step runs before the screen moves
// back, and the optional afterwards step runs once it has come forward again.
void SettingsFullScreenPanel::ShowSubPanel(Ref<Panel> subPanel, Action afterwards, Action prepare) {
    // The queued steps hold this reference instead of relying on the call still being under way.
    const Ref<SettingsFullScreenPanel> screen = this;
    const Action stepBack = [screen, prepare] {
        if (prepare) {
            prepare();
        }
        screen->SetInBackground(true);
    };
    const Action comeBack = [screen, afterwards] {
        screen->SetInBackground(false);
        if (afterwards) {
            afterwards();
        }
    };
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(subPanel, Instant(stepBack)), true, false);
    // The way back is queued only if the panel is on screen right after the push. One that refuses
    // to open, as NotBuiltPanel does, gets no return command.
    if (subPanel->IsActiveInHierarchy()) {
        CommandManager::PushCommandInSubFlow(Commands::BaseCommand::Create(Instant(comeBack), "BackToSettings"), false,
                                             false);
    }
}

void SettingsFullScreenPanel::SetInBackground(bool isInBackground) {
    // The shade belongs to the state behind another panel and goes off when the screen returns.
    shade->SetActive(isInBackground);
    // Siblings are drawn in order, so the first lies beneath the others and the last on top.
    isInBackground ? node->SetAsFirstSibling() : node->SetAsLastSibling();
}

void SettingsFullScreenPanel::ShowTeamSearchPanel() {
    ShowSubPanel(menu->SearchTeamPanel());
}

void SettingsFullScreenPanel::ShowUsernamePanel() {
    if (CanChangeName()) {
        const Ref<UsernamePanel> names = menu->UsernamePanel().As<UsernamePanel>();
        // The panel is told that this is a change of name before it takes over. On the way back
        // the limit is checked again, since the change just made may have been the last one
        // allowed.
        ShowSubPanel(
            names, [button = changeNicknameButton] { button->SetIsOnWithoutNotify(CanChangeName()); },
            [names] { names->InitializeForChangeOption(); });
    } else {
        Warn("UserName/AlreadyChanged");
    }
}

void SettingsFullScreenPanel::ShowSocialFollowPanel(SocialType socialType) {
    // The reward flies on the home page. A player back from the page makes way for it at once; one who closed the
    // panel before leaving is back on this screen, and the gold flies when they go home from it.
    ShowSubPanel(menu->GetSocialFollowPanel(socialType), [screen = Ref(this)] {
        // A scene without a flow controller counts as having no reward on the way, and the screen
        // stays open.
        const Ref<MenuFlowController> flow = Scene::FindFirst<MenuFlowController>();
        if (flow && flow->IsSocialRewardTakingOver()) {
            screen->Close({}, true);
        }
    });
}

void SettingsFullScreenPanel::SetSocialFollowButtonStates() {
    // Stays false for an empty list as well as when each network is followed, and the whole follow
    // area is hidden in both cases.
    bool isAnyLeft = false;
    for (const auto& [type, follow] : followButtons) {
        const SocialNetwork& network = SocialNetwork::Of(type);
        follow.prizeText->SetText("+" + network.PrizeText());
        // Each button disappears once its network is followed. With one followed and one not, the
        // area stays and shows the single button left.
        follow.button->SetActive(!network.IsFollowed());
        isAnyLeft = isAnyLeft || !network.IsFollowed();
    }
    socialFollowParent->SetActive(isAnyLeft);
    // The menu shows follow states of its own, so it is told to check them whenever these buttons
    // change.
    menu->CheckSocialFollowStates();
}

void SettingsFullScreenPanel::CheckIfTimeToShowUserID() {
    const std::string userID = QZPlayerPrefs::GetString(PlayerprefKeys::userID);
    // The line's own active flag is the only memory of which press this is, so it is read before
    // being flipped.
    const bool wasShowing = userIDText->node->IsActiveSelf();
    userIDText->node->SetActive(!wasShowing);
    if (!wasShowing) {
        // Version 1.2 with the ID abc gives "v1.2-abc", and without an ID just "v1.2". The line is
        // set in italics while the stored API login flag is off.
        const std::string line = "v" + Device::AppVersion() + (userID.empty() ? "" : "-" + userID);
        userIDText->SetText(QZPlayerPrefs::GetBool(PlayerprefKeys::zubZorphAPILogin) ? line : "<i>" + line + "</i>");
    } else if (!userID.empty()) {
        // The press that hides the line also copies the ID alone, without the version. With no ID
        // it only hides the line, and the clipboard keeps what it had.
        Device::SetClipboard(userID);
        Warn("Copied");
    }
}
