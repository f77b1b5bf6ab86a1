/*
 * Fills the event's pop-up and switches it between an information view and a scrollable list of
 * stages. CollectAndWinPanel picks the view in Open by the event's score, dresses itself by the
 * event's related unit, and copies score, bar and gift from the event's UI controller, whose
 * widgets must therefore be filled beforehand. ScrollableSection takes one GiftContainer per stage
 * from the object pool, and each container hands its number and link to a CollectAndWinLine. The
 * reached stage is read when the list is built, and the background particle later relies on that
 * same index.
 */
#include "game/events/duel_collection/collect_and_win/collect_and_win_panel.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "game/events/duel_collection/collect_and_win/collect_and_win.h"
#include "game/events/duel_collection/collect_and_win/collect_and_win_ui_controller.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/extensions/tweens.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/catalogs/game_unit.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/custom_slider.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(InGameEvents::CollectAndWinEvent::CollectAndWinLine);
REGISTER_TYPE(InGameEvents::CollectAndWinEvent::GiftContainer);
REGISTER_TYPE(InGameEvents::CollectAndWinEvent::ScrollableSection);
REGISTER_TYPE(InGameEvents::CollectAndWinEvent::CollectAndWinPanel);

namespace InGameEvents::CollectAndWinEvent {

namespace {

constexpr float SHRINK_SECONDS = 0.5f;
constexpr const char* FINISHED_PHRASE = "InGameEvents/CollectAndWin/Finished";

// A null unit matches nothing, not even an empty ID, so the style loops then apply no sprites or
// texts.
bool IsSameUnit(const std::string& unitID, const std::shared_ptr<GameUnit>& unit) {
    return unit && unitID == unit->unitID;
}

// With an amount string of "+5", gold and time-based items give "5" and other items give "x5". A
// string without "+" comes back unchanged.
std::string RewardAmountText(const Gifts::ConsumableItem& item) {
    const bool dropsPlus = item.IsTimeBased() || item.giftType == Gifts::ConsumableItemType::Gold;
    return Strings::Replace(item.AmountString(), "+", dropsPlus ? "" : "x");
}

// The defaults serve the panel's chest button, which opens the details below itself with no
// bounding area. The list passes its own area and position instead.
void ShowGiftDetails(const Ref<Node>& at, const Gifts::ConsumableItems& items,
                     GameUIController::Position position = GameUIController::Position::Below,
                     const AnyNode& area = nullptr) {
    GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(at, Gifts::Gift::Of(items), position, area);
}

} // namespace

void CollectAndWinPanelStyle::Describe(Fields& fields) {
    fields.Required("gameUnit", gameUnit);
    fields("headerSprite", headerSprite);
    fields("headerEmblem", headerEmblem);
    fields("headerTitleText", headerTitleText);
    fields("backgroundSprite", backgroundSprite);
    fields("descriptionText", descriptionText);
    fields("mainPopUpFrame", mainPopUpFrame);
    fields("rewardsAndPrizes", rewardsAndPrizes);
}

void CollectAndWinPanelType::Describe(Fields& fields) {
    fields("isScrollSectionActive", isScrollSectionActive);
    fields("progressBarPosition", progressBarPosition);
    fields("timerPosition", timerPosition);
}

void CollectAndWinLine::Describe(Fields& fields) {
    fields.Required("stepCircleImage", stepCircleImage);
    fields.Required("lockedStepCirclePurple", lockedStepCirclePurple);
    fields.Required("passedStepCircleGreen", passedStepCircleGreen);
    fields.Required("stepText", stepText);
    fields.Required("line", line);
}

void CollectAndWinLine::Initialize(bool isPassed, int stepIndex, bool isLineActive) {
    SetStepText(stepIndex);
    SetStepCircleColor(isPassed);
    SetLineState(isLineActive);
}

void CollectAndWinLine::SetStepText(int step) {
    stepText->SetText(std::to_string(step));
}

// The circle has two looks, so the reached stage is drawn as locked here; its container tells it
// apart by hiding the lock.
void CollectAndWinLine::SetStepCircleColor(bool isPassed) {
    stepCircleImage->SetSprite(isPassed ? passedStepCircleGreen : lockedStepCirclePurple);
}

void CollectAndWinLine::SetLineState(bool isActive) {
    line->SetActive(isActive);
}

void GiftContainer::Describe(Fields& fields) {
    fields.Required("line", line);
    fields.Required("tickImage", tickImage);
    fields.Required("lockImage", lockImage);
    fields.Required("targetGiftImage", targetGiftImage);
    fields.Required("targetGiftAmountText", targetGiftAmountText);
    fields.Required("infoButton", infoButton);
    fields("countBasedStyle", countBasedStyle);
    fields("timeBasedStyle", timeBasedStyle);
}

// Containers come from a pool, so each part that depends on the stage is set again here, including
// the click handler and the interactable flag. Stages below reachedIndex count as passed: with
// reachedIndex 2, stages 0 and 1 are passed, 2 is the reached one, and 3 onwards are locked.
void GiftContainer::Initialize(int stepInd, int reachedIndex, const EventStageInfo& info, bool isLastStep,
                               const std::string& collectMoreLeanKey, const std::string& multiplierLeanKey,
                               Ref<Node> listArea) {
    collectAndWinPanelRectTransform = listArea;
    stepIndex = stepInd;
    isStepPassed = stepInd < reachedIndex;
    // The container keeps its own copy of the stage, because taps read it long after the caller's
    // reference has gone out of use.
    currentStageInfo = std::make_shared<const EventStageInfo>(info);
    giftInteractable = false;
    // The shown number starts at one, so stage 0 reads "1". The last stage has no next one to link
    // to, so its line is hidden.
    line->Initialize(isStepPassed, stepInd + 1, !isLastStep);
    // Drops a handler left by an earlier use. Passed stages, and a reached stage with a single
    // gift, stay without one.
    infoButton->SetOnClick(this, {});
    if (!isStepPassed) {
        SetTargetGiftImage();
        // A reached stage that holds several gifts or a multiplier still explains itself on a tap.
        // With exactly one gift, its picture and amount are shown without a lock and the button
        // stays off.
        const bool isReachedWithOneGift = stepInd == reachedIndex && info.gifts.size() == 1;
        if (!isReachedWithOneGift) {
            giftInteractable = true;
            infoButton->SetOnClick(this, [this, collectMoreLeanKey, multiplierLeanKey] {
                GetGiftDescriptionText(collectMoreLeanKey, multiplierLeanKey);
                TweenFunctions::PlayLockAnimation(lockImage);
            });
        }
    }
    SetStepPassedState(stepInd == reachedIndex);
}

// The multiplier is looked at first, then a single gift. Several gifts, or none, leave the amount
// empty, since one number could not stand for them. It needs currentStageInfo, so Initialize
// stores the stage before calling it.
void GiftContainer::SetTargetGiftImage() {
    const EventStageInfo& stage = *currentStageInfo;
    targetGiftImage->SetSprite(stage.giftIcon);
    if (stage.multiplierDuration >= 1) {
        targetGiftAmountText->SetStyle(timeBasedStyle);
        targetGiftAmountText->SetText(Extensions::GetTimeBasedStr(stage.multiplierDuration));
    } else if (stage.gifts.size() == 1) {
        targetGiftAmountText->SetStyle(stage.gifts.front()->IsTimeBased() ? timeBasedStyle : countBasedStyle);
        targetGiftAmountText->SetText(RewardAmountText(*stage.gifts.front()));
    } else {
        targetGiftAmountText->SetText("");
    }
    // A pooled container may come back with the picture hidden by SetStepPassedState for a passed
    // stage, so it is switched on again.
    targetGiftImage->node->SetActive(true);
}

// The passed check comes first and hides the gift picture in favour of the tick. The other two
// cases leave the picture as SetTargetGiftImage has set it and differ in the lock alone.
void GiftContainer::SetStepPassedState(bool isItReachedStep) {
    if (isStepPassed) {
        lockImage->SetActive(false);
        targetGiftImage->node->SetActive(false);
        tickImage->SetActive(true);
    } else if (isItReachedStep) {
        lockImage->SetActive(false);
        tickImage->SetActive(false);
    } else {
        lockImage->SetActive(true);
        tickImage->SetActive(false);
    }
}

Ref<Node> GiftContainer::GetStepCircleTransform() const {
    return line->node;
}

// Unlike SetTargetGiftImage, this looks at the gifts before the multiplier. Several gifts open the
// full details panel and clear descriptionText; a single gift or a multiplier opens a one-line
// description. A stage with neither shows nothing and leaves the last description as it was.
void GiftContainer::GetGiftDescriptionText(const std::string& collectMoreLeanKey,
                                           const std::string& multiplierLeanKey) {
    const EventStageInfo& stage = *currentStageInfo;
    const Ref<GameUIController> gameUI = GameManager::Instance()->gameUIController;
    if (stage.gifts.size() > 1) {
        // On the side of the stage where the list has more room, as its one-line descriptions are.
        ShowGiftDetails(targetGiftImage->node, stage.gifts, GameUIController::Position::AutoVertical,
                        collectAndWinPanelRectTransform);
        descriptionText.clear();
        return;
    }
    if (stage.gifts.size() == 1) {
        descriptionText = Phrases::Get(collectMoreLeanKey);
    } else if (stage.multiplierDuration >= 1) {
        descriptionText = Phrases::Get(multiplierLeanKey);
    } else {
        return;
    }
    gameUI->ShowGiftDetailsPanelWithOnlyDescription(targetGiftImage->node, descriptionText,
                                                    GameUIController::Position::AutoVertical,
                                                    collectAndWinPanelRectTransform);
}

// Tests the middle of the container against the list's area in world space, so a row that is
// partly scrolled out still counts while its centre is inside. Without an area, every position
// counts as visible.
bool GiftContainer::IsCenterPointVisible() const {
    if (!collectAndWinPanelRectTransform) {
        return true;
    }
    return collectAndWinPanelRectTransform->WorldRect().Contains(node->WorldRect().Center());
}

// A tap needs both the stage's own permission from Initialize and a visible centre. The second
// changes with scrolling, so the result holds for the list's position at the time of the call.
void GiftContainer::SetInfoButtonState() {
    infoButton->SetInteractable(giftInteractable && IsCenterPointVisible());
}

void ScrollableSectionStyle::Describe(Fields& fields) {
    fields.Required("collectAndWinGameUnit", collectAndWinGameUnit);
    fields("backgroundTile", backgroundTile);
    fields("backgroundTileFrame", backgroundTileFrame);
    fields.Required("collectMoreLeanKey", collectMoreLeanKey);
    fields.Required("multiplierLeanKey", multiplierLeanKey);
}

void ScrollableSection::Describe(Fields& fields) {
    fields("scrollableSectionStyles", scrollableSectionStyles);
    fields.Required("backgroundTile", backgroundTile);
    fields.Required("backgroundTileFrame", backgroundTileFrame);
    fields.Required("layoutTransform", layoutTransform);
    fields.Required("reachedStepBackgroundParticle", reachedStepBackgroundParticle);
    fields.Required("scrollRect", scrollRect);
    fields.Operation("CheckGiftContainersInfoButtonStates", [this] { CheckGiftContainersInfoButtonStates(); });
}

// The node is activated before Initialize, so the list is built and laid out while it is switched
// on. Hiding keeps the containers for the next showing.
void ScrollableSection::SetState(bool isActive) {
    node->SetActive(isActive);
    if (isActive) {
        Initialize();
    }
}

void ScrollableSection::Initialize() {
    // Existing containers mean that the list is built. A call that finds no event data leaves the
    // vector empty, so a later showing tries again.
    if (!giftContainers.empty()) {
        return;
    }
    collectAndWin = InGameEventSystem::Instance()->GetInGameEvent<CollectAndWin>();
    if (!collectAndWin->eventInfo) {
        return;
    }
    currentCollectAndWinStage = collectAndWin->currentStage;
    // Has to run before the loop: it sets the two phrase keys that each container takes into its
    // tap handler.
    SetScrollableSectionStyle();
    const std::vector<EventStageInfo>& stages = collectAndWin->eventInfo->eventStageInfos;
    const int count = static_cast<int>(stages.size());
    for (int index = 0; index < count; ++index) {
        const Ref<GiftContainer> container =
            ObjectPoolController::Instance()->GetObject<GiftContainer>(ObjectType::CollectAndWinGiftContainer);
        container->node->SetParent(layoutTransform, false);
        container->node->SetLocalScale(1);
        container->Initialize(index, currentCollectAndWinStage, stages[index], index == count - 1, collectMoreLeanKey,
                              multiplierLeanKey, scrollRect->node);
        // Each new container goes in front of the earlier ones, so three stages end up as 2, 1, 0
        // among the children. The vector keeps the rising order, which lets a stage's index be
        // used directly on giftContainers.
        container->node->SetAsFirstSibling();
        giftContainers.push_back(container);
    }
    // The positions read below are the result of the layout, so it must run now and not at some
    // later point in the frame.
    Layout::RebuildNow(layoutTransform);
    // Once all stages are passed the index equals the count and no container is the reached one,
    // so the scroll position is left alone.
    if (currentCollectAndWinStage < count) {
        const Ref<Node> reached = giftContainers[currentCollectAndWinStage]->node;
        const float viewportY = scrollRect->node->LocalPosition().y;
        // Moves the content against the reached container's offset to bring it to the viewport.
        // With the viewport at y 50 and the container at y -600, the content goes to y 550.
        layoutTransform->SetLocalPosition(Vec2(0, -(viewportY + reached->LocalPosition().y)));
        // The first or last stages could pull the content beyond its ends, so the normalized
        // position is brought back into the range from 0 to 1.
        scrollRect->SetVerticalNormalizedPosition(std::clamp(scrollRect->VerticalNormalizedPosition(), 0.0f, 1.0f));
    }
    // Runs after the scroll position is settled, because the button states depend on which centres
    // lie inside the area.
    CheckGiftContainersInfoButtonStates();
}

void ScrollableSection::SetScrollableSectionStyle() {
    // The loop does not stop at a match, so with two styles for the same unit the later one wins.
    // A style without a sprite keeps the one already shown. With no match, both phrase keys stay
    // as they were.
    for (const ScrollableSectionStyle& style : scrollableSectionStyles) {
        if (IsSameUnit(style.collectAndWinGameUnit, collectAndWin->RelatedGameUnit())) {
            if (style.backgroundTile) {
                backgroundTile->SetSprite(style.backgroundTile);
            }
            if (style.backgroundTileFrame) {
                backgroundTileFrame->SetSprite(style.backgroundTileFrame);
            }
            collectMoreLeanKey = style.collectMoreLeanKey;
            multiplierLeanKey = style.multiplierLeanKey;
        }
    }
}

// Needs the list to be built first, which is why Open calls it after CheckScrollablePanelState.
// The check covers both an empty list and an event whose stages are all passed.
void ScrollableSection::SetBackgroundParticleForReachedIndex() {
    if (currentCollectAndWinStage >= std::ssize(giftContainers)) {
        return;
    }
    reachedStepBackgroundParticle->SetParent(giftContainers[currentCollectAndWinStage]->GetStepCircleTransform(),
                                             false);
    reachedStepBackgroundParticle->SetLocalPosition(Vec2(0));
    reachedStepBackgroundParticle->SetAsFirstSibling();
    reachedStepBackgroundParticle->SetActive(true);
}

// Undoes SetBackgroundParticleForReachedIndex: the particle goes back under the section, so it
// does not stay attached to a pooled container's line after the panel closes.
void ScrollableSection::TakeBackgroundParticleFromPoolObject() {
    reachedStepBackgroundParticle->SetParent(node, false);
    reachedStepBackgroundParticle->SetActive(false);
}

void ScrollableSection::CheckGiftContainersInfoButtonStates() {
    for (const Ref<GiftContainer>& container : giftContainers) {
        container->SetInfoButtonState();
    }
}

void CollectAndWinPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields("collectAndWinPanelStyles", collectAndWinPanelStyles);
    fields.Required("collectAndWinPanelTypes", collectAndWinPanelTypes);
    fields.Required("headerImage", headerImage);
    fields.Required("headerEmblemImage", headerEmblemImage);
    fields.Required("headerTitleText", headerTitleText);
    fields.Required("eventUnitImage", eventUnitImage);
    fields.Required("targetGiftImage", targetGiftImage);
    fields.Required("descriptionText", descriptionText);
    fields.Required("scoreText", scoreText);
    fields.Required("targetGiftAmountText", targetGiftAmountText);
    fields.Required("progressBarSlider", progressBarSlider);
    fields.Required("progressBarObject", progressBarObject);
    fields.Required("scrollableSection", scrollableSection);
    fields.Required("multiplierTagImage", multiplierTagImage);
    fields.Required("multiplierTimerTextBackgroundImage", multiplierTimerTextBackgroundImage);
    fields.Required("backgroundImage", backgroundImage);
    fields("mainPopUpFrameImage", mainPopUpFrameImage);
    fields.Required("rewardsAndPrizesParent", rewardsAndPrizesParent);
    fields.Required("timerObjectRectTransform", timerObjectRectTransform);
    fields.Required("chestButtonForTargetUnitImage", chestButtonForTargetUnitImage);
    fields.Required("infoButton", infoButton);
}

