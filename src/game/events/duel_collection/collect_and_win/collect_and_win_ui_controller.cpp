/*
 * Keeps the event's button up to date and plays the counting of newly gathered pieces and the
 * handing out of stage rewards. IncreaseEventScore drives the sequence: it works out the gathered
 * count, flies the icon to the button, fills the bar, and on a full stage presents the reward and
 * starts again for the next one. The event holds a real and a cached score; the display follows
 * the cached one while an animation is pending, and UpdateProgressBar brings it up to the real
 * one. CollectAndWinPanel reads its values back from the widgets filled here.
 */
#include "game/events/duel_collection/collect_and_win/collect_and_win_ui_controller.h"

#include "engine/services/haptics.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/events/duel_collection/collect_and_win/collect_and_win.h"
#include "game/events/duel_collection/collect_and_win/collect_and_win_panel.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/custom_slider.h"

REGISTER_TYPE(InGameEvents::CollectAndWinEvent::CollectAndWinUIController);

namespace InGameEvents::CollectAndWinEvent {

namespace {

// BEFORE_REWARD_MS covers the same second, so the bar has time to fill before the reward appears.
// Lengthen one and the other needs the same.
constexpr float BAR_SECONDS = 1;
constexpr float POP_SECONDS = 0.5f;
constexpr float COUNT_IN_SECONDS = 0.25f;
constexpr int AFTER_COUNT_MS = 100;
constexpr float TAG_GROW_SECONDS = 0.4f;
constexpr float TAG_FLIGHT_SECONDS = 0.5f;
constexpr Vec2 TAG_GROWN{1.25f, 1.25f};
constexpr Vec2 TAG_FLIGHT_OFFSET{1.5f, 0.2f};
constexpr int AFTER_TAG_MS = 400;
constexpr float ICON_FLIGHT_SECONDS = 0.5f;
constexpr float ICON_LANDED_SCALE = 0.5f;
// The same length as ICON_FLIGHT_SECONDS, in milliseconds: the sequence waits this long for an
// icon that is moved by tweens nobody awaits.
constexpr int ICON_FLIGHT_MS = 500;
constexpr int BEFORE_REWARD_MS = 1000;
constexpr float REWARD_SCALE = 3;
constexpr float REWARD_FLIGHT_SECONDS = 0.5f;

/// The amount as a reward shows it: durations and gold without "+", other counts with "x" in its place.
std::string RewardAmountText(const Gifts::ConsumableItem& item) {
    std::string text = item.AmountString();
    const bool dropsPlus = item.IsTimeBased() || item.giftType == Gifts::ConsumableItemType::Gold;
    return Strings::Replace(text, "+", dropsPlus ? "" : "x");
}

} // namespace

void CollectAndWinUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
    fields.Required("eventUnitImage", eventUnitImage);
    fields.Required("targetGiftImage", targetGiftImage);
    fields.Required("targetGiftButton", targetGiftButton);
    fields.Required("scoreText", scoreText);
    fields.Required("targetGiftAmountText", targetGiftAmountText);
    fields.Required("progressBarSlider", progressBarSlider);
    fields("countBasedStyle", countBasedStyle);
    fields("timeBasedStyle", timeBasedStyle);
    fields.Required("multiplierTagImage", multiplierTagImage);
    fields.Required("multiplierTimerTextBackgroundImage", multiplierTimerTextBackgroundImage);
    fields.Required("animatedIconTransform", animatedIconTransform);
    fields.Required("animatedIconsCountText", animatedIconsCountText);
}

void CollectAndWinUIController::OnEnable() {
    AttachTo<CollectAndWin>();
}

Ref<CollectAndWin> CollectAndWinUIController::Event() const {
    return inGameEvent.As<CollectAndWin>();
}

bool CollectAndWinUIController::IsButtonVisible() const {
    return eventButton && eventButton->node->IsActiveInHierarchy();
}

void CollectAndWinUIController::SetEventButtonState(bool isActive) {
    // Fills the widgets just as the button goes from hidden to shown. It has to come before the
    // base call, after which the button would already count as active. Repeated calls on a shown
    // button leave a running animation alone.
    if (isActive && eventButton && !eventButton->node->IsActiveSelf()) {
        SetUIObjects();
    }
    InGameEventUIController::SetEventButtonState(isActive);
}

void CollectAndWinUIController::ShowPanel() {
    MenuCommands::ShowNow(CollectAndWinPanel());
}

