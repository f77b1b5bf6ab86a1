#include "game/daily/quests/quests_panel.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_system.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/scoped_input_off.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/ui/controls/custom_slider.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/notifications/notification_object.h"
#include "game/ui/widgets/progress_field.h"

REGISTER_TYPE(Quests::QuestContainerStylizedCatalog);
REGISTER_TYPE(Quests::QuestContainer);
REGISTER_TYPE(Quests::QuestsPanel);
REGISTER_TYPE(Quests::QuestsIntroductionPanel);
REGISTER_TYPE(Quests::QuestInfoPanel);
REGISTER_TYPE(Quests::QuestSwitchPanel);
REGISTER_TYPE(Quests::QuestsButton);
REGISTER_TYPE(Quests::QuestsTabBadge);
REGISTER_TYPE(Quests::QuestSystemUIController);

namespace Quests {

namespace {

constexpr float FILL_DELAY_MILLISECONDS = 500;
constexpr float FILL_SECONDS = 0.5f;
constexpr float TOKEN_FLIGHT_SECONDS = 0.5f;
/// A started quest always shows a sliver of its bar.
constexpr float LEAST_SHOWN_RATIO = 0.05f;

float BarValue(int score, int target) {
    const float ratio = target > 0 ? std::abs(static_cast<float>(score) / static_cast<float>(target)) : 0;
    return std::max(score < 1 ? 0.0f : LEAST_SHOWN_RATIO, ratio);
}

QuestSystem& System() {
    return *QuestSystem::Instance();
}

/// Each stage chest from the one last shown up to the one the score reaches now.
void LogReachedChests(QuestControllerType type, int lastShownStage, bool wasCompleted, const QuestGroup& group) {
    const int current = IStageBasedAdditions::CurrentStageIndex(group);
    for (int stage = lastShownStage; stage <= current; ++stage) {
        const bool isCurrentNewlyDone =
            stage != current || (!wasCompleted && IStageBasedAdditions::IsStageCompleted(group, current));
        if (stage == current && !isCurrentNewlyDone) {
            continue;
        }
        if (stage < current || isCurrentNewlyDone) {
            if (type == QuestControllerType::Daily) {
                EventLogger::LogDailyQuestChest(stage, "Reach");
            } else {
                EventLogger::LogWeeklyQuestChest(stage, "Reach");
            }
        }
    }
}

} // namespace

void QuestContainerStylizedCatalog::StylizedContainerPartInfo::Describe(Fields& fields) {
    fields("containerPartType", containerPartType);
    fields("sprites", sprites);
}

void QuestContainerStylizedCatalog::Describe(Fields& fields) {
    fields("containerPartInfos", containerPartInfos);
    fields("colors", colors);
}

Sprite QuestContainerStylizedCatalog::GetStylizedContainerSprite(ContainerPart part, QuestDifficulty difficulty) const {
    const auto info = std::ranges::find(containerPartInfos, part, &StylizedContainerPartInfo::containerPartType);
    return info == containerPartInfos.end() ? Sprite() : info->sprites.at(static_cast<std::size_t>(difficulty));
}

Color QuestContainerStylizedCatalog::GetStylizedContainerTextColor(QuestDifficulty difficulty) const {
    return colors.at(static_cast<std::size_t>(difficulty));
}

void QuestContainer::Describe(Fields& fields) {
    fields.Required("questIcon", questIcon);
    fields.Required("background", background);
    fields.Required("tokenBackground", tokenBackground);
    fields.Required("progressBarBackground", progressBarBackground);
    fields.Required("actionButton", actionButton);
    fields.Required("buttonText", buttonText);
    fields.Required("token", token);
    fields.Required("tokenContent", tokenContent);
    fields.Required("tokenText", tokenText);
    fields.Required("progressText", progressText);
    fields.Required("descriptionText", descriptionText);
    fields.Required("gift", gift);
    fields.Required("giftIcon", giftIcon);
    fields.Required("giftText", giftText);
    fields.Required("progressBar", progressBar);
    fields.Required("questCompletedTick", questCompletedTick);
    fields.Required("selectedFrame", selectedFrame);
    fields.Required("mask", mask);
}

QuestController& QuestContainer::Controller() const {
    return System().GetQuestController(quest->periodType);
}

void QuestContainer::Initialize(std::shared_ptr<Quest> assignedQuest, Ref<QuestsPanel> owner) {
    quest = std::move(assignedQuest);
    panel = std::move(owner);
    const auto& style = QuestContainerStylizedCatalog::Instance();
    descriptionText->SetColor(style->GetStylizedContainerTextColor(quest->difficulty));
    background->SetSprite(style->GetStylizedContainerSprite(ContainerPart::ContainerBG, quest->difficulty));
    tokenBackground->SetSprite(style->GetStylizedContainerSprite(ContainerPart::AmountBG, quest->difficulty));
    progressBarBackground->SetSprite(
        style->GetStylizedContainerSprite(ContainerPart::ProgressBarBG, quest->difficulty));
    tokenText->SetText(std::to_string(quest->token));
    const auto info = Controller().GetQuestInfo(*quest);
    questIcon->SetSprite(info ? info->quest->icon : quest->icon);
    const std::string description = info ? info->quest->description : quest->description;
    descriptionText->SetText(Strings::Replace(Phrases::Get(description), "*", std::to_string(quest->target)));
    const auto items = quest->gift ? quest->gift->AllItems() : Gifts::GiftItems();
    gift->SetActive(quest->periodType == QuestControllerType::Weekly && !items.empty());
    if (!items.empty()) {
        giftIcon->SetSprite(items.front()->GetIconSprite(true));
        giftText->SetText(items.front()->AmountString());
    }
    mask->SetActive(false);
    questCompletedTick->SetActive(false);
    token->SetActive(true);
    CheckProgressBarAndClaimButton();
}

void QuestContainer::SetProgressBar() {
    progressText->SetText(fmt::format("{}/{}", quest->lastShownScore, quest->target));
    progressBar->SetValue(BarValue(quest->lastShownScore, quest->target));
}

void QuestContainer::ShowButton(const std::string& phrase, Action action) {
    buttonText->SetText(Phrases::Get(phrase));
    actionButton->node->SetActive(true);
    actionButton->SetOnClick(this, std::move(action));
}

void QuestContainer::CheckProgressBarAndClaimButton() {
    if (quest->periodType == QuestControllerType::Daily) {
        CheckDailyState();
    } else {
        CheckWeeklyState();
    }
    if (quest->score != quest->lastShownScore) {
        UpdateProgressBar();
    }
}

void QuestContainer::CheckDailyState() {
    const auto daily = System().DailyQuestsController().Quests();
    const auto showBar = [this](bool shown) {
        progressBar->node->SetActive(shown);
        progressText->node->SetActive(shown);
    };
    mask->SetActive(false);
    if (quest->Claimed()) {
        selectedFrame->SetActive(false);
        token->SetActive(false);
        actionButton->node->SetActive(false);
        showBar(false);
        questCompletedTick->SetActive(true);
        return;
    }
    if (quest->state == QuestState::Active || quest->ReadyToBeClaimed()) {
        selectedFrame->SetActive(quest->state == QuestState::Active);
        token->SetActive(true);
        showBar(true);
        actionButton->node->SetActive(false);
        SetProgressBar();
        return;
    }
    selectedFrame->SetActive(false);
    showBar(false);
    const bool hasTime = daily && daily->remainingSeconds >= 1;
    const bool isDifficultyDone =
        daily->AnyClaimedQuestExist(quest->difficulty) || daily->AnyClaimableQuestExist(quest->difficulty);
    if (hasTime && !isDifficultyDone) {
        if (daily->AnySelectedQuestExist(quest->difficulty)) {
            ShowButton("TrendQuests/Switch", [this] {
                if (const auto& ui = System().QuestSystemUIController()) {
                    ui->ShowQuestSwitchPanel(quest);
                }
            });
        } else {
            ShowButton("TrendQuests/Choose", [this] { ChooseQuest(); });
        }
        return;
    }
    token->SetActive(false);
    actionButton->node->SetActive(false);
    mask->SetActive(true);
}

void QuestContainer::CheckWeeklyState() {
    mask->SetActive(false);
    selectedFrame->SetActive(false);
    if (quest->ReadyToBeClaimed() && quest->lastShownScore >= quest->score) {
        progressBar->node->SetActive(false);
        progressText->node->SetActive(false);
        ShowButton("Gifts/Claim", [this] { CollectQuestGift(); });
        return;
    }
    actionButton->node->SetActive(false);
    if (quest->Claimed()) {
        progressBar->node->SetActive(false);
        progressText->node->SetActive(false);
        token->SetActive(false);
        gift->SetActive(false);
        questCompletedTick->SetActive(true);
        return;
    }
    progressBar->node->SetActive(true);
    progressText->node->SetActive(true);
    SetProgressBar();
}

void QuestContainer::ChooseQuest() {
    System().DailyQuestsController().SelectQuest(quest);
    if (panel) {
        panel->CheckContainers(quest->difficulty);
    }
}

Task QuestContainer::UpdateProgressBar() {
    if (quest->score == quest->lastShownScore) {
        co_return;
    }
    const Ref<QuestContainer> self = this;
    const auto shown = quest;
    const bool reachesTarget = shown->score >= shown->target;
    std::optional<ScopedInputOff> inputOff;
    if (reachesTarget && shown->periodType == QuestControllerType::Daily) {
        inputOff.emplace();
    }
    const int from = shown->lastShownScore;
    if (!reachesTarget) {
        shown->lastShownScore = shown->score;
    }
    co_await Delay(FILL_DELAY_MILLISECONDS);
    if (!self) {
        co_return;
    }
    Tween::IntValue(this, from, shown->score, FILL_SECONDS, [this, shown](int value) {
        progressText->SetText(fmt::format("{}/{}", value, shown->target));
    }).SetEase(Ease::Linear);
    co_await Tween::SliderValue(progressBar, BarValue(shown->score, shown->target), FILL_SECONDS)
        .SetEase(Ease::Linear)
        .Await();
    if (!self) {
        co_return;
    }
    if (reachesTarget) {
        shown->lastShownScore = shown->score;
    }
    if (shown->ReadyToBeClaimed()) {
        shown->Unbind();
        if (shown->periodType == QuestControllerType::Daily) {
            co_await CollectQuestGift();
            co_return;
        }
    }
    CheckProgressBarAndClaimButton();
}

void QuestContainer::CollectGifts() {
    Controller().IncreaseScore(quest->token);
    if (quest->periodType == QuestControllerType::Weekly && quest->gift) {
        GameEconomy::Instance()->CollectItems(quest->gift->AllItems(), CurrencyChangeSource::WeeklyQuests, true, false);
    }
    quest->state = QuestState::Claimed;
    System().SaveQuestsDataToCloud();
    if (quest->periodType == QuestControllerType::Weekly) {
        EventLogger::LogWeeklyQuestClaimed(*quest);
    }
}

Task QuestContainer::CollectQuestGift() {
    const Ref<QuestContainer> self = this;
    const ScopedInputOff inputOff;
    const auto& group = Controller().Group();
    const int lastShownStage = IStageBasedAdditions::LastShowedStageIndex(*group);
    const bool wasCompleted = IStageBasedAdditions::IsStageCompleted(*group, lastShownStage);
    const QuestControllerType type = quest->periodType;
    CollectGifts();
    if (panel && panel->ProgressIcon()) {
        const Ref<Node> flying = tokenContent;
        const Ref<Node> home = flying->Parent();
        // Over the list, whose viewport would clip it on its way up to the bar.
        flying->SetParent(panel->node);
        co_await Tween::Move(flying, panel->ProgressIcon()->Position(), TOKEN_FLIGHT_SECONDS)
            .SetEase(Ease::InSine)
            .Await();
        if (!self) {
            if (flying) {
                Destroy(flying);
            }
            co_return;
        }
        flying->SetParent(home);
        flying->SetLocalPosition(Vec2(0));
    }
    questCompletedTick->SetActive(true);
    CheckProgressBarAndClaimButton();
    if (panel) {
        co_await panel->UpdateProgress(FILL_SECONDS);
    }
    LogReachedChests(type, lastShownStage, wasCompleted, *group);
}

void QuestsPanel::Describe(Fields& fields) {
    FullScreenPanel::Describe(fields);
    fields.Required("tabButtons", tabButtons);
    fields.Required("tabLists", tabLists);
    fields.Required("tabRows", tabRows);
    fields.Required("progressField", progressField);
    fields.Required("progressIcon", progressIcon);
    fields.Required("descriptionText", descriptionText);
    fields.Required("timerText", timerText);
    fields.Required("containerPrefab", containerPrefab);
    fields.Operation("ShowDaily", [this] { SelectTab(0); });
    fields.Operation("ShowWeekly", [this] { SelectTab(1); });
    fields.Operation("ShowInfo", [this] {
        if (System().IsSystemAvailable() && System().QuestSystemUIController()) {
            System().QuestSystemUIController()->ShowInfoPanel(static_cast<QuestControllerType>(selectedTab));
        }
    });
}

int QuestsPanel::InitialSelectedTabIndex() const {
    if (System().DailyQuestsController().IsInteractable()) {
        return 0;
    }
    return System().WeeklyQuestsController().IsInteractable() ? 1 : 0;
}

std::optional<QuestControllerType> QuestsPanel::ActiveQuestTab() const {
    return static_cast<QuestControllerType>(selectedTab);
}

QuestController& QuestsPanel::SelectedController() const {
    return System().GetQuestController(static_cast<QuestControllerType>(selectedTab));
}

void QuestsPanel::OnPanelOpened() {
    SelectTab(InitialSelectedTabIndex());
}

void QuestsPanel::SelectTab(int index) {
    selectedTab = index;
    for (int tab = 0; tab < std::ssize(tabLists); ++tab) {
        tabLists[tab]->SetActive(tab == index);
        tabButtons[tab]->SetInteractable(tab != index);
    }
    if (index == 0) {
        System().DailyQuestsController().SetQuestsTabSeen(true);
    } else {
        System().WeeklyQuestsController().SortQuests();
    }
    System().DailyQuestsController().PushNotification();
    System().WeeklyQuestsController().PushNotification();
    SetProgressBar();
    const auto& group = SelectedController().Group();
    const std::string tab = index == 0 ? "Daily" : "Weekly";
    descriptionText->SetPhrase(
        fmt::format("TrendQuests/{}/{}", tab, group && group->IsCompleted() ? "Completed" : "Active"));
    FillRows();
}

void QuestsPanel::FillRows() {
    const auto& group = SelectedController().Group();
    const Ref<Node> list = tabRows.at(selectedTab);
    for (const Ref<QuestContainer>& container : containers) {
        if (container) {
            DestroyImmediate(container->node);
        }
    }
    containers.clear();
    shownGroup = group;
    if (!group) {
        return;
    }
    for (const auto& quest : group->quests) {
        const Ref<QuestContainer> container = Instantiate<QuestContainer>(containerPrefab, list);
        container->node->SetName(quest->id);
        container->Initialize(quest, this);
        containers.push_back(container);
    }
    Layout::RebuildNow(list);
}

void QuestsPanel::RefreshSelectedTab() {
    SetProgressBar();
    CheckContainers();
}

void QuestsPanel::CheckContainers(std::optional<QuestDifficulty> difficulty) {
    if (shownGroup != SelectedController().Group()) {
        FillRows();
        return;
    }
    for (const Ref<QuestContainer>& container : containers) {
        if (container && (!difficulty || container->AssignedQuest()->difficulty == *difficulty)) {
            container->CheckProgressBarAndClaimButton();
        }
    }
}

void QuestsPanel::SetProgressBar() {
    const auto& group = SelectedController().Group();
    if (!group) {
        return;
    }
    std::vector<std::shared_ptr<Gifts::Gift>> gifts;
    for (int stage = 0; stage < group->StageCount(); ++stage) {
        gifts.push_back(group->StageAt(stage).gift);
    }
    progressField->Initialize(
        UI::ProgressField::Progress::Of(*group), gifts, SelectedController().TokenIcon(),
        group->GroupData().claimedStages, [this](int stage) { ShowGiftDetails(stage); },
        [this](int stage) { ClaimRewards(stage); }, true);
}

Task QuestsPanel::UpdateProgress(float duration) {
    const auto& group = SelectedController().Group();
    if (!group) {
        return {};
    }
    return progressField->UpdateProgress(*group, group->GroupData().claimedStages, duration);
}

void QuestsPanel::ClaimRewards(int stage) {
    const QuestControllerType type = static_cast<QuestControllerType>(selectedTab);
    const Ref<QuestsPanel> self = this;
    QuestController& controller = SelectedController();
    const Ref<Node> chest = progressField->node;
    controller.ClaimGifts(stage, chest, [self, stage, type] {
        if (self) {
            self->progressField->UpdateChestUIs(System().GetQuestController(type).Group()->GroupData().claimedStages);
        }
        if (type == QuestControllerType::Weekly) {
            EventLogger::LogWeeklyQuestChest(stage, "Claim");
        } else {
            EventLogger::LogDailyQuestChest(stage, "Claim");
        }
    });
}

void QuestsPanel::ShowGiftDetails(int stage) {
    const auto& group = SelectedController().Group();
    if (group->IsClaimed(stage)) {
        WarningMessageText::Warning(Phrases::Get("InGameEvents/ZudOriv/AlreadyCollected"));
        return;
    }
    std::string description;
    if (!IStageBasedAdditions::IsStageCompleted(*group, stage)) {
        const int missing = IStageBasedAdditions::GetCumulativeRequiredScore(*group, stage) -
                            IStageBasedAdditions::CurrentScore(*group);
        description = Strings::Replace(Phrases::Get("TrendQuests/YouNeedMoreKeys"), "*", std::to_string(missing));
    }
    if (const auto& game = GameManager::Instance(); game && game->gameUIController) {
        game->gameUIController->ShowGiftDetailsPanel(progressField->node, group->StageAt(stage).gift,
                                                     GameUIController::Position::Below, nullptr, description);
    }
}

void QuestsPanel::Update() {
    if (const auto& group = SelectedController().Group()) {
        timerText->SetText(Extensions::GetTimerText(group->remainingSeconds, true));
    }
}

void QuestSwitchPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("confirmButton", confirmButton);
    fields.Required("declineButton", declineButton);
}