void CollectAndWinPanel::Awake() {
    FindEvent<CollectAndWin>();
}

// The panel itself is the key of the subscription, and OnDisable removes it by that key. A hidden
// panel therefore misses state changes, and ShowEventState is called again whenever the
// information view is shown.
void CollectAndWinPanel::OnEnable() {
    if (inGameEvent) {
        inGameEvent->InGameEventStateChanged.Subscribe(this, [this](InGameEventState) { ShowEventState(); });
    }
}

void CollectAndWinPanel::OnDisable() {
    if (inGameEvent) {
        inGameEvent->InGameEventStateChanged.Unsubscribe(this);
    }
}

bool CollectAndWinPanel::IsRunning() const {
    return inGameEvent->eventState == InGameEventState::Active;
}

// Before the first filling runningDescription is empty, so nothing is written until isInitialized
// is set. The description's own active flag tells which view is shown: in the list it is off, and
// the play button stays hidden even while the event runs.
void CollectAndWinPanel::ShowEventState() {
    if (!isInitialized) {
        return;
    }
    descriptionText->SetText(IsRunning() ? runningDescription : Phrases::Get(FINISHED_PHRASE));
    actionButton->node->SetActive(descriptionText->node->IsActiveSelf() && IsRunning());
}

Ref<CollectAndWin> CollectAndWinPanel::Event() const {
    return inGameEvent.As<CollectAndWin>();
}