Ref<CollectAndWinPanel> CollectAndWinUIController::CollectAndWinPanel() {
    // The class name is qualified because, inside this class, CollectAndWinPanel means the method.
    return EventPanel().As<CollectAndWinEvent::CollectAndWinPanel>();
}

// Does nothing until the event has its data. The multiplier graphics come last, since they hide
// the unit image that SetImages has just filled; the image keeps its sprite for the flying icon
// and the panel.
void CollectAndWinUIController::SetUIObjects() {
    if (!Event()->eventInfo) {
        return;
    }
    SetImages();
    SetProgressBarCurrentValue();
    if (Event()->MultiplierRemainingSeconds() > 0) {
        ActivateMultiplierGraphics(false);
    }
}

void CollectAndWinUIController::SetImages() {
    eventUnitImage->SetSprite(Event()->GetEventUnitIcon());
    SetTargetGiftImage();
}

void CollectAndWinUIController::SetProgressBarCurrentValue() {
    // While an increase is still to be animated, bar and text show the cached score, so the player
    // sees the old state first and then the counting up.
    const bool useCached = Event()->isReadyToIncreaseAnimation;
    progressBarSlider->SetValue(Event()->GetCurrentStageCompleteRatio(useCached));
    SetScoreText(useCached);
}

void CollectAndWinUIController::SetScoreText(bool calculateWithCachedScore) {
    const CollectAndWin& event = *Event();
    scoreText->SetText(fmt::format("{}/{}", event.GetEventScoreForCurrentStage(calculateWithCachedScore),
                                   event.GetTotalEventScoreForCurrentStage()));
}

// Uses the real score, unlike SetScoreText during an animation, so the panel may show the final
// number while the button is still counting.
std::string CollectAndWinUIController::GetScoreText() const {
    const CollectAndWin& event = *Event();
    return fmt::format("{}/{}", event.GetEventScoreForCurrentStage(false), event.GetTotalEventScoreForCurrentStage());
}

float CollectAndWinUIController::GetFillAmount() const {
    return Event()->GetCurrentStageCompleteRatio(false);
}

Sprite CollectAndWinUIController::GetEventUnitSprite() const {
    return eventUnitImage->GetSprite();
}

Sprite CollectAndWinUIController::GetTargetGiftSprite() const {
    return targetGiftImage->GetSprite();
}

std::string CollectAndWinUIController::GetTargetGiftAmountText() const {
    return targetGiftAmountText->GetText();
}

std::string CollectAndWinUIController::GetTargetGiftAmountStyle() const {
    return targetGiftAmountText->Style().name;
}

// Without a present stage the last picture and amount stay. A multiplier takes precedence over
// gifts, a single gift shows its amount, and several gifts leave the amount empty and make the
// button tappable.
void CollectAndWinUIController::SetTargetGiftImage() {
    const EventStageInfo* stage = Event()->GetCurrentStageInfo();
    if (!stage) {
        return;
    }
    targetGiftImage->SetSprite(stage->giftIcon);
    if (stage->multiplierDuration >= 1) {
        targetGiftAmountText->SetStyle(timeBasedStyle);
        targetGiftAmountText->SetText(Extensions::GetTimeBasedStr(stage->multiplierDuration));
    } else if (stage->gifts.size() == 1) {
        const Gifts::ConsumableItem& item = *stage->gifts.front();
        targetGiftAmountText->SetStyle(item.IsTimeBased() ? timeBasedStyle : countBasedStyle);
        targetGiftAmountText->SetText(RewardAmountText(item));
    } else {
        targetGiftAmountText->SetText("");
    }
    const bool hasSeveral = stage->gifts.size() > 1;
    SetTargetGiftButtonState(hasSeveral);
    if (hasSeveral) {
        // The gifts are copied into the handler, so it does not rely on the stage pointer staying
        // valid until the tap.
        const Gifts::ConsumableItems items = stage->gifts;
        targetGiftButton->SetOnClick(this, [this, items] {
            GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(
                targetGiftButton->node, Gifts::Gift::Of(items), GameUIController::Position::Below);
        });
    } else {
        // Removes the handler of an earlier stage, which would otherwise keep that stage's gifts.
        targetGiftButton->SetOnClick(this, {});
    }
}

void CollectAndWinUIController::SetTargetGiftButtonState(bool isInteractable) {
    targetGiftButton->SetInteractable(isInteractable);
}