void QuestSwitchPanel::SetButtonActions(std::shared_ptr<Quest> quest) {
    confirmButton->SetOnClick(this, [this, quest] {
        const auto daily = System().DailyQuestsController().Quests();
        if (daily && daily->remainingSeconds > 0) {
            System().DailyQuestsController().SelectQuest(quest);
            if (const auto& ui = System().QuestSystemUIController()) {
                ui->QuestsPanel()->CheckContainers(quest->difficulty);
            }
        }
        Close();
    });
    declineButton->SetOnClick(this, [this] { Close(); });
}

void QuestInfoPanel::QuestDescriptionField::Describe(Fields& fields) {
    fields("controllerType", controllerType);
    fields.Required("description", description);
    fields.Required("questSprite", questSprite);
    fields.Required("tokenSprite", tokenSprite);
}

void QuestInfoPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("questImage", questImage);
    fields.Required("tokenImage", tokenImage);
    fields.Required("descriptionText", descriptionText);
    fields.Required("fields", this->fields);
}

void QuestInfoPanel::Initialize(QuestControllerType type) {
    const auto field = std::ranges::find(fields, type, &QuestDescriptionField::controllerType);
    if (field != fields.end()) {
        questImage->SetSprite(field->questSprite);
        tokenImage->SetSprite(field->tokenSprite);
        descriptionText->SetText(Phrases::Get(field->description));
    }
    if (const auto& group = System().GetQuestController(type).Group()) {
        group->systemState = SystemState::Active;
        System().SaveData();
    }
}

void QuestsIntroductionPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("descriptionText", descriptionText);
    fields.Operation("Play", [this] {
        Close();
        if (menu && menu->menuUIController) {
            menu->menuUIController->InvokePlayButton();
        }
    });
}

void QuestsIntroductionPanel::Initialize(Ref<MenuController> menuController) {
    menu = std::move(menuController);
    descriptionText->SetText(Strings::Replace(Phrases::Get("InGameEvents/IntroductionPanel/Description"), "*",
                                              std::to_string(System().requiredLevelIndex + 1)));
}

void QuestsButton::Describe(Fields& fields) {
    fields.Required("lockImage", lockImage);
    fields.Required("notificationObject", notificationObject);
    fields.Required("notificationTypeToListen", notificationTypeToListen);
    fields.Required("notificationTypeToPush", notificationTypeToPush);
    fields.Operation("OpenQuests", [this] { OnClick(); });
}

void QuestsButton::Awake() {
    lockImage->SetActive(!System().IsSystemAvailable());
    Badges::RegisterToNotificationCenter(this);
}

void QuestsButton::OnDestroy() {
    Badges::RemoveFromNotificationCenter(this);
}

void QuestsButton::HandleNotification() {
    // While the quests are locked the badge stays as it was.
    if (!notificationObject || !System().IsSystemAvailable() || !System().IsInitialized()) {
        return;
    }
    const bool seen = System().DailyQuestsController().IsQuestsTabSeen();
    int count = 0;
    for (const QuestControllerType type : {QuestControllerType::Daily, QuestControllerType::Weekly}) {
        if (const auto& group = System().GetQuestController(type).Group(); group && seen) {
            count += group->GetTotalAvailableRewardCount();
        }
    }
    notificationObject->SetState(
        !seen || count > 0, count > 0 ? NotificationTemplateType::Green : NotificationTemplateType::Warning, count);
}