Ref<CollectAndWinUIController> CollectAndWinPanel::Controller() const {
    return Event()->CollectAndWinUIController();
}

bool CollectAndWinPanel::isScrollableSectionActive() const {
    return Event()->eventScore > 0;
}

void CollectAndWinPanel::Initialize(Ref<MenuController> menu) {
    // It may be opened before it has ever been shown, and so woken.
    FindEvent<CollectAndWin>();
    menuController = menu;
    actionButton->SetOnClick(this, [this] { menuController->menuUIController->InvokePlayButton(); });
    // The button has two meanings. From the information view opened out of the list it goes back
    // to the list; otherwise it closes the panel. The flag is cleared on the way back, so the next
    // press closes.
    cancelButton->SetOnClick(this, [this] {
        if (!infoButtonClicked) {
            Close();
            return;
        }
        infoButtonClicked = false;
        CheckScrollablePanelState();
        Extensions::DOHitScale(Root());
    });
    infoButton->SetOnClick(this, [this] { InfoButtonOnClick(); });
}

Task CollectAndWinPanel::Open(Action callback) {
    // The readiness flag is cleared here for events with a nonzero index, while Close clears it
    // for index 0.
    if (inGameEvent->eventIndex != 0) {
        inGameEvent->SetIsReadyToActivation(false);
    }
    InGameEventPanel::Open(std::move(callback));
    if (isScrollableSectionActive()) {
        CheckScrollablePanelState();
        // Comes after CheckScrollablePanelState, which builds the list on its first showing; with
        // no containers the particle would find no place.
        scrollableSection->SetBackgroundParticleForReachedIndex();
    } else {
        scrollableSection->SetState(false);
        CheckDefaultPanelState();
    }
    co_return;
}

