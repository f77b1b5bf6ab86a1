/*
 * Decides what the menu pops up when the player arrives. CheckPopUps runs the checks in a fixed
 * order; they append to waitingCommandTemplates, except that the daily bonus and the big update
 * reward go straight to the queue. CheckTutorials builds a list of its own,
 * ArrangeCommandTemplatesToShow turns both lists into the final order, and PushToCommandManager
 * queues the result. Two flags set at construction, isLevelUp and isBackFromLevel, steer which
 * checks apply.
 */
#include "game/menu/flow/pop_up_selection.h"

#include "engine/platform/device.h"
#include "game/daily/bonus/daily_bonus_system.h"
#include "game/daily/win_streaks/golden_win_streak_tutorial.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/inventory/inventory_prize_panel.h"
#include "game/economy/lives/daily_life_gift_panel.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/special/update_reward_panel.h"
#include "game/foundation/constants.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/level_manager.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_flow_controller.h"
#include "game/menu/flow/quest_tutorial.h"
#include "game/menu/menu_controller.h"
#include "game/menu/panels/rate_us_controller.h"
#include "game/menu/panels/social_follow_panel.h"
#include "game/menu/ui/menu_buttons.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/user_inventory_service.h"
#include "game/server/transport/user_login_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/notifications/notification_panel.h"
#include "game/services/notifications/notification_system.h"
#include "game/startup/custom_game_settings.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/startup/time_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/controls/input_handler.h"
#include "game/ui/widgets/guide_hand_controller.h"

using namespace MenuCommands;
using Type = CommandTemplateType;

namespace {

constexpr float HAND_ANGLE_AT_TAB = 100;
constexpr int HAND_SORTING_ORDER = 252;

/// The version whose update reward the player has had; nothing for a player who is too new for one.
std::optional<float> LastRewardedVersion() {
    // A stored version wins over the level count. Without one, a player past the starter levels
    // counts as version 0, so that a big update is still owed to them.
    if (QZPlayerPrefs::HasKey(PlayerprefKeys::lastReceivedAppVersion)) {
        return RemoteDataController::GetVersionValue(QZPlayerPrefs::GetString(PlayerprefKeys::lastReceivedAppVersion));
    }
    const bool isVeteran = UserDataController::Instance()->lastSubmittedLevel > Constants::STARTER_LEVELS;
    return isVeteran ? std::optional(0.0f) : std::nullopt;
}

// Due to a player who went past the last ultimate level and has no bonus level stored yet.
bool IsUltimateModeRewardDue() {
    return !QZPlayerPrefs::HasKey(PlayerprefKeys::bonusLevelIndex) &&
           QZPlayerPrefs::GetInt(PlayerprefKeys::ultimateModeLevelIndex) > Constants::MAX_ULTIMATE_LEVEL;
}

void PointAt(const Ref<MenuButton>& tab) {
    GuideHandController::Instance()->SetRotation(HAND_ANGLE_AT_TAB);
    GuideHandController::Instance()->Click(tab->node->Position(), GuideHandController::ENDLESS, "UI",
                                           HAND_SORTING_ORDER);
    // The hand clicks endlessly, so the next touch anywhere has to stop it.
    InputHandler::Instance()->EnableInputDown([](Vec2) { GuideHandController::Instance()->Stop(); });
}

// A streak that does not exist counts as not ready.
bool IsReadyToInfo(const Ref<WinStreakBase>& streak) {
    return streak && streak->State() == SystemState::ReadyToInfo;
}

void PushToCommandManager(const CommandTemplate& candidate) {
    // The type of the data picks the kind of command: a panel first, then a tutorial, then a bare
    // task queued under the name of its type. A candidate with neither such data nor a task is
    // dropped without a word.
    if (const Ref<Panel> panel = candidate.commandData.As<Panel>()) {
        QueuePanel(panel, candidate.task);
    } else if (const Ref<ITutorial> tutorial = candidate.commandData.As<ITutorial>()) {
        CommandManager::PushCommandInMainFlow(Commands::TutorialCommand::Create(tutorial, candidate.task), false,
                                              false);
    } else if (candidate.task) {
        Queue(EnumName(candidate.type), candidate.task);
    }
}

} // namespace

// The menu controller and its UI controller must be set by now, since both are dereferenced here.
// The level flag is read once, so that the checks of one pass agree on it.
PopUpSelection::PopUpSelection(MenuFlowController& flow, bool isLevelUp)
    : flow(flow), menu(*flow.menuController->menuUIController), isLevelUp(isLevelUp),
      isBackFromLevel(LevelManager::Instance()->anyLevelEntered) {}