void QuestsButton::OnClick() {
    const auto& ui = System().QuestSystemUIController();
    if (!ui) {
        return;
    }
    // The report tells whether the daily tab had been seen before this press.
    EventLogger::LogQuestNavigation();
    if (!System().IsSystemAvailable()) {
        MenuCommands::ShowNow(ui->QuestsIntroductionPanel());
    } else {
        const Ref<QuestsPanel> panel = ui->QuestsPanel();
        MenuCommands::ShowNow(panel);
        panel->OnPanelOpened();
    }
    System().DailyQuestsController().SetQuestsTabSeen(true);
    Badges::PushNotification(this);
}

void QuestsTabBadge::Describe(Fields& fields) {
    fields.Required("questControllerType", questControllerType);
    fields.Required("notificationObject", notificationObject);
    fields.Required("notificationTypeToListen", notificationTypeToListen);
}

void QuestsTabBadge::OnEnable() {
    Badges::RegisterToNotificationCenter(this);
}

void QuestsTabBadge::OnDisable() {
    Badges::RemoveFromNotificationCenter(this);
    if (notificationObject) {
        notificationObject->SetState(false);
    }
}

void QuestsTabBadge::HandleNotification() {
    if (!notificationObject || !System().IsSystemAvailable()) {
        return;
    }
    const auto& group = System().GetQuestController(questControllerType).Group();
    const int count = group ? group->GetTotalAvailableRewardCount() : 0;
    if (questControllerType == QuestControllerType::Weekly) {
        notificationObject->SetState(count > 0, NotificationTemplateType::Green, count);
        return;
    }
    const bool seen = System().DailyQuestsController().IsQuestsTabSeen();
    const int shownCount = seen ? count : 0;
    const bool isShown = !seen || shownCount > 0;
    if (isShown == notificationObject->IsActive()) {
        notificationObject->SetNotificationCountText(shownCount, NotificationTemplateType::Green);
        return;
    }
    notificationObject->SetState(isShown, NotificationTemplateType::Green, shownCount);
}