void CollectAndWinUIController::SetCollectedUnitCount() {
    CollectAndWin& event = *Event();
    // The cached score is what has already been shown, so the difference is what is new. With 30
    // real and 20 cached, the count is 10; under a multiplier the real score becomes 40 and the
    // count 10 times MULTIPLIER. In the pass after a reward the cached score has caught up, the
    // count is 0, and no second bonus is added.
    collectedUnitCount = event.eventScore - event.cachedEventScore;
    if (event.MultiplierRemainingSeconds() >= 1 && collectedUnitCount > 0) {
        event.eventScore += collectedUnitCount;
        collectedUnitCount *= CollectAndWin::MULTIPLIER;
        // Kept at once: the bonus is shown now, and a restart must not take it back.
        InGameEventSystem::Instance()->SaveEventDatas();
    }
}

void CollectAndWinUIController::UpdateProgressBar(float completeRatio) {
    Tween::KillTarget(progressBarSlider);
    // A target not above the present value means a new stage or no change, so the bar starts from
    // empty. After a full stage at 1, a next ratio of 0.3 runs from 0 to 0.3 and not backwards.
    if (completeRatio <= progressBarSlider->Value()) {
        progressBarSlider->SetValue(0);
    }
    Tween::SliderValue(progressBarSlider, completeRatio, BAR_SECONDS).SetEase(Ease::Linear);
    const Ref<CollectAndWin> event = Event();
    // Each step writes the cached score and then redraws the text from it, so this tween is what
    // makes the cached score catch up. It needs the real score with its bonus already added by
    // SetCollectedUnitCount.
    Tween::IntValue(this, event->cachedEventScore, event->eventScore, BAR_SECONDS, [this, event](int score) {
        if (event) {
            event->cachedEventScore = score;
            SetScoreText(true);
        }
    }).SetEase(Ease::Linear);
}

Task CollectAndWinUIController::ShowCollectedUnitCount() {
    animatedIconTransform->SetLocalScale(0);
    animatedIconTransform->SetActive(true);
    Tween::Scale(animatedIconTransform, 1, COUNT_IN_SECONDS).SetEase(Ease::OutBack);
    animatedIconTransform->Get<Image>()->SetSprite(eventUnitImage->GetSprite());
    // The count already includes the multiplier, so it is divided back to show the plain number
    // first. MoveMultiplierToAnimatedIcon then replaces it with the full one.
    const bool isDoubled = Event()->MultiplierRemainingSeconds() >= 1;
    animatedIconsCountText->SetText(
        std::to_string(isDoubled ? collectedUnitCount / CollectAndWin::MULTIPLIER : collectedUnitCount));
    animatedIconsCountText->SetAlpha(0);
    Tween::Fade(animatedIconsCountText, 1, COUNT_IN_SECONDS);
    // This wait is shorter than the growing and fading above, so the next step starts while they
    // are still running.
    co_await Delay(AFTER_COUNT_MS, Lifetime());
}

std::vector<Vec2> CollectAndWinUIController::GetCurvedPathForIconAnimation(const Ref<Node>& target) const {
    const Vec2 end = target->Position();
    // The middle point is pulled one unit to the left to bend the path. From (0, 0) to (4, 2) the
    // halfway point (2, 1) becomes (1, 1), and the path is (1, 1), (4, 2).
    const Vec2 middle = (animatedIconTransform->Position() + end) / 2.0f - Vec2(1, 0);
    return {middle, end};
}

Task CollectAndWinUIController::MoveMultiplierToAnimatedIcon() {
    // The resting place is kept in local coordinates while the flight uses world ones, so the tag
    // returns to its spot under its parent even if the parent has moved meanwhile.
    const Vec2 home = multiplierTagImage->LocalPosition();
    const Vec2 from = multiplierTagImage->Position() + TAG_FLIGHT_OFFSET;
    const Vec2 to = animatedIconTransform->Position();
    Tween::Scale(multiplierTagImage, TAG_GROWN, TAG_GROW_SECONDS);
    co_await Tween::Path(multiplierTagImage, {from, to}, TAG_FLIGHT_SECONDS, PathType::CatmullRom)
        .SetEase(Ease::InQuint)
        .Await(Lifetime());
    // Stops whatever still moves or scales the tag before it is put back; it then grows again from
    // nothing at its resting place.
    Tween::KillTarget(multiplierTagImage);
    multiplierTagImage->SetLocalPosition(home);
    multiplierTagImage->SetLocalScale(0);
    Tween::Scale(multiplierTagImage, 1, TAG_GROW_SECONDS).SetEase(Ease::OutBack);
    animatedIconsCountText->SetText(std::to_string(collectedUnitCount));
    animatedIconsCountText->node->SetLocalScale(0);
    Tween::Scale(animatedIconsCountText->node, 1, TAG_GROW_SECONDS).SetEase(Ease::OutBack);
    Extensions::Punch(animatedIconTransform, true, 0, Lifetime());
    co_await Delay(AFTER_TAG_MS, Lifetime());
}