// Besides closing, this resets what a showing leaves behind: the particle returns to the section,
// and infoButtonClicked is cleared so that the cancel button closes the panel at its next opening.
void CollectAndWinPanel::Close(Action callback, bool ignoreCommand) {
    if (inGameEvent->eventIndex == 0) {
        inGameEvent->SetIsReadyToActivation(false);
    }
    InGameEventPanel::Close(std::move(callback), ignoreCommand);
    scrollableSection->TakeBackgroundParticleFromPoolObject();
    infoButtonClicked = false;
}

void CollectAndWinPanel::InfoButtonOnClick() {
    // Marks that the list lies behind this view, which is what the cancel button checks before it
    // decides to go back or close.
    infoButtonClicked = true;
    scrollableSection->SetState(false);
    CheckDefaultPanelState();
    Extensions::DOHitScale(Root());
}

// The first call fills the looks, and SetHeaderAndBackgroundImage switches to this view by itself.
// Later calls have just the view to switch. The flag must be set before ShowEventState, which does
// nothing without it.
void CollectAndWinPanel::CheckDefaultPanelState() {
    if (isInitialized) {
        SetUIStatesAccordingToPanelType(false);
    } else {
        SetHeaderAndBackgroundImage();
        SyncUIsAccordingToEventType();
        isInitialized = true;
    }
    ShowEventState();
}