void QuestSystemUIController::Describe(Fields& fields) {
    fields.Required("panelsParent", panelsParent);
    fields.Required("questsPanelPrefab", questsPanelPrefab);
    fields.Required("questsIntroductionPanelPrefab", questsIntroductionPanelPrefab);
    fields.Required("questInfoPanelPrefab", questInfoPanelPrefab);
    fields.Required("questSwitchPanelPrefab", questSwitchPanelPrefab);
}

void QuestSystemUIController::Awake() {
    if (const auto& system = QuestSystem::Instance()) {
        system->SetUIController(this);
    }
}

Ref<QuestsPanel> QuestSystemUIController::QuestsPanel() {
    if (!questsPanel) {
        questsPanel = Instantiate<Quests::QuestsPanel>(questsPanelPrefab, panelsParent);
        questsPanel->Root()->SetActive(false);
    }
    return questsPanel;
}

Ref<QuestInfoPanel> QuestSystemUIController::QuestInfoPanel() {
    if (!infoPanel) {
        infoPanel = Instantiate<Quests::QuestInfoPanel>(questInfoPanelPrefab, panelsParent);
        infoPanel->Root()->SetActive(false);
    }
    return infoPanel;
}

void QuestSystemUIController::ShowQuestSwitchPanel(std::shared_ptr<Quest> quest) {
    if (!switchPanel) {
        switchPanel = Instantiate<QuestSwitchPanel>(questSwitchPanelPrefab, panelsParent);
        switchPanel->Root()->SetActive(false);
    }
    const Ref<Quests::QuestsPanel> panel = QuestsPanel();
    const Ref<QuestSwitchPanel> shown = switchPanel;
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(shown,
                                                                        [shown, panel, quest] {
                                                                            shown->SetButtonActions(quest);
                                                                            panel->node->SetAsFirstSibling();
                                                                            return Task();
                                                                        }),
                                         true, true);
    BringQuestsPanelToFrontAfterwards();
}

void QuestSystemUIController::BringQuestsPanelToFrontAfterwards() {
    const Ref<Quests::QuestsPanel> panel = QuestsPanel();
    CommandManager::PushCommandInSubFlow(Commands::BaseCommand::Create(
                                             [panel] {
                                                 if (panel) {
                                                     panel->node->SetAsLastSibling();
                                                 }
                                                 return Task();
                                             },
                                             "QuestsPanelToFront"),
                                         false, false);
}

void QuestSystemUIController::ShowInfoPanel(QuestControllerType type) {
    const Ref<Quests::QuestsPanel> panel = QuestsPanel();
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel), false, true);
    const Ref<Quests::QuestInfoPanel> info = QuestInfoPanel();
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(info,
                                                                         [info, type] {
                                                                             info->Initialize(type);
                                                                             return Task();
                                                                         }),
                                          true, true);
}

Ref<Panel> QuestSystemUIController::QuestsIntroductionPanel() {
    if (!introductionPanel) {
        introductionPanel = Instantiate<Panel>(questsIntroductionPanelPrefab, panelsParent);
        introductionPanel->Initialize(node->GetInParent<MenuController>());
        introductionPanel->Root()->SetActive(false);
    }
    return introductionPanel;
}

} // namespace Quests