Task CollectAndWinUIController::MoveAnimatedIconToEventUnitImage() {
    // Chosen once before the flight, so path and punch use the same target even if the multiplier
    // graphics change on the way.
    const Ref<Node> target = ActiveEventUnitTransform();
    Tween::Path(animatedIconTransform, GetCurvedPathForIconAnimation(target), ICON_FLIGHT_SECONDS, PathType::CatmullRom)
        .SetEase(Ease::InCubic);
    Tween::Scale(animatedIconTransform, ICON_LANDED_SCALE, ICON_FLIGHT_SECONDS)
        .SetEase(Ease::InQuint)
        .OnComplete(this, [this, target] {
            animatedIconTransform->SetActive(false);
            Service<Haptics>().Impact(HapticImpact::Light);
            if (target) {
                Extensions::Punch(target, true, 0, Lifetime());
            }
        });
    co_await Delay(collectedUnitCount < 1 ? 0 : ICON_FLIGHT_MS, Lifetime());
}

Ref<Node> CollectAndWinUIController::ActiveEventUnitTransform() const {
    // An active multiplier hides the unit image and shows the badge in its place, so the icon
    // flies to whichever of the two is visible.
    return eventUnitImage->node->IsActiveSelf() ? eventUnitImage->node : multiplierTimerTextBackgroundImage->node;
}

// One pass handles the present stage, and a full stage leads to another pass with recursiveCall
// set. isIncreaseAnimationCompleted stays false across the passes and turns true in the one that
// fills no stage. With all stages already completed, the scoring is skipped and the pass goes
// straight to finishing the event.
Task CollectAndWinUIController::IncreaseEventScore(bool recursiveCall) {
    isIncreaseAnimationCompleted = false;
    const Ref<CollectAndWin> event = Event();
    bool isStageCompleted = false;
    if (!event->AreAllStagesCompleted()) {
        SetCollectedUnitCount();
        // Read after SetCollectedUnitCount, so a multiplier bonus can complete the stage too.
        const float targetRatio = event->GetCurrentStageCompleteRatio(false);
        isStageCompleted = targetRatio >= 1;
        animatedIconTransform->SetLocalPosition(Vec2(0));
        animatedIconTransform->SetLocalScale(1);
        // The pieces fly in the first pass; later passes spend what is left of the same score on
        // the next stage and have just the bar to move.
        if (!recursiveCall && event->isReadyToIncreaseAnimation && collectedUnitCount > 0) {
            co_await ShowCollectedUnitCount();
            if (event->MultiplierRemainingSeconds() >= 1) {
                co_await MoveMultiplierToAnimatedIcon();
            }
            co_await MoveAnimatedIconToEventUnitImage();
        }
        UpdateProgressBar(targetRatio);
    }
    if (!isStageCompleted) {
        isIncreaseAnimationCompleted = true;
        // From here the button shows the real score again, since SetProgressBarCurrentValue takes
        // the cached one while this flag is set.
        event->isReadyToIncreaseAnimation = false;
        if (event->AreAllStagesCompleted()) {
            event->CompleteEvent();
        }
        co_return;
    }
    co_await Delay(BEFORE_REWARD_MS, Lifetime());
    co_await TargetGiftShowAnimation();
    CommonSignals::SetInputState(false);
    // The stage has moved on at the player's tap, so this shows the next reward. After the last
    // stage there is none, and the old picture stays.
    SetTargetGiftImage();
    co_await NextFrame(Lifetime());
    IncreaseEventScore(true);
}