void CollectAndWinPanel::CheckScrollablePanelState() {
    if (!isInitialized) {
        SetHeaderAndBackgroundImage();
        SyncUIsAccordingToEventType();
        isInitialized = true;
    }
    // Must follow the filling above, because SetHeaderAndBackgroundImage switches the parts to the
    // information view. In the other order the first opening of the list would show the wrong
    // parts.
    SetUIStatesAccordingToPanelType(true);
    scrollableSection->SetState(true);
}

void CollectAndWinPanel::SetHeaderAndBackgroundImage() {
    SetUIStatesAccordingToPanelType(false);
    const std::shared_ptr<GameUnit> unit = Event()->RelatedGameUnit();
    const EventStageInfo* stage = Event()->GetCurrentStageInfo();
    for (const CollectAndWinPanelStyle& style : collectAndWinPanelStyles) {
        const bool matches = IsSameUnit(style.gameUnit, unit);
        // Runs for each style before the non-matching ones are skipped, so that the prizes of
        // other units are switched off and not just the right ones on.
        if (style.rewardsAndPrizes) {
            style.rewardsAndPrizes->SetActive(matches);
        }
        if (!matches) {
            continue;
        }
        if (style.headerSprite) {
            headerImage->SetSprite(style.headerSprite);
        }
        if (style.headerEmblem) {
            headerEmblemImage->SetSprite(style.headerEmblem);
        }
        headerTitleText->SetText(Phrases::Get(style.headerTitleText));
        if (style.backgroundSprite) {
            backgroundImage->SetSprite(style.backgroundSprite);
        }
        if (mainPopUpFrameImage && style.mainPopUpFrame) {
            mainPopUpFrameImage->SetSprite(style.mainPopUpFrame);
        }
        // Without a present stage the number in the description becomes 0. The finished text is
        // kept in runningDescription, so ShowEventState can put it back after showing the finished
        // phrase.
        const int required = stage ? stage->requiredScore : 0;
        runningDescription = Strings::Replace(Phrases::Get(style.descriptionText), "*", std::to_string(required));
        descriptionText->SetText(runningDescription);
    }
}

