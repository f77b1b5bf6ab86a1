/*
 * Plays the claim of a finished quest on the quests panel and queues the panels around it. The
 * shared base finds its period's controller and the panel on demand, while the daily and weekly
 * classes each run their own claim. They differ in order: a daily claim books its tokens before
 * the flight, a weekly one after it. Both read the last shown stage before booking, so that
 * LogReachedChests can report afterwards which stage chests were reached. Rows and panels can
 * vanish while an animation is awaited, so their Refs are tested again before further use.
 */
#include "game/daily/quests/quest_ui_controllers.h"

#include "engine/animation/tween.h"
#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_inner_panels.h"
#include "game/daily/quests/quest_system.h"
#include "game/daily/quests/quests_panel.h"
#include "game/economy/presentation/gift_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/scoped_input_off.h"
#include "game/services/analytics/event_logger.h"
#include "game/ui/widgets/progress_field.h"

REGISTER_TYPE(Quests::DailyQuestsUIController);
REGISTER_TYPE(Quests::WeeklyQuestsUIController);

namespace Quests {

namespace {

constexpr float DAILY_FLIGHT_SECONDS = 0.5f;
constexpr float DAILY_FLIGHT_SCALE = 2;
constexpr float WEEKLY_FLIGHT_SCALE = 1.25f;
constexpr float TOKEN_SHRINK_SECONDS = 0.15f;
constexpr float STAGES_SECONDS = 0.5f;

// Dereferences the instance without a test, so it suits code that runs while the system exists.
// Controller() and QuestsPanel() ask for the instance themselves and cope with its absence.
QuestSystem& System() {
    return *QuestSystem::Instance();
}

/// Each stage chest from the one last shown up to the one the score reaches now; the current one only when this
/// claim completed it.
void LogReachedChests(QuestControllerType type, int lastShownStage, bool wasCompleted, const QuestGroup& group) {
    const int current = IStageBasedAdditions::CurrentStageIndex(group);
    // With 1 as the last shown stage and 3 as the current, unfinished one, stages 1 and 2 are
    // logged and 3 is skipped. With both at 2, stage 2 is logged only if it was unfinished before
    // the claim and is finished now.
    for (int stage = lastShownStage; stage <= current; ++stage) {
        if (stage == current && (wasCompleted || !IStageBasedAdditions::IsStageCompleted(group, current))) {
            continue;
        }
        if (type == QuestControllerType::Daily) {
            EventLogger::LogDailyQuestChest(stage, "Reach");
        } else {
            EventLogger::LogWeeklyQuestChest(stage, "Reach");
        }
    }
}

/// The row's token leaves its badge for the bar's icon, growing on a bowed way there.
Tween FlyToken(const Ref<Node>& token, const Ref<Node>& icon, float scale, int bend, float seconds) {
    // With the icon as parent, the icon's own position is the local origin, which is why the path
    // ends at Vec2(0). The token stays there after the flight until ResetTokenTransform returns it
    // to its row. The returned tween is the path; the growth runs beside it for the same time.
    token->SetParent(icon);
    Tween::Scale(token, scale, seconds).SetEase(Ease::InSine);
    std::vector<Vec2> path = Extensions::GetCurvedLocalPath(token->LocalPosition(), Vec2(0), bend);
    return Tween::LocalPath(token, std::move(path), seconds, PathType::CatmullRom).SetEase(Ease::InSine);
}

} // namespace

// Null without a quest system. With one, a missing controller of this kind throws from
// GetQuestController.
Ref<QuestController> QuestUIController::Controller() const {
    const auto& system = QuestSystem::Instance();
    return system ? Ref<QuestController>(&system->GetQuestController(QuestControllerType())) : nullptr;
}

// Stays null while there is no quest system or its UI controller has not registered yet, and the
// next call then tries again. Once found, the panel is kept.
Ref<QuestsPanel> QuestUIController::QuestsPanel() {
    if (!questsPanel) {
        const auto& system = QuestSystem::Instance();
        if (const auto& ui = system ? system->QuestSystemUIController() : nullptr) {
            questsPanel = ui->QuestsPanel();
        }
    }
    return questsPanel;
}

void QuestUIController::OnEnable() {
    if (const Ref<QuestController> controller = Controller()) {
        controller->SetUIController(this);
    }
}

void QuestUIController::CheckQuestContainersStates(std::optional<QuestDifficulty> difficulty) {
    // Until the tab has built its rows there is nothing to refresh.
    if (innerPanel && !innerPanel->Containers().empty()) {
        innerPanel->CheckContainers(difficulty);
    }
}

void QuestUIController::OnQuestUpdated(Quest&) {
    // Takes the panel from the tab's owner instead of calling QuestsPanel(), which would build the
    // whole panel just because a quest's score changed.
    if (!questsPanel && innerPanel) {
        questsPanel = innerPanel->Owner();
    }
    // Only an open panel showing this period is redrawn. The badge below is updated either way.
    if (questsPanel && questsPanel->IsActiveInHierarchy() && questsPanel->ActiveQuestTab() == QuestControllerType()) {
        questsPanel->RefreshSelectedTab();
    }
    if (const Ref<QuestController> controller = Controller()) {
        controller->PushNotification();
    }
}

void QuestUIController::PushQuestsPanel() {
    const Ref<Quests::QuestsPanel> panel = QuestsPanel();
    if (!panel) {
        return;
    }
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel,
                                                                         [panel] {
                                                                             // The command may run well after it was queued, so
                                                                             // the panel is tested again before it is set up.
                                                                             if (panel) {
                                                                                 panel->OnPanelOpened();
                                                                             }
                                                                             return Task();
                                                                         }),
                                          false, true);
}

