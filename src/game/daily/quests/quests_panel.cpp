/*
 * Shows the quests in the menu: the daily and weekly rows, the tabbed panel that holds them, the
 * info, switch and introduction panels, and the button that opens them. A row shares its quest
 * object with the period's group and chooses its look from the quest's state, score and
 * lastShownScore. When the score is ahead of what was last shown, UpdateProgressBar animates the
 * difference and then settles the row. QuestSystemUIController makes the panels on first use and
 * links each tab to its period's UI controller. Controllers are looked up through QuestSystem by
 * period type whenever they are needed.
 */
#include "game/daily/quests/quests_panel.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_inner_panels.h"
#include "game/daily/quests/quest_system.h"
#include "game/daily/quests/quest_ui_controllers.h"
#include "game/daily/quests/quests_time_indicator.h"
#include "game/economy/flight/currency_object_controller.h"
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
#include "game/menu/widgets/top_bar.h"
#include "game/services/analytics/event_logger.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/custom_slider.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/notifications/notification_object.h"
#include "game/ui/widgets/progress_field.h"

REGISTER_TYPE(Quests::QuestContainerStylizedCatalog);
REGISTER_TYPE(Quests::DailyQuestContainer);
REGISTER_TYPE(Quests::WeeklyQuestContainer);
REGISTER_TYPE(Quests::QuestsPanel);
REGISTER_TYPE(Quests::QuestsIntroductionPanel);
REGISTER_TYPE(Quests::QuestInfoPanel);
REGISTER_TYPE(Quests::QuestSwitchPanel);
REGISTER_TYPE(Quests::QuestsButton);
REGISTER_TYPE(Quests::QuestSystemUIController);