void PopUpSelection::CheckPopUps() {
    CheckDailyBonus();
    // On the first session of a day the pass ends after the daily bonus, as long as no level was
    // entered. When the player comes back from a level that same day, isBackFromLevel is true and
    // the other checks run.
    const bool hasJustBegunTheDay = TimeController::Instance()->isItFirstSessionOfTheDay == true && !isBackFromLevel;
    if (MenuFlowController::isDebugMode || hasJustBegunTheDay) {
        return;
    }
    CheckUpdateRewards();
    CheckInformationPopUp();
    AskEvents(MenuCheck::WeeklyContestReward, waitingCommandTemplates);
    AskEvents(MenuCheck::StreakPath, waitingCommandTemplates);
    if (!AskEvents(MenuCheck::SeasonPass, waitingCommandTemplates)) {
        CheckMonetizationOffers();
    }
    CheckMiniGamePopUp();
    AskEvents(MenuCheck::RaceEvents, waitingCommandTemplates);
    AskEvents(MenuCheck::MonetizationEvents, waitingCommandTemplates);
    AskEvents(MenuCheck::OtherEvents, waitingCommandTemplates);
    CheckOtherPopUps();
    // Nothing collected above reaches the queue before this point, because the arranging needs the
    // full list. A check added below this loop would have its candidates ignored.
    for (const CommandTemplate& candidate : ArrangeCommandTemplatesToShow(waitingCommandTemplates, CheckTutorials())) {
        PushToCommandManager(candidate);
    }
}

void PopUpSelection::Add(Type type, Ref<Object> commandData, Commands::CommandTask task) {
    waitingCommandTemplates.push_back({.type = type, .commandData = commandData, .task = std::move(task)});
}

void PopUpSelection::CheckDailyBonus() {
    // Queued directly, without the arranging, so it also shows in the passes that CheckPopUps cuts
    // short. The system may not exist.
    if (DailyBonusSystem::Instance() && DailyBonusSystem::Instance()->CheckDailyBonus()) {
        const Ref<Panel> panel = menu.DailyBonusPanel();
        QueuePanel(panel, Instant([panel] { panel->Initialize(); }));
    }
}

void PopUpSelection::CheckUpdateRewards() {
    const std::optional<float> rewardedVersion = LastRewardedVersion();
    // A version of 0 makes any big update above 0 due. An empty one, for a new player, falls
    // through to the last branch.
    if (rewardedVersion &&
        RemoteDataController::GetVersionValue(Constants::LAST_BIG_UPDATE_VERSION) > *rewardedVersion) {
        const Ref<UpdateRewardPanel> panel = menu.UpdateRewardPanel();
        QueuePanel(panel, Instant([panel] { panel->Initialize(UpdateRewardPanel::RewardType::BigUpdate); }));
    } else if (rewardedVersion && IsUltimateModeRewardDue()) {
        // The panel's task queues the pointing as a command of its own, rather than pointing while
        // the panel is showing.
        const Action pointAtTab = [tab = menu.GetMenuButton(MenuTabType::Leaderboard)] { PointAt(tab); };
        Add(Type::UltimateModeRewardPanel, menu.UltimateModeRewardPanel(),
            Instant([pointAtTab] { Queue("PointAtLeaderboard", Instant(pointAtTab)); }));
    } else {
        // Reached when no reward is due, so that a new player starts from the current version. The
        // branches above leave the stored version alone: written there, it would hide a reward
        // that the player has not had.
        QZPlayerPrefs::SetString(PlayerprefKeys::lastReceivedAppVersion, Device::AppVersion());
    }
}

void PopUpSelection::CheckInformationPopUp() {
    const UserDataController& progress = *UserDataController::Instance();
    // While bonus mode can be activated, new levels are not announced, even when the inner test
    // adds nothing. That test fails once a bonus level is stored and the mode is active.
    if (progress.CanBonusModeBeActivated()) {
        if (!QZPlayerPrefs::HasKey(PlayerprefKeys::bonusLevelIndex) || !progress.IsBonusModeActive()) {
            Add(Type::BonusModeInfoPanel, menu.BonusModeInfoPanel());
        }
    } else if (progress.NewLevelsDetected()) {
        Add(Type::NewLevelsPanel, menu.NewLevelsPanel());
    }
}

void PopUpSelection::CheckOtherPopUps() {
    if (isBackFromLevel) {
        if (RateUsController::ReadyToShow()) {
            Add(Type::RateUsPanel, menu.RateUsPanel());
        }
        if (ZubZorphServices::UserLoginService().IsReadyToShowFacebookInfo()) {
            Add(Type::FacebookLoginPanel, menu.FacebookLoginPanel());
        }
        // These two wait for a level that was won; coming back from a lost one is not enough.
        if (isLevelUp) {
            CheckGoldenWinStreak();
            TryToAddSocialFollowPanelCommand();
        }
    } else {
        // The gifts belong to a start of the game, before any level was entered.
        if (LifeSystem::Instance()->CheckDailyLifeGift()) {
            Add(Type::DailyLifeGiftPanel, menu.DailyLifeGiftPanel());
        }
        // An empty catalog id means that no inventory is waiting.
        if (!ZubZorphServices::UserInventoryService().TryToGetNextAvailableInventory().catalogId.empty()) {
            Add(Type::InventoryPrizePanel, menu.InventoryPrizePanel());
        }
    }
    // From here on the checks apply both after a level and at a start.
    CheckNotificationPanel();
    if (isLevelUp && menu.LevelDetailsPanel()->IsReadyToShow()) {
        Add(Type::LevelDetailsPanel, menu.LevelDetailsPanel());
    }
}