void CollectAndWinPanel::SyncUIsAccordingToEventType() {
    const Ref<CollectAndWinUIController> controller = Controller();
    scoreText->SetText(controller->GetScoreText());
    progressBarSlider->SetValue(controller->GetFillAmount());
    SetEventUnitImage();
    SetTargetGiftImage();
}

// Switches the parts that differ between the views and moves the timer and the progress bar to the
// places set for that view. If no entry in collectAndWinPanelTypes fits, both stay where they are.
// The scrollable section itself is switched by the callers.
void CollectAndWinPanel::SetUIStatesAccordingToPanelType(bool isScrollPanel) {
    descriptionText->node->SetActive(!isScrollPanel);
    backgroundImage->node->SetActive(!isScrollPanel);
    actionButton->node->SetActive(!isScrollPanel && IsRunning());
    infoButton->node->SetActive(isScrollPanel);
    rewardsAndPrizesParent->SetActive(!isScrollPanel);
    for (const CollectAndWinPanelType& type : collectAndWinPanelTypes) {
        if (type.isScrollSectionActive == isScrollPanel) {
            timerObjectRectTransform->SetAnchoredPosition(type.timerPosition);
            progressBarObject->SetAnchoredPosition(type.progressBarPosition);
        }
    }
}

void CollectAndWinPanel::SetEventUnitImage() {
    if (Event()->MultiplierRemainingSeconds() > 0) {
        ActivateMultiplierGraphics();
    } else {
        multiplierTimerTextBackgroundImage->node->SetActive(false);
        multiplierTagImage->SetActive(false);
        eventUnitImage->node->SetActive(true);
        eventUnitImage->SetSprite(Controller()->GetEventUnitSprite());
    }
}