namespace Quests {

namespace {

constexpr float FILL_DELAY_MILLISECONDS = 500;
constexpr float FILL_SECONDS = 0.5f;
constexpr float TICK_SECONDS = 0.25f;
/// A weekly gift's preview: a listed reward, a little larger than the row's slot.
constexpr int WEEKLY_GIFT_TEMPLATE = 9;
constexpr float WEEKLY_GIFT_SCALE = 1.0765f;
constexpr float WEEKLY_GIFT_SIZE = 250;
/// The quests button wakes its animator a second after it shows, and sweeps its shine once the greeting has played.
constexpr double ANIMATOR_DELAY_MILLISECONDS = 1000;
constexpr double SHINE_DELAY_MILLISECONDS = 1250;
constexpr float SHINE_SECONDS = 0.6f;
constexpr float SHINE_TRAVEL = 150;
/// A started quest always shows a sliver of its bar.
constexpr float LEAST_SHOWN_RATIO = 0.05f;

// A score of 0 gives an empty bar, 1 of 100 is lifted from 0.01 to 0.05, and 30 of 60 gives 0.5. A
// target of 0 counts as ratio 0, which avoids the division. A score beyond the target gives more
// than 1, as nothing is capped here.
float BarValue(int score, int target) {
    const float ratio = target > 0 ? std::abs(static_cast<float>(score) / static_cast<float>(target)) : 0;
    return std::max(score < 1 ? 0.0f : LEAST_SHOWN_RATIO, ratio);
}

QuestSystem& System() {
    return *QuestSystem::Instance();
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

// The sprites of a part are listed in the order of the difficulty enum. A part missing from the
// catalog gives an empty sprite, but a listed part with too few sprites throws from at().
Sprite QuestContainerStylizedCatalog::GetStylizedContainerSprite(ContainerPart part, QuestDifficulty difficulty) const {
    const auto info = std::ranges::find(containerPartInfos, part, &StylizedContainerPartInfo::containerPartType);
    return info == containerPartInfos.end() ? Sprite() : info->sprites.at(static_cast<std::size_t>(difficulty));
}

Color QuestContainerStylizedCatalog::GetStylizedContainerTextColor(QuestDifficulty difficulty) const {
    // Needs one color for each difficulty, in enum order; a shorter list throws.
    return colors.at(static_cast<std::size_t>(difficulty));
}

void QuestContainer::Describe(Fields& fields) {
    fields.Required("questIcon", questIcon);
    fields.Required("BGImage", BGImage);
    fields.Required("actionButton", actionButton);
    fields.Required("token", token);
    fields.Required("tokenContent", tokenContent);
    fields.Required("tokenRefPosition", tokenRefPosition);
    fields.Required("tokenText", tokenText);
    fields.Required("progressText", progressText);
    fields.Required("descriptionText", descriptionText);
    fields.Required("progressBar", progressBar);
    fields.Required("progressBarBG", progressBarBG);
    fields.Required("questCompletedTick", questCompletedTick);
    fields.Required("mask", mask);
    fields("NotificationTypeToPush", notificationTypeToPush);
}

void QuestContainer::Awake() {
    Badges::RegisterToNotificationCenter(this);
}

// Undoes the registration made in Awake, so the notification center is not left with a destroyed
// row.
void QuestContainer::OnDestroy() {
    Badges::RemoveFromNotificationCenter(this);
}

QuestController& QuestContainer::Controller() const {
    return System().GetQuestController(quest->periodType);
}

void QuestContainer::Initialize(std::shared_ptr<Quest> assignedQuest) {
    // Comes first, because the styling and the virtual state check below read the quest from the
    // row.
    quest = std::move(assignedQuest);
    const auto& style = QuestContainerStylizedCatalog::Instance();
    descriptionText->SetColor(style->GetStylizedContainerTextColor(quest->difficulty));
    BGImage->SetSprite(style->GetStylizedContainerSprite(ContainerPart::ContainerBG, quest->difficulty));
    tokenText->SetText(std::to_string(quest->token));
    mask->SetActive(false);
    CheckProgressBarAndClaimButton();
    // A row that appears with progress the player has not seen yet starts by animating it.
    if (quest->score != quest->lastShownScore) {
        UpdateProgressBar();
    }
}

void QuestContainer::SetQuestInfo() {
    const auto info = Controller().GetQuestInfo(*quest);
    // The catalog's icon and description win over the quest's own, which serve when the catalog
    // has no info for it. The asterisk in the phrase stands for the target, so a target of 20 puts
    // 20 in its place.
    questIcon->SetSprite(info ? info->quest->icon : quest->icon);
    const std::string description = info ? info->quest->description : quest->description;
    descriptionText->SetText(Strings::Replace(Phrases::Get(description), "*", std::to_string(quest->target)));
}

// Draws lastShownScore, not score, so the bar stands where the player last saw it and the fill can
// start from there.
void QuestContainer::SetProgressBar() {
    progressText->SetText(fmt::format("{}/{}", quest->lastShownScore, quest->target));
    progressBarBG->SetSprite(QuestContainerStylizedCatalog::Instance()->GetStylizedContainerSprite(
        ContainerPart::ProgressBarBG, quest->difficulty));
    progressBar->SetValue(BarValue(quest->lastShownScore, quest->target));
}

void QuestContainer::SetActionButtonClick(Action action) {
    actionButton->SetOnClick(this, std::move(action));
}

void QuestContainer::SetMaskState(bool isActive) {
    mask->SetActive(isActive);
}

void QuestContainer::Reset() {
    // Brings a claimed row back to its unclaimed look: the token visible at full size and no tick.
    token->SetActive(true);
    questCompletedTick->SetActive(false);
    tokenContent->SetLocalScale(1);
}

void QuestContainer::DoTickAnimation() {
    // Shrunk before it is activated, so the tick does not flash at full size before it grows.
    questCompletedTick->SetLocalScale(0);
    questCompletedTick->SetActive(true);
    Tween::Scale(questCompletedTick, 1, TICK_SECONDS).SetEase(Ease::OutBack);
}

void QuestContainer::ResetTokenTransform() {
    // The flight left the content under the panel's icon. The parent goes first, because position
    // and scale are relative to it.
    tokenContent->SetParent(tokenRefPosition);
    tokenContent->SetLocalPosition(Vec2(0));
    tokenContent->SetLocalScale(1);
}

// Counts the number and fills the bar from the last shown score to the present one after a short
// delay. The derived rows wrap this and decide what to show once it has finished.
Task QuestContainer::UpdateProgressBar() {
    if (quest->score == quest->lastShownScore) {
        co_return;
    }
    const Ref<QuestContainer> self = this;
    // Keeps the quest alive and fixed for this run, even if the row is given another quest during
    // the waits.
    const auto shown = quest;
    const bool reachesTarget = shown->score >= shown->target;
    // Read before lastShownScore is changed below. With 3 last shown and a score of 7, the number
    // counts from 3 to 7.
    const int from = shown->lastShownScore;
    if (!reachesTarget) {
        // Marked as shown before the wait, so another call during the fill finds nothing left to
        // animate. A score that reaches the target is marked only once the bar is full: if the row
        // goes away in the delay, the fill plays again the next time, and a weekly row holds back
        // its claim button until then.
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
    // After the fill only the quest is touched, not the row, which may have gone in the meantime.
    if (reachesTarget) {
        shown->lastShownScore = shown->score;
    }
    if (shown->ReadyToBeClaimed()) {
        shown->Unbind();
    }
}

void DailyQuestContainer::Describe(Fields& fields) {
    QuestContainer::Describe(fields);
    fields.Required("buttonText", buttonText);
    fields.Required("selectedFrame", selectedFrame);
}

void DailyQuestContainer::Initialize(std::shared_ptr<Quest> assignedQuest) {
    QuestContainer::Initialize(std::move(assignedQuest));
    // Follows the base call, which stores the quest that it reads.
    SetQuestInfo();
}

void DailyQuestContainer::ShowBar(bool isShown) {
    progressBar->node->SetActive(isShown);
    progressText->node->SetActive(isShown);
}

void DailyQuestContainer::ShowButton(const std::string& phrase, Action action) {
    buttonText->SetText(Phrases::Get(phrase));
    actionButton->node->SetActive(true);
    SetActionButtonClick(std::move(action));
}

// The cases are tested in order: claimed, then running or claimable, then quests on offer. Those
// show Choose, Switch or, once the period or their difficulty is over, the mask. There is no claim
// button, because UpdateProgressBar collects a finished daily quest by itself.
void DailyQuestContainer::CheckProgressBarAndClaimButton() {
    const auto daily = System().DailyQuestsController().Quests();
    mask->SetActive(false);
    if (quest->Claimed()) {
        selectedFrame->SetActive(false);
        token->SetActive(false);
        actionButton->node->SetActive(false);
        ShowBar(false);
        questCompletedTick->SetActive(true);
        return;
    }
    if (quest->state == QuestState::Active || quest->ReadyToBeClaimed()) {
        // The frame marks a quest that is still running; a claimable one keeps its bar but loses
        // the frame.
        selectedFrame->SetActive(quest->state == QuestState::Active);
        token->SetActive(true);
        ShowBar(true);
        actionButton->node->SetActive(false);
        SetProgressBar();
        // SetProgressBar has just drawn the old score, and the animation starts from there.
        if (quest->state == QuestState::Active && quest->score != quest->lastShownScore) {
            UpdateProgressBar();
        }
        return;
    }
    // Less than a full second counts as over: with 0.5 seconds left, no quest can be chosen or
    // switched any more.
    const bool hasTime = daily && daily->remainingSeconds >= 1;
    // A quest with a full score that is neither running, claimable nor claimed keeps what the row
    // already shows while time is left.
    if (hasTime && quest->score >= quest->target) {
        return;
    }
    selectedFrame->SetActive(false);
    ShowBar(false);
    // One finished quest settles its difficulty: as soon as one is claimable or claimed, the
    // others of that difficulty are masked, while other difficulties stay open.
    const bool isDifficultyDone =
        daily && (daily->AnyClaimedQuestExist(quest->difficulty) || daily->AnyClaimableQuestExist(quest->difficulty));
    if (hasTime && !isDifficultyDone) {
        // When a quest of this difficulty is already selected, the button asks for confirmation on
        // the switch panel. Without one, Choose selects at once.
        if (daily->AnySelectedQuestExist(quest->difficulty)) {
            ShowButton("TrendQuests/Switch", [this] {
                if (const auto ui = Ref<DailyQuestsUIController>(
                        dynamic_cast<DailyQuestsUIController*>(Controller().UIController().Get()))) {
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

void DailyQuestContainer::ChooseQuest() {
    System().DailyQuestsController().SelectQuest(quest);
    actionButton->node->SetActive(false);
    ShowBar(true);
    SetProgressBar();
    if (const Ref<QuestUIController>& ui = Controller().UIController()) {
        // Selecting this quest changes what the others of its difficulty offer: their button turns
        // from Choose into Switch.
        ui->CheckQuestContainersStates(quest->difficulty);
    }
}

Task DailyQuestContainer::UpdateProgressBar() {
    if (quest->score == quest->lastShownScore) {
        co_return;
    }
    const Ref<DailyQuestContainer> self = this;
    const auto shown = quest;
    // From the bar's fill to the token's arrival, a tap could claim or switch the quest twice.
    std::optional<ScopedInputOff> inputOff;
    if (shown->score == shown->target) {
        inputOff.emplace();
    }
    co_await QuestContainer::UpdateProgressBar();
    // The row has gone or shows another quest, so the result of this run no longer concerns it.
    if (!self || quest != shown) {
        co_return;
    }
    if (shown->ReadyToBeClaimed()) {
        if (const auto ui = Ref<DailyQuestsUIController>(
                dynamic_cast<DailyQuestsUIController*>(Controller().UIController().Get()))) {
            // A finished daily quest is collected without a tap. CollectQuestGift refreshes the
            // row itself, so the check at the end is skipped; a guard taken above keeps input off
            // until it returns.
            co_await ui->CollectQuestGift(self);
            co_return;
        }
    }
    CheckProgressBarAndClaimButton();
}

// Adds the quest's tokens to the stages and saves once both the score and the Claimed state are
// set, so the record does not hold one without the other. Nothing here tests for an earlier claim,
// so callers must run it once for each quest.
void DailyQuestContainer::CollectGifts() {
    Controller().IncreaseScore(quest->token);
    quest->state = QuestState::Claimed;
    System().SaveQuestsDataToCloud();
}

void WeeklyQuestContainer::Describe(Fields& fields) {
    QuestContainer::Describe(fields);
    fields.Required("rewardsBG", rewardsBG);
    fields.Required("rewardsContent", rewardsContent);
    fields.Required("barAndButtonField", barAndButtonField);
    fields.Required("giftParent", giftParent);
}

void WeeklyQuestContainer::Initialize(std::shared_ptr<Quest> assignedQuest) {
    QuestContainer::Initialize(std::move(assignedQuest));
    // The background of the reward follows the difficulty, like the row's own.
    rewardsBG->SetSprite(QuestContainerStylizedCatalog::Instance()->GetStylizedContainerSprite(ContainerPart::AmountBG,
                                                                                               quest->difficulty));
    SetQuestInfo();
    SetGift();
}

// The exchange empties the field first, so a second call finds nothing to release.
void WeeklyQuestContainer::ReleaseGift() {
    // Given back to the pool with the row, as the scene changes, the preview may have been handed to another row since.
    const Ref<::CurrencyObject> shown = std::exchange(currencyObject, {});
    if (shown && shown->node->Parent() == giftParent) {
        shown->Disable();
    }
}

void WeeklyQuestContainer::SetGift() {
    ReleaseGift();
    const auto items = quest->gift ? quest->gift->AllItems() : Gifts::GiftItems();
    // A claimed quest or one without items shows no preview.
    if (quest->Claimed() || items.empty()) {
        return;
    }
    // Previews the first item of the gift; CollectGifts hands over all of them. The object is not
    // disabled automatically, since the row gives it back in ReleaseGift.
    currencyObject = CurrencyObjectController::Instance()->GetCurrencyObject(WEEKLY_GIFT_TEMPLATE, items.front(),
                                                                             {.parent = giftParent,
                                                                              .localScale = WEEKLY_GIFT_SCALE,
                                                                              .rectSize = WEEKLY_GIFT_SIZE,
                                                                              .isCollected = false,
                                                                              .autoDisable = false,
                                                                              .playShineEffect = false});
}

void WeeklyQuestContainer::Reset() {
    QuestContainer::Reset();
    ReleaseGift();
    // A claimed row has hidden its rewards, so they are shown again for its next use.
    rewardsContent->SetActive(true);
}

void WeeklyQuestContainer::CheckProgressBarAndClaimButton() {
    // The button waits until the bar has caught up. With target and score at 10 and 6 last shown,
    // the row first draws 6/10 through the last branch; after the fill lastShownScore is 10, and
    // the next check brings the button.
    if (quest->ReadyToBeClaimed() && quest->lastShownScore >= quest->score) {
        actionButton->node->SetActive(true);
        progressBar->node->SetActive(false);
        progressText->node->SetActive(false);
        barAndButtonField->SetActive(true);
        const Ref<WeeklyQuestContainer> self = this;
        SetActionButtonClick([self] {
            if (const auto ui = Ref<WeeklyQuestsUIController>(
                    dynamic_cast<WeeklyQuestsUIController*>(self->Controller().UIController().Get()))) {
                ui->CollectQuestGift(self);
            }
        });
        Controller().PushNotification();
        return;
    }
    if (quest->Claimed()) {
        rewardsContent->SetActive(false);
        barAndButtonField->SetActive(false);
        actionButton->node->SetActive(false);
        progressBar->node->SetActive(false);
        progressText->node->SetActive(false);
        questCompletedTick->SetActive(true);
        return;
    }
    // A quest that is neither running, claimable nor claimed leaves the row as it is.
    if (!quest->ReadyToBeClaimed() && quest->state != QuestState::Active) {
        return;
    }
    actionButton->node->SetActive(false);
    progressBar->node->SetActive(true);
    progressText->node->SetActive(true);
    barAndButtonField->SetActive(true);
    SetProgressBar();
}

Task WeeklyQuestContainer::UpdateProgressBar() {
    const Ref<WeeklyQuestContainer> self = this;
    const auto shown = quest;
    co_await QuestContainer::UpdateProgressBar();
    // Checked again after the fill, because this is when a finished quest exchanges its bar for
    // the claim button.
    if (self && quest == shown) {
        CheckProgressBarAndClaimButton();
    }
}

// Books the stage tokens and the quest's own gift, then marks the quest as claimed. As with the
// daily row, it does not test for an earlier claim.
void WeeklyQuestContainer::CollectGifts() {
    Controller().IncreaseScore(quest->token);
    if (quest->gift) {
        GameEconomy::Instance()->CollectItems(quest->gift->AllItems(), CurrencyChangeSource::WeeklyQuests, true, false);
    }
    // Set before the badge is refreshed and the record saved, so both already see the quest as
    // claimed.
    quest->state = QuestState::Claimed;
    Controller().PushNotification();
    System().SaveQuestsDataToCloud();
    EventLogger::LogWeeklyQuestClaimed(*quest);
}

void QuestsPanel::Describe(Fields& fields) {
    FullScreenPanel::Describe(fields);
    fields.Required("topBar", topBar);
    fields.Required("innerPanels", innerPanels);
    fields.Required("infoButton", infoButton);
    fields.Required("progressField", progressField);
    fields.Required("progressIcon", progressIcon);
    fields.Required("descriptionText", descriptionText);
    fields.Required("timer", timer);
}

// The daily tab is preferred, then the weekly one, and with neither interactable it is daily
// again. The numbers rely on the panel listing the daily inner panel first and the weekly one
// second.
int QuestsPanel::InitialSelectedTabIndex() const {
    if (System().DailyQuestsController().IsInteractable()) {
        return 0;
    }
    return System().WeeklyQuestsController().IsInteractable() ? 1 : 0;
}

// Empty until a tab has been selected for the first time, so callers test it before they look up a
// controller.
std::optional<QuestControllerType> QuestsPanel::ActiveQuestTab() const {
    if (!topBar->selectedTabIndex) {
        return std::nullopt;
    }
    return innerPanels.at(*topBar->selectedTabIndex)->QuestControllerType();
}

Ref<InnerPanel> QuestsPanel::InnerPanelOf(QuestControllerType type) const {
    const auto panel = std::ranges::find_if(
        innerPanels, [type](const Ref<Quests::InnerPanel>& inner) { return inner->QuestControllerType() == type; });
    return panel == innerPanels.end() ? nullptr : *panel;
}

QuestController& QuestsPanel::ControllerOf(int index) const {
    return System().GetQuestController(innerPanels.at(index)->QuestControllerType());
}

// The first opening wires the panel; each later one goes back to the preferred tab instead of the
// one last used.
void QuestsPanel::OnPanelOpened() {
    if (!initialized) {
        Initialize();
        return;
    }
    const int index = InitialSelectedTabIndex();
    innerPanels.at(index)->Initialize(ControllerOf(index).Group());
    SelectTab(index);
}

void QuestsPanel::SelectTab(int index) {
    // The tab bar tells of a change only while the panel is enabled, and of none when the tab stays.
    const bool isTold = isTabHandlerHooked && topBar->selectedTabIndex != index;
    topBar->SetSelectedTabIndex(index);
    // Either the bar's event or this call refreshes the tab, not both. The direct call serves a
    // panel that is not enabled yet and a tab that was already selected.
    if (!isTold) {
        RefreshSelectedTab(index);
    }
}

void QuestsPanel::Initialize(Ref<MenuController>) {
    topBar->node->SetActive(true);
    for (const Ref<Quests::InnerPanel>& inner : innerPanels) {
        // Owners are set before a tab is selected, so the inner panels know their panel when they
        // are initialized.
        inner->SetOwner(this);
    }
    SelectTab(InitialSelectedTabIndex());
    // The flag keeps the button from being wired twice. While the quests are locked it stays
    // unwired, and a later Initialize can still do it.
    if (!isInfoButtonWired && System().IsSystemAvailable()) {
        isInfoButtonWired = true;
        infoButton->SetOnClick(this, [this] {
            // The tab is read at the moment of the tap, so one handler serves both periods.
            if (const auto type = ActiveQuestTab()) {
                if (const Ref<QuestUIController>& ui = System().GetQuestController(*type).UIController()) {
                    ui->ShowInfoPanel();
                }
            }
        });
    }
    initialized = true;
}

void QuestsPanel::OnEnable() {
    FullScreenPanel::OnEnable();
    // Removed before it is added, so enabling the panel repeatedly leaves a single subscription
    // and each change refreshes the tab once.
    topBar->OnTabIndexChanged.Unsubscribe(this);
    topBar->OnTabIndexChanged.Subscribe(this, [this](int index) { RefreshSelectedTab(index); });
    isTabHandlerHooked = true;
    for (const Ref<Quests::InnerPanel>& inner : innerPanels) {
        Badges::RegisterToNotificationCenter(inner.Get());
    }
}

void QuestsPanel::OnDisable() {
    // At teardown the bar and the inner panels may be destroyed before this panel, hence the tests
    // here and below.
    if (topBar) {
        topBar->OnTabIndexChanged.Unsubscribe(this);
    }
    isTabHandlerHooked = false;
    for (const Ref<Quests::InnerPanel>& inner : innerPanels) {
        if (inner) {
            Badges::RemoveFromNotificationCenter(inner.Get());
            inner->DisableNotificationObject();
        }
    }
    FullScreenPanel::OnDisable();
}

void QuestsPanel::RefreshSelectedTab(int index) {
    for (int tab = 0; tab < std::ssize(innerPanels); ++tab) {
        innerPanels[tab]->node->SetActive(tab == index);
    }
    SetUI(index);
}

// Sets up a tab in full, including its rows. UpdateTab is the lighter way for a tab that is
// already set up.
void QuestsPanel::SetUI(int index) {
    QuestController& controller = ControllerOf(index);
    const Ref<Quests::InnerPanel>& inner = innerPanels.at(index);
    SetProgressBar(controller);
    if (const auto& group = controller.Group()) {
        SetDescriptionText(inner->GetDescriptionKey(*group));
    }
    timer->node->SetActive(System().IsSystemAvailable());
    if (System().IsSystemAvailable()) {
        timer->UpdateControllerType(inner->QuestControllerType());
    }
    InitializeInnerPanel(controller, index);
    // Both periods refresh their badges whichever tab is open, as the other tab's badge can be
    // seen too.
    System().DailyQuestsController().PushNotification();
    System().WeeklyQuestsController().PushNotification();
}

void QuestsPanel::InitializeInnerPanel(QuestController& controller, int index) {
    innerPanels.at(index)->Initialize(controller.Group());
}

void QuestsPanel::RefreshSelectedTab() {
    if (topBar->selectedTabIndex) {
        UpdateTab(*topBar->selectedTabIndex);
    }
}

// Redraws the bar, description and badges but keeps the rows, asking them only to check for
// changed states. Used when a quest's score changes while the panel is open.
void QuestsPanel::UpdateTab(int index) {
    QuestController& controller = ControllerOf(index);
    SetProgressBar(controller);
    if (const auto& group = controller.Group()) {
        SetDescriptionText(innerPanels.at(index)->GetDescriptionKey(*group));
    }
    System().DailyQuestsController().PushNotification();
    System().WeeklyQuestsController().PushNotification();
    innerPanels.at(index)->CheckQuestContainersStateChanges();
}

void QuestsPanel::SetDescriptionText(const std::string& key) {
    descriptionText->SetText(Phrases::Has(key) ? Phrases::Get(key) : "Dummy description");
}

void QuestsPanel::SetProgressBar(QuestController& controller) {
    const auto& group = controller.Group();
    // Without a running group the bar keeps what it showed.
    if (!group) {
        return;
    }
    std::vector<std::shared_ptr<Gifts::Gift>> gifts;
    // One gift for each stage, in stage order, so a position in the list matches the stage number
    // that the callbacks below receive.
    for (int stage = 0; stage < group->StageCount(); ++stage) {
        gifts.push_back(group->StageAt(stage).gift);
    }
    progressField->Initialize(
        UI::ProgressField::Progress::Of(*group), gifts, controller.TokenIcon(), group->GroupData().claimedStages,
        [this](int stage) { ShowGiftDetails(stage); }, [this](int stage) { ClaimRewards(stage); }, true);
}

void QuestsPanel::ClaimRewards(int stage) {
    const std::optional<QuestControllerType> type = ActiveQuestTab();
    if (!type) {
        return;
    }
    const Ref<QuestsPanel> self = this;
    QuestController& controller = System().GetQuestController(*type);
    const Ref<Node> chest = progressField->node;
    // The type is captured, not read again later, so changing tabs during the reward does not
    // redirect the follow-up to the other period.
    controller.ClaimGifts(stage, chest, [self, stage, type = *type] {
        QuestController& claimed = System().GetQuestController(type);
        // Only the chests depend on the panel; the badge and the log entry follow even if it has
        // gone.
        if (self) {
            self->progressField->UpdateChestUIs(claimed.Group()->GroupData().claimedStages);
        }
        claimed.PushNotification();
        if (type == QuestControllerType::Weekly) {
            EventLogger::LogWeeklyQuestChest(stage, "Claim");
        } else {
            EventLogger::LogDailyQuestChest(stage, "Claim");
        }
    });
}

void QuestsPanel::ShowGiftDetails(int stage) {
    const std::optional<QuestControllerType> type = ActiveQuestTab();
    if (!type) {
        return;
    }
    const auto& group = System().GetQuestController(*type).Group();
    if (group->IsClaimed(stage)) {
        WarningMessageText::Warning(Phrases::Get("InGameEvents/ZudOriv/AlreadyCollected"));
        return;
    }
    std::string description;
    // Both the requirement and the score are totals: with 30 required for the stage and 18 scored,
    // the text asks for 12 more. A finished but unclaimed stage gets an empty description.
    if (!IStageBasedAdditions::IsStageCompleted(*group, stage)) {
        const int missing = IStageBasedAdditions::GetCumulativeRequiredScore(*group, stage) -
                            IStageBasedAdditions::CurrentScore(*group);
        description = Strings::Replace(Phrases::Get("TrendQuests/YouNeedMoreKeys"), "*", std::to_string(missing));
    }
    // The pop-over opens below the chest that was tapped.
    const Ref<Node> chest = progressField->ChestOf(stage);
    if (const auto& game = GameManager::Instance(); game && game->gameUIController) {
        // Without a chest for this stage the pop-over falls back to the progress field itself.
        game->gameUIController->ShowGiftDetailsPanel(chest ? chest : progressField->node, group->StageAt(stage).gift,
                                                     GameUIController::Position::Below, nullptr, description);
    }
}

void QuestSwitchPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("confirmButton", confirmButton);
    fields.Required("declineButton", declineButton);
}

// Called before each showing, so the confirm button carries the quest of the row that was tapped.
void QuestSwitchPanel::SetButtonActions(std::shared_ptr<Quest> quest) {
    confirmButton->SetOnClick(this, [this, quest] {
        const auto daily = System().DailyQuestsController().Quests();
        // The period can end while the question is open; confirming then only closes the panel.
        // Otherwise the rows of the same difficulty are refreshed after the switch.
        if (daily && daily->remainingSeconds > 0) {
            System().DailyQuestsController().SelectQuest(quest);
            if (const Ref<QuestUIController>& ui = System().DailyQuestsController().UIController()) {
                ui->CheckQuestContainersStates(quest->difficulty);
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

// Besides filling in the texts and images, this marks the period's group as Active and saves at
// once, so the state outlasts the session. A type without an entry leaves the look unchanged.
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
        // Closes first and then starts play through the menu. Without a menu, closing is all that
        // happens.
        Close();
        if (menu && menu->menuUIController) {
            menu->menuUIController->InvokePlayButton();
        }
    });
}

void QuestsIntroductionPanel::Initialize(Ref<MenuController> menuController) {
    menu = std::move(menuController);
    // Level indices count from 0 and players count from 1: an index of 34 is shown as 35.
    descriptionText->SetText(Strings::Replace(Phrases::Get("InGameEvents/IntroductionPanel/Description"), "*",
                                              std::to_string(System().requiredLevelIndex + 1)));
}

void QuestsButton::Describe(Fields& fields) {
    fields.Required("customButton", customButton);
    fields.Required("lockImage", lockImage);
    fields.Required("animator", animator);
    fields.Required("tickShineEffect", tickShineEffect);
    fields.Required("notificationObject", notificationObject);
    fields.Required("notificationTypeToListen", notificationTypeToListen);
    fields.Required("notificationTypeToPush", notificationTypeToPush);
    fields.Operation("OpenQuests", [this] { OnClick(); });
}

void QuestsButton::Awake() {
    lockImage->SetActive(!System().IsSystemAvailable());
    Badges::RegisterToNotificationCenter(this);
}

// An open button greets with its animator and shines later; a locked one shines at once and leaves
// the animator alone.
void QuestsButton::Start() {
    if (System().IsSystemAvailable()) {
        TriggerAnimation();
    } else {
        tickShineEffect->SetLocalScale(1);
        PlayShine();
    }
}

void QuestsButton::OnDestroy() {
    Badges::RemoveFromNotificationCenter(this);
}

Task QuestsButton::TriggerAnimation() {
    // Ends the waits when the button is destroyed, so the steps after them do not touch it. The
    // shine comes 1000 + 1250 = 2250 milliseconds after the start, independent of the time scale.
    const CancellationToken cancellation = Lifetime();
    co_await UnscaledDelay(ANIMATOR_DELAY_MILLISECONDS, cancellation);
    SetActiveAnimator(true);
    co_await UnscaledDelay(SHINE_DELAY_MILLISECONDS, cancellation);
    PlayShine();
}

void QuestsButton::SetActiveAnimator(bool isActive) {
    animator->SetEnabled(isActive);
}

void QuestsButton::PlayShine() {
    // The glint crosses the tile once, and waits beyond its edge, where the tile's mask hides it.
    Tween::KillTarget(tickShineEffect);
    tickShineEffect->SetLocalPosition(Vec2(-SHINE_TRAVEL, 0));
    Tween::LocalMoveX(tickShineEffect, SHINE_TRAVEL, SHINE_SECONDS)
        .SetEase(Ease::InOutSine)
        .Unscaled()
        .OnComplete(this, [shine = tickShineEffect] { shine->SetLocalPosition(Vec2(-SHINE_TRAVEL, 0)); });
}

void QuestsButton::HandleNotification() {
    // While the quests are locked the badge stays as it was.
    if (!notificationObject || !System().IsSystemAvailable() || !System().IsInitialized()) {
        return;
    }
    // An unseen daily tab shows the warning badge without a number, whatever rewards are waiting.
    // Once it has been seen, two daily and one weekly reward give a green badge with 3, and none
    // at all turns the badge off.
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
    const Ref<QuestUIController>& daily = System().DailyQuestsController().UIController();
    // Three ways lead on: the introduction while the quests are locked, the info panel followed by
    // the quests panel when it is due, and otherwise the quests panel directly.
    if (!System().IsSystemAvailable()) {
        MenuCommands::ShowNow(ui->QuestsIntroductionPanel());
    } else if (System().DailyQuestsController().IsReadyToShowInfoPanel() && daily) {
        daily->ShowInfoPanel();
    } else {
        const Ref<QuestsPanel> panel = ui->QuestsPanel();
        MenuCommands::ShowNow(panel);
        panel->OnPanelOpened();
    }
    // Set after the log entry and before the badge is pushed, so the report still has the old
    // value and the badge already uses the new one.
    System().DailyQuestsController().SetQuestsTabSeen(true);
    Badges::PushNotification(this);
}

void QuestSystemUIController::Describe(Fields& fields) {
    fields.Required("panelsParent", panelsParent);
    fields.Required("questsPanelPrefab", questsPanelPrefab);
    fields.Required("questsIntroductionPanelPrefab", questsIntroductionPanelPrefab);
    fields.Required("questInfoPanelPrefab", questInfoPanelPrefab);
}

// Until this has run, the system has no UI controller and the code that opens panels through it
// returns early.
void QuestSystemUIController::Awake() {
    if (const auto& system = QuestSystem::Instance()) {
        system->SetUIController(this);
    }
}

Ref<QuestsPanel> QuestSystemUIController::QuestsPanel() {
    if (!questsPanel) {
        questsPanel = Instantiate<Quests::QuestsPanel>(questsPanelPrefab, panelsParent);
        // Linked before the panel is first opened, so each period's UI controller knows its tab
        // when the rows are set up. A period whose UI controller has not registered is passed
        // over.
        for (const QuestControllerType type : {QuestControllerType::Daily, QuestControllerType::Weekly}) {
            if (const Ref<QuestUIController>& ui = System().GetQuestController(type).UIController()) {
                ui->SetInnerPanel(questsPanel->InnerPanelOf(type));
            }
        }
        // Its close button closes it, by the prefab's binding.
        questsPanel->OnPanelOpened();
        // Set up while active and then hidden; the command or call that shows the panel activates
        // it.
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

void QuestSystemUIController::BringQuestsPanelToFrontAfterwards() {
    const Ref<Quests::QuestsPanel> panel = QuestsPanel();
    // Queued behind the switch panel's command, so the quests panel returns to the front after
    // that one. It may be gone by then, hence the test.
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

Ref<Panel> QuestSystemUIController::QuestsIntroductionPanel() {
    if (!introductionPanel) {
        introductionPanel = Instantiate<Panel>(questsIntroductionPanelPrefab, panelsParent);
        // The menu is looked up among this node's parents and handed over, because the panel's
        // Play operation starts the game through it.
        introductionPanel->Initialize(node->GetInParent<MenuController>());
        introductionPanel->Root()->SetActive(false);
        introductionPanel->Root()->SetLocalScale(0);
    }
    return introductionPanel;
}

} // namespace Quests