// Queues in the reverse of the order shown: each command goes to the head of the queue, so the
// info panel, pushed last, comes first and the quests panel follows it.
void QuestUIController::ShowInfoPanel() {
    const auto& ui = System().QuestSystemUIController();
    if (!ui) {
        return;
    }
    const Ref<Quests::QuestsPanel> panel = QuestsPanel();
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel), false, true);
    const Ref<QuestInfoPanel> info = ui->QuestInfoPanel();
    // Copied now, so the queued callback does not depend on this component still being there.
    const Quests::QuestControllerType type = QuestControllerType();
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(info,
                                                                         [info, type] {
                                                                             info->Initialize(type);
                                                                             return Task();
                                                                         }),
                                          true, true);
}

void DailyQuestsUIController::Describe(Fields& fields) {
    fields.Required("questSwitchPanelPrefab", questSwitchPanelPrefab);
}

DailyQuestsController& DailyQuestsUIController::DailyQuestsController() const {
    return System().DailyQuestsController();
}

// Null until QuestSystemUIController has made the quests panel and handed over its inner panel.
Ref<DailyQuestsPanel> DailyQuestsUIController::DailyQuestsPanel() const {
    return Ref<Quests::DailyQuestsPanel>(dynamic_cast<Quests::DailyQuestsPanel*>(innerPanel.Get()));
}

Ref<QuestSwitchPanel> DailyQuestsUIController::QuestSwitchPanel() {
    if (!questSwitchPanel) {
        const auto& ui = System().QuestSystemUIController();
        questSwitchPanel = Instantiate<Quests::QuestSwitchPanel>(questSwitchPanelPrefab, ui->PanelsParent());
        // Hidden from the start; the panel command in ShowQuestSwitchPanel opens it.
        questSwitchPanel->Root()->SetActive(false);
    }
    return questSwitchPanel;
}

void DailyQuestsUIController::ShowQuestSwitchPanel(std::shared_ptr<Quest> quest) {
    const Ref<Quests::QuestSwitchPanel> shown = QuestSwitchPanel();
    const Ref<Quests::QuestsPanel> panel = QuestsPanel();
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(shown,
                                                                        [shown, panel, quest] {
                                                                            // One panel serves every quest, so its buttons are
                                                                            // bound anew at each showing. The quests panel then
                                                                            // moves behind its siblings to let this one show
                                                                            // over it.
                                                                            shown->SetButtonActions(quest);
                                                                            panel->node->SetAsFirstSibling();
                                                                            return Task();
                                                                        }),
                                         true, true);
    System().QuestSystemUIController()->BringQuestsPanelToFrontAfterwards();
}