// Presents the present stage's reward in one of three ways: a multiplier, a single gift, or
// several together. Each way passes a tap handler that moves the stage on, which
// IncreaseEventScore relies on: without it, the next pass would meet the same full stage again.
Task CollectAndWinUIController::TargetGiftShowAnimation() {
    const Ref<CollectAndWin> event = Event();
    const EventStageInfo* stage = event->GetCurrentStageInfo();
    if (!stage) {
        co_return;
    }
    const Ref<NonPackedGiftsUIController> presenter = GiftSystem::Instance()->nonPackedGiftsUIController;
    // The stage moves on in the frame of the tap that grants its reward, so that a restart neither loses it nor pays
    // it twice.
    const Action advanceStage = [event] {
        if (event) {
            event->IncreaseStage();
        }
    };
    if (stage->multiplierDuration >= 1) {
        const int seconds = stage->multiplierDuration;
        // The multiplier starts before the stage moves on, and its length is held by value, so the
        // handler does not read the stage after it has been left.
        const Action startMultiplier = [event, advanceStage, seconds] {
            if (event) {
                event->ActivateMultiplier(seconds);
            }
            advanceStage();
        };
        // A multiplier is no gift item, so none is passed; the picture flies to the unit image,
        // whose place the badge takes.
        co_await presenter->AnimateGiftTransform(targetGiftImage->node, nullptr, CurrencyChangeSource::CollectAndWin,
                                                 {.callback = [this] { ResetTargetGiftImage(); },
                                                  .targetScale = REWARD_SCALE,
                                                  .targetPositionTransform = eventUnitImage->node,
                                                  .duration = REWARD_FLIGHT_SECONDS,
                                                  .onClickedToClaim = startMultiplier});
    } else if (stage->gifts.size() == 1) {
        co_await presenter->AnimateGiftTransform(targetGiftImage->node, stage->gifts.front(),
                                                 CurrencyChangeSource::CollectAndWin,
                                                 {.callback = [this] { ResetTargetGiftImage(); },
                                                  .targetScale = REWARD_SCALE,
                                                  .duration = REWARD_FLIGHT_SECONDS,
                                                  .onClickedToClaim = advanceStage});
    } else {
        // A stage of several items pays them all, on the usual presentation of loose items.
        presenter->Initialize();
        co_await presenter->CollectGifts(Gifts::Gift::Of(stage->gifts), CurrencyChangeSource::CollectAndWin,
                                         {.onClick = advanceStage});
    }
}

// Brings the picture back after the presenter has moved and scaled it: it returns to its parent's
// origin and grows from nothing to full size.
void CollectAndWinUIController::ResetTargetGiftImage() {
    GiftSystem::Instance()->nonPackedGiftsUIController->ResetTargetGiftImage();
    const Ref<Node> reward = targetGiftImage->node;
    reward->SetLocalPosition(Vec2(0));
    reward->SetActive(true);
    reward->SetLocalScale(0);
    Tween::Scale(reward, 1, POP_SECONDS).SetEase(Ease::OutBack);
}

// The unit image gives its place to the badge, which ActiveEventUnitTransform relies on to find
// the target. With animation, both parts start at scale 0 and pop up; SetUIObjects asks for no
// animation, as the button is just being shown.
void CollectAndWinUIController::ActivateMultiplierGraphics(bool withAnimation) {
    multiplierTagImage->SetActive(true);
    multiplierTimerTextBackgroundImage->node->SetActive(true);
    multiplierTimerTextBackgroundImage->SetSprite(Event()->GetMultiplierBadge());
    if (withAnimation) {
        for (const Ref<Node>& part : {multiplierTagImage, multiplierTimerTextBackgroundImage->node}) {
            part->SetLocalScale(0);
            Tween::Scale(part, 1, POP_SECONDS).SetEase(Ease::OutBack);
        }
    }
    eventUnitImage->node->SetActive(false);
}

void CollectAndWinUIController::DisableMultiplierGraphics() {
    for (const Ref<Node>& part : {multiplierTagImage, multiplierTimerTextBackgroundImage->node}) {
        Tween::Scale(part, 0, POP_SECONDS).OnComplete(this, [part] {
            if (part) {
                part->SetActive(false);
            }
        });
    }
    // The unit image returns at once, while the tag and badge are still shrinking, so pieces
    // flying now land on it.
    eventUnitImage->node->SetActive(true);
    // Uses the stored panel directly; when there is none of this type, the cast gives an empty
    // reference and the pop-up is passed over.
    if (const Ref<CollectAndWinEvent::CollectAndWinPanel> shown = panel.As<CollectAndWinEvent::CollectAndWinPanel>()) {
        shown->DeactivateMultiplierGraphics();
    }
}

} // namespace InGameEvents::CollectAndWinEvent