void PopUpSelection::CheckGoldenWinStreak() {
    auto& streaks = *WinStreakSystem::Instance();
    if (!streaks.IsStreakActive() || streaks.PrimaryWinStreak()->GetStreakType() != StreakType::Golden) {
        return;
    }
    const auto golden = streaks.GoldenStreak();
    // The count must equal the maximum: if that is 5, a streak of 4 adds nothing, even with the
    // flag set.
    if (golden->isReadyToDisplayGoldenStreakPanel && golden->StreakCount() == golden->MaxStreakLevel()) {
        Add(Type::GoldenWinStreakPanel, menu.GoldenWinStreakPanel());
    }
}

void PopUpSelection::TryToAddSocialFollowPanelCommand() {
    // At most one network is added in a pass, and Facebook goes first. Instagram gets its turn
    // when Facebook's panel was seen, its page is followed, or the player is below its start
    // level.
    for (const SocialType type : {SocialType::Facebook, SocialType::Instagram}) {
        const SocialNetwork& network = SocialNetwork::Of(type);
        if (!QZPlayerPrefs::GetBool(network.seenKey) && !network.IsFollowed() &&
            UserDataController::Instance()->lastSubmittedLevel >= network.popUpStartLevel) {
            Add(Type::SocialFollowPanel, menu.GetSocialFollowPanel(type));
            return;
        }
    }
}

void PopUpSelection::CheckNotificationPanel() {
    using Notifications::NotificationSystem;
    const auto trigger = NotificationSystem::Instance()->GetNotificationPanelTriggerType(isLevelUp);
    if (trigger != Notifications::NotificationPanelTriggerType::None &&
        NotificationSystem::Instance()->CanShowPanel(trigger)) {
        const auto panel = menu.NotificationPanel().As<Notifications::NotificationPanel>();
        // The trigger is captured by value, so the panel is set up for the same reason that passed
        // CanShowPanel.
        Add(Type::NotificationPanel, panel, Instant([panel, trigger] { panel->Initialize(trigger); }));
    }
}

std::vector<CommandTemplate> PopUpSelection::CheckTutorials() {
    std::vector<CommandTemplate> tutorials;
    // A return from a level without a level-up brings no tutorial.
    if (!CustomGameSettings::IsTutorialSystemActive || (isBackFromLevel && !isLevelUp)) {
        return tutorials;
    }
    const auto add = [&](Type type, Ref<Object> commandData, Action activate) {
        tutorials.push_back({.type = type, .commandData = commandData, .task = Instant(std::move(activate))});
    };
    if (const auto& eventTutorials = flow.menuController->inGameEventTutorialManager) {
        // This assignment replaces the whole list, so it must stay ahead of everything that
        // appends; moved lower, it would throw those tutorials away.
        tutorials = eventTutorials->CheckTutorials();
    }
    // The events add to the local list here, not to the waiting one, so their tutorials compete
    // with the others in KeepMostImportant.
    AskEvents(MenuCheck::Tutorials, tutorials);
    // The two streaks share one type, and the classic one goes first, so at most one of them is
    // added here.
    if (IsReadyToInfo(WinStreakSystem::Instance()->ClassicStreak())) {
        tutorials.push_back({.type = Type::WinStreakTutorial, .commandData = menu.ClassicWinStreakPanel()});
    } else if (IsReadyToInfo(WinStreakSystem::Instance()->GoldenStreak())) {
        // The task holds its own reference to the tutorial, because it may run after this
        // selection is gone. The menu button is switched on first, before the tutorial starts.
        add(Type::WinStreakTutorial, flow.goldenWinStreakTutorial, [tutorial = flow.goldenWinStreakTutorial] {
            WinStreakSystem::Instance()->GoldenStreak()->ActivateMenuButton(true);
            tutorial->Activate();
        });
    }
    if (flow.questTutorial && flow.questTutorial->IsReady()) {
        add(Type::QuestTutorial, flow.questTutorial, [tutorial = flow.questTutorial] { tutorial->Activate(); });
    }
    // Trims the list in place, after the last source has added to it.
    KeepMostImportant(tutorials);
    return tutorials;
}