// Picture, amount and style are read from the controller's own widgets and not worked out again,
// so the pop-up agrees with the event button. Only the chest button looks at the stage itself, as
// it appears for stages with several gifts.
void CollectAndWinPanel::SetTargetGiftImage() {
    const Ref<CollectAndWinUIController> controller = Controller();
    targetGiftImage->SetSprite(controller->GetTargetGiftSprite());
    targetGiftAmountText->SetText(controller->GetTargetGiftAmountText());
    targetGiftAmountText->SetStyle(controller->GetTargetGiftAmountStyle());
    const EventStageInfo* stage = Event()->GetCurrentStageInfo();
    const bool hasSeveral = stage && stage->gifts.size() > 1;
    chestButtonForTargetUnitImage->node->SetActive(hasSeveral);
    if (hasSeveral) {
        // The handler holds its own copy of the gifts, so a tap does not depend on the stage
        // pointer, which belongs to the event.
        const Gifts::ConsumableItems items = stage->gifts;
        chestButtonForTargetUnitImage->SetOnClick(
            this, [this, items] { ShowGiftDetails(chestButtonForTargetUnitImage->node, items); });
    }
}

void CollectAndWinPanel::ActivateMultiplierGraphics() {
    multiplierTagImage->SetActive(true);
    multiplierTimerTextBackgroundImage->node->SetActive(true);
    multiplierTimerTextBackgroundImage->SetSprite(Event()->GetMultiplierBadge());
    eventUnitImage->node->SetActive(false);
}

void CollectAndWinPanel::DeactivateMultiplierGraphics() {
    for (const Ref<Node>& part : {multiplierTagImage, multiplierTimerTextBackgroundImage->node}) {
        if (IsActiveInHierarchy()) {
            Tween::Scale(part, 0, SHRINK_SECONDS).OnComplete(this, [part] {
                if (part) {
                    part->SetActive(false);
                    // The scale goes back to 1 once the part is hidden, because
                    // ActivateMultiplierGraphics switches it on without touching its scale.
                    part->SetLocalScale(1);
                }
            });
        } else {
            part->SetActive(false);
        }
    }
    SetEventUnitImage();
}

} // namespace InGameEvents::CollectAndWinEvent