Task DailyQuestsUIController::CollectQuestGift(Ref<DailyQuestContainer> container) {
    const Ref<DailyQuestsUIController> self = this;
    const auto group = DailyQuestsController().Group();
    // Both values have to be read before CollectGifts raises the score; afterwards the stage
    // reached by this claim could not be told from one finished earlier.
    const int lastShownStage = IStageBasedAdditions::LastShowedStageIndex(*group);
    const bool wasCompleted = IStageBasedAdditions::IsStageCompleted(*group, lastShownStage);
    // Booked and saved before the flight, so a row or panel that closes halfway through loses only
    // the animation.
    container->CollectGifts();
    const Ref<Quests::QuestsPanel> panel = QuestsPanel();
    if (panel && panel->ProgressIcon()) {
        const Ref<Node> token = container->TokenContent();
        co_await FlyToken(token, panel->ProgressIcon(), DAILY_FLIGHT_SCALE, 1, DAILY_FLIGHT_SECONDS).Await();
        if (token) {
            Tween::Scale(token, 0, TOKEN_SHRINK_SECONDS).SetEase(Ease::Linear);
        }
        if (panel) {
            Extensions::Punch(panel->ProgressIcon(), true, 0);
        }
    }
    // The row changes its look once the token has landed. The quest is Claimed by now, so the
    // check leaves the tick and hides the bar.
    if (container) {
        container->DoTickAnimation();
        container->CheckProgressBarAndClaimButton();
        container->ResetTokenTransform();
        DailyQuestsController().PushNotification();
    }
    // Depends on the panel alone: the stages still advance on screen when the row has gone.
    if (panel) {
        co_await panel->ProgressField()->UpdateProgress(*group, group->GroupData().claimedStages, STAGES_SECONDS);
    }
    LogReachedChests(QuestControllerType::Daily, lastShownStage, wasCompleted, *group);
}

void WeeklyQuestsUIController::Describe(Fields& fields) {
    fields("containerCollectAnimationDuration", containerCollectAnimationDuration);
}

WeeklyQuestsController& WeeklyQuestsUIController::WeeklyQuestsController() const {
    return System().WeeklyQuestsController();
}

Ref<WeeklyQuestsPanel> WeeklyQuestsUIController::WeeklyQuestsPanel() const {
    return Ref<Quests::WeeklyQuestsPanel>(dynamic_cast<Quests::WeeklyQuestsPanel*>(innerPanel.Get()));
}

Task WeeklyQuestsUIController::CollectQuestGift(Ref<WeeklyQuestContainer> container) {
    // Copied to a local, since the wait below may outlast this component.
    const float duration = containerCollectAnimationDuration;
    const auto group = WeeklyQuestsController().Group();
    const int lastShownStage = IStageBasedAdditions::LastShowedStageIndex(*group);
    const bool wasCompleted = IStageBasedAdditions::IsStageCompleted(*group, lastShownStage);
    // Input stays off until the coroutine ends. The quest is not Claimed until after the flight,
    // and a second tap on its button in that time would start another claim.
    const ScopedInputOff inputOff;
    const Ref<Quests::QuestsPanel> panel = QuestsPanel();
    const Ref<Node> token = container->TokenContent();
    if (panel && panel->ProgressIcon()) {
        // Not awaited: the flight, the fading reward and the delay below all last the same
        // duration, so the delay covers both, and it also runs when there is no panel.
        FlyToken(token, panel->ProgressIcon(), WEEKLY_FLIGHT_SCALE, -1, duration);
    }
    if (container && container->CurrencyObject()) {
        GiftSystem::Instance()->MoveUpCurrencyObjectAndFadeOut(container->CurrencyObject(), 1, duration);
    }
    co_await DelaySeconds(duration);
    if (token) {
        Tween::Scale(token, 0, TOKEN_SHRINK_SECONDS).SetEase(Ease::Linear);
    }
    if (panel && panel->ProgressIcon()) {
        Extensions::Punch(panel->ProgressIcon(), true, 0);
    }
    // Unlike the daily claim, the reward is booked here, after the animation. If the row has gone
    // by now, nothing is booked and the quest stays unclaimed.
    if (container) {
        container->CollectGifts();
        container->DoTickAnimation();
        container->CheckProgressBarAndClaimButton();
        container->ResetTokenTransform();
    }
    if (panel) {
        co_await panel->ProgressField()->UpdateProgress(*group, group->GroupData().claimedStages, STAGES_SECONDS);
    }
    LogReachedChests(QuestControllerType::Weekly, lastShownStage, wasCompleted, *group);
}

} // namespace Quests
