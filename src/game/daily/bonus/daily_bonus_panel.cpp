/*
 * Shows the week's days and the monthly bar, claims gifts and plays the animations that follow.
 * The panel fills its day containers and stage objects from the shared DailyBonusSystem, which
 * holds the progress, so the components keep little state of their own. A claim by button, by day
 * or after an ad ends in TryToCollectDailyBonusGift, which updates the calendars, saves, grants
 * the items, and then animates a result that is already settled. When a claim completes a monthly
 * stage, the command queue takes over closing the pop-up and, if needed, reopening it. Otherwise
 * the panel closes itself, or stays open while something can still be claimed.
 */
#include "game/daily/bonus/daily_bonus_panel.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/daily/bonus/daily_bonus_customizers.h"
#include "game/daily/bonus/daily_bonus_system.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/presentation/gift_area.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/scoped_input_off.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/time_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/custom_slider.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(DailyBonusPanel);
REGISTER_TYPE(DailyBonus::DailyBonusDayContainer);
REGISTER_TYPE(DailyBonus::DailyBonusDefaultDayContainer);
REGISTER_TYPE(DailyBonus::MonthlyProgressField);
REGISTER_TYPE(DailyBonus::StageUIObject);

using namespace DailyBonus;

namespace {

constexpr float BAR_SECONDS = 0.5f;
// Holds the filled bar in view for a second when no monthly gift follows, since the panel may
// close right afterwards. Mind the units: the _MS values go to Delay, the _SECONDS values to
// Tween.
constexpr int PAUSE_WITHOUT_MONTHLY_GIFT_MS = 1000;
constexpr int CLAIM_DELAY_MS = 500;
constexpr float TICK_SECONDS = 0.4f;
constexpr float ICON_PULSE_SCALE = 1.75f;
constexpr float ICON_PULSE_SECONDS = 0.35f;
constexpr float GREY_FADE_DELAY_SECONDS = 0.25f;
constexpr float GREY_FADE_SECONDS = 0.5f;

// Dereferences the instance untested, so it must exist. A callback that may run late has to test
// DailyBonusSystem::Instance() first, as the one in PlayAnimations does.
DailyBonusSystem& System() {
    return *DailyBonusSystem::Instance();
}

// Builds the list for the analytics events; a null gift gives an empty list. It reads
// consumableItems alone, whereas ClaimGifts grants AllItems(), so the logged list is not the
// source of what the player receives.
std::vector<EventLogger::DailyBonusRewardInfo> Rewards(const std::shared_ptr<Gifts::Gift>& gift) {
    std::vector<EventLogger::DailyBonusRewardInfo> rewards;
    if (gift) {
        for (const auto& item : gift->consumableItems) {
            rewards.push_back({.currencyType = item->giftType, .amountType = item->amountType, .amount = item->amount});
        }
    }
    return rewards;
}

// Matches the stage's own day number, which need not be its position in the list. The result
// points into the system's live list, so use it at once and don't keep it across an await or a
// change of the stages. It is null when no stage has that day.
WeeklyProgressStage* StageOfDay(int day) {
    for (WeeklyProgressStage& stage : System().Stages()) {
        if (stage.day == day) {
            return &stage;
        }
    }
    return nullptr;
}

} // namespace

void StageUIObject::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("giftArea", giftArea);
    fields.Required("requiredScoreText", requiredScoreText);
    fields.Required("unclaimedIndicator", unclaimedIndicator);
    fields.Required("claimedIndicator", claimedIndicator);
}

// The collected look follows the last stage shown, not the current one, so a stage completed by a
// claim still looks open until its gift is collected. With a last shown index of 2, objects 0 and
// 1 are collected and 2 is open.
void StageUIObject::Initialize(const MonthlyProgressStage& stage, int index) {
    // SetState reads stageIndex, so it must be set before the call below.
    stageIndex = index;
    const bool isCollected = index < IStageBasedAdditions::LastShowedStageIndex(System().MonthlyCalendar());
    giftArea->Initialize(stage.gift, [this, isCollected] { ShowGiftDetails(isCollected); });
    SetState(isCollected);
}

// Swaps the two indicators and hides the number once collected. The number is the cumulative score
// up to this stage, not the stage's own share.
void StageUIObject::SetState(bool isCollected) {
    const int required = IStageBasedAdditions::GetCumulativeRequiredScore(System().MonthlyCalendar(), stageIndex);
    requiredScoreText->node->SetActive(!isCollected);
    requiredScoreText->SetText(std::to_string(required));
    claimedIndicator->SetActive(isCollected);
    unclaimedIndicator->SetActive(!isCollected);
}

// A collected stage answers with a warning; an open one shows the contents of its box or chest and
// how much score is left. A stage without a gift counts as Unpacked and so opens nothing.
void StageUIObject::ShowGiftDetails(bool isCollected) {
    if (isCollected) {
        WarningMessageText::Warning(Phrases::Get("InGameEvents/ZudOriv/AlreadyCollected"));
        return;
    }
    MonthlyCalendar& month = System().MonthlyCalendar();
    const std::shared_ptr<Gifts::Gift> gift = month.StageAt(stageIndex).gift;
    const Gifts::CollectionSource source = gift ? gift->Source() : Gifts::CollectionSource::Unpacked;
    const Ref<Node> tile = giftArea->ClickableArea();
    const auto game = GameManager::Instance();
    // Only a box or a chest opens its contents; a loose gift already shows them.
    if ((source != Gifts::CollectionSource::Box && source != Gifts::CollectionSource::Chest) || !tile || !game ||
        !game->gameUIController) {
        return;
    }
    // With a cumulative requirement of 15 and a current score of 12, the phrase's "*" becomes 3.
    const int left =
        IStageBasedAdditions::GetCumulativeRequiredScore(month, stageIndex) - IStageBasedAdditions::CurrentScore(month);
    game->gameUIController->ShowGiftDetailsPanel(
        tile, gift, GameUIController::Position::Below, nullptr,
        Strings::Replace(Phrases::Get("DailyGiftScreen30day"), "*", std::to_string(left)));
}

void MonthlyProgressField::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("giftUIObjectPrefab", giftUIObjectPrefab);
    fields.Required("giftsParent", giftsParent);
    fields.Required("collectableIcon", collectableIcon);
    fields.Required("progressBar", progressBar);
    fields("uiConstants", uiConstants);
}

// Rebuilds the stage objects from the month's stages, so it can run at each opening. The bar
// starts at the value last shown, which gives UpdateProgressBar a distance to travel after the
// claim.
void MonthlyProgressField::Initialize() {
    // The old copies must go first, or they would stay under the parent beneath the new ones.
    for (const Ref<StageUIObject>& stage : stageUIObjects) {
        Destroy(stage->node);
    }
    stageUIObjects.clear();
    progressBar->SetValue(GetLastShownProgressBarValue());
    MonthlyCalendar& month = System().MonthlyCalendar();
    const int count = month.StageCount();
    const float width = giftsParent->Size().x;
    for (int index = 0; index < count; ++index) {
        const Ref<Node> copy = Instantiate(AnyNode(giftUIObjectPrefab), giftsParent);
        copy->SetActive(true);
        // Puts the object at the end of its stage's share, then moves it back by half its own
        // width. With a width of 400, 4 stages and a prefab 40 wide, index 0 lands at 100 - 200 -
        // 20 = -120 and index 3 at 400 - 200 - 20 = 180.
        const float x = (index + 1.0f) / count * width - width / 2 - giftUIObjectPrefab->Size().x * 0.5f;
        copy->SetAnchoredPosition({x, 0});
        const Ref<StageUIObject> stage = copy->Get<StageUIObject>();
        stage->Initialize(month.StageAt(index), index);
        stageUIObjects.push_back(stage);
    }
}

// Turns a stage and the completed part of it into a fraction of the bar, where every stage has an
// equal share. With 4 stages and no padding, stage 1 at ratio 0.5 gives 0.25 + 0.5 * 0.25 = 0.375.
// A month without stages gives 0, which also avoids dividing by zero.
float MonthlyProgressField::BarValue(int stageIndex, float ratio) const {
    const int count = System().MonthlyCalendar().StageCount();
    if (count == 0) {
        return 0;
    }
    const float base = static_cast<float>(stageIndex) / count;
    // An unstarted stage sits exactly on the border, without padding: stage 2 of 4 gives 0.5.
    if (ratio == 0) {
        return base;
    }
    // The editor's list need not match the remote stages: a stage without its pair has no padding.
    const Vec2 padding = stageIndex < static_cast<int>(uiConstants.size()) ? uiConstants[stageIndex] : Vec2();
    return base + padding.x + ratio * (padding.x + 1.0f / count - padding.y);
}

// A finished month fills the bar outright, without going through the stage shares and their
// padding.
float MonthlyProgressField::GetProgressBarValue() const {
    MonthlyCalendar& month = System().MonthlyCalendar();
    if (IStageBasedAdditions::AreAllStagesCompleted(month)) {
        return 1;
    }
    return BarValue(IStageBasedAdditions::CurrentStageIndex(month), IStageBasedAdditions::GetStageCompleteRatio(month));
}

// Same reckoning as GetProgressBarValue, but from the stored stage and score that
// UpdateProgressBar wrote last.
float MonthlyProgressField::GetLastShownProgressBarValue() const {
    MonthlyCalendar& month = System().MonthlyCalendar();
    const int stage = IStageBasedAdditions::LastShowedStageIndex(month);
    return BarValue(
        stage, IStageBasedAdditions::GetStageCompleteRatio(month, stage, IStageBasedAdditions::LastShownScore(month)));
}

// Stores the current score and stage as shown before the bar moves. If the animation is cut short,
// the next Initialize starts from the new value and doesn't replay the step. The tween itself
// starts from wherever the slider stands.
Task MonthlyProgressField::UpdateProgressBar(float duration) {
    MonthlyCalendar& month = System().MonthlyCalendar();
    IStageBasedAdditions::SetLastShownScore(month, IStageBasedAdditions::CurrentScore(month));
    IStageBasedAdditions::SetLastShowedStageIndex(month, IStageBasedAdditions::CurrentStageIndex(month));
    System().SaveDailyBonusData();
    co_await Tween::SliderValue(progressBar, GetProgressBarValue(), duration).SetEase(Ease::Linear).Await(Lifetime());
}

// Waits for the growth alone. The shrinking back is started and left to run, so in PlayAnimations
// it overlaps the movement of the bar.
Task MonthlyProgressField::AnimateCollectableIcon() {
    co_await Tween::Scale(collectableIcon, ICON_PULSE_SCALE, ICON_PULSE_SECONDS)
        .SetEase(Ease::OutBack)
        .Await(Lifetime());
    Tween::Scale(collectableIcon, 1, ICON_PULSE_SECONDS);
}

// Infers the completed stage from the month's state: at least one stage is behind us and the
// present one is not partly filled. A currentStage of 1 with ratio 0 gives object 0; with ratio
// 0.4 it gives null. Nothing here remembers the claim itself, so the answer holds until the score
// changes, and ClaimGifts and CollectGiftAnimation find the same stage.
Ref<StageUIObject> MonthlyProgressField::JustCompletedStage() const {
    MonthlyCalendar& month = System().MonthlyCalendar();
    const float ratio = IStageBasedAdditions::GetStageCompleteRatio(month);
    if (month.Data().currentStage <= 0 || (ratio > 0 && ratio < 1) || stageUIObjects.empty()) {
        return nullptr;
    }
    // The clamp keeps the index inside the built objects even if currentStage runs past them.
    const int index = std::clamp(month.Data().currentStage - 1, 0, static_cast<int>(stageUIObjects.size()) - 1);
    return stageUIObjects[index];
}

// Must be called after the monthly UpdateProgress, since it judges by the score as it stands. Null
// means that no stage was completed or that the stage has no gift.
std::shared_ptr<Gifts::Gift> MonthlyProgressField::TryToGetGift() const {
    const Ref<StageUIObject> stage = JustCompletedStage();
    return stage ? System().MonthlyCalendar().StageAt(stage->stageIndex).gift : nullptr;
}

void MonthlyProgressField::CollectGiftAnimation(Action onAnimationCompleted, Ref<Panel> panel) {
    const Ref<StageUIObject> stage = JustCompletedStage();
    if (!stage) {
        return;
    }
    stage->SetState(true);
    if (panel) {
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel), false, true);
    }
    // It ends the running command, the pop-up's own, which closes the pop-up; the pop-up's new command waits behind.
    const Ref<MonthlyProgressField> self = this;
    CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create(
                                              [self, stage, onAnimationCompleted] {
                                                  return self ? self->CollectGift(stage, onAnimationCompleted) : Task();
                                              },
                                              "MonthlyGift"),
                                          true, true);
}

// Plays the flight without granting anything, as collect is false. A stage that is gone before the
// start ends the task without the callback; one that disappears during the flight still lets the
// callback run, because the panel relies on it to clear its flag and release assets.
Task MonthlyProgressField::CollectGift(Ref<StageUIObject> stage, Action onAnimationCompleted) {
    if (!stage) {
        co_return;
    }
    co_await stage->giftArea->CollectGift(CurrencyChangeSource::DailyBonus, {.activateReferenceImage = true,
                                                                             .activateGameUIEventSystem = true,
                                                                             .autoCollect = true,
                                                                             .moveDuration = 1,
                                                                             .ignoreMultipliers = true,
                                                                             .title = "",
                                                                             .collect = false,
                                                                             .muteIndicator = false});
    // The stage is tested again because Initialize may destroy the stage objects during the await.
    if (stage) {
        stage->SetState(true);
    }
    if (onAnimationCompleted) {
        onAnimationCompleted();
    }
}

void DailyBonusDayContainer::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("giftArea", giftArea);
    fields.Required("visualsTransform", visualsTransform);
    fields.Required("tick", tick);
    fields.Required("shineEffectImage", shineEffectImage);
    fields("startParticleSystem", startParticleSystem);
    fields.Required("containerButton", containerButton);
    fields("dailyBonusFieldCustomizer", dailyBonusFieldCustomizer);
    fields.Operation("OnContainerButtonClick", [this] { OnContainerButtonClick(); });
}

Ref<DailyBonusPanel> DailyBonusDayContainer::Panel() const {
    return node->GetInParent<DailyBonusPanel>();
}

// Asks the panel each time, so a claim made through another button also ends this day's claim,
// even though the button's interactable flag was set earlier in Initialize.
bool DailyBonusDayContainer::IsContainerButtonActive() const {
    const Ref<DailyBonusPanel> panel = Panel();
    return isCurrentDay && panel && !panel->IsClaimedDailyGift();
}

// Fills the container for one stage. The order matters: isCurrentDay is set before the look is
// chosen, because the default container's override reads it.
void DailyBonusDayContainer::Initialize(const WeeklyProgressStage& stage, bool isContainerCurrentDay) {
    day = stage.day;
    state = stage.state;
    isCurrentDay = isContainerCurrentDay;
    // The menu keeps its pop-up, so each new day fills the same containers again.
    giftArea->Reset();
    giftArea->Initialize(stage.gift);
    tick->SetActive(stage.state == State::Collected);
    shineEffectImage->SetActive(isCurrentDay);
    if (startParticleSystem) {
        startParticleSystem->SetActive(isCurrentDay);
    }
    InitializeStylizedGameObjectSpawner(stage.state);
    // Searched after the look has been set up, so that customizers brought in by the spawner also
    // get their day text. For day 3, the "X" in the phrase becomes "3".
    for (const Ref<DailyBonusDayCustomizer>& customizer :
         visualsTransform->GetAllInChildren<DailyBonusDayCustomizer>()) {
        customizer->dayIndicatorText->SetText(Strings::Replace(Phrases::Get("DayX"), "X", std::to_string(day)));
    }
    containerButton->SetInteractable(IsContainerButtonActive());
}

void DailyBonusDayContainer::OnContainerButtonClick() {
    if (const Ref<DailyBonusPanel> panel = Panel(); panel && IsContainerButtonActive()) {
        panel->TryToCollectDailyBonusGift(System().WeeklyCalendar().CurrentWeeklyStageIndex(),
                                          DailyBonusPanel::GiftCollectSource::Daily);
    }
}

// Only shows the claim; the items were granted in ClaimGifts beforehand. Half a second passes, the
// gift moves up and fades, and then the tick pops in.
Task DailyBonusDayContainer::PlayGiftClaimAnimation(Action onCompleteCallback) {
    co_await Delay(CLAIM_DELAY_MS, Lifetime());
    co_await giftArea->CollectAndMoveUpDuplicatedObjectAndFadeOut(CurrencyChangeSource::DailyBonus, 1.5f, 0.5f, {},
                                                                  false);
    tick->SetActive(true);
    // Shrunk to nothing before the tween starts, so the tick grows from zero. Ease::OutBack
    // carries it slightly past full size before it settles.
    tick->SetLocalScale(0);
    co_await Tween::Scale(tick, 1, TICK_SECONDS).SetEase(Ease::OutBack).Await(Lifetime());
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

// The ad button is optional here: Initialize tests it, while OnRewardedAdCompleted uses it
// untested because that path begins with a click on it.
void DailyBonusDefaultDayContainer::Describe(Fields& fields) {
    DailyBonusDayContainer::Describe(fields);
    fields.Required("unclaimedDefaultDaySpawner", unclaimedDefaultDaySpawner);
    fields.Required("claimedDefaultDaySpawner", claimedDefaultDaySpawner);
    fields("rewardedAdButton", rewardedAdButton);
    fields.Required("disabledTextColorGradient", disabledTextColorGradient);
    fields.Required("disabledTextOutline", disabledTextOutline);
}

void DailyBonusDefaultDayContainer::Initialize(const WeeklyProgressStage& stage, bool isContainerCurrentDay) {
    // The base call goes first, as it sets the day that IsRewardedAdAvailable looks up.
    DailyBonusDayContainer::Initialize(stage, isContainerCurrentDay);
    if (rewardedAdButton) {
        const bool isOffered = IsRewardedAdAvailable();
        rewardedAdButton->node->SetActive(isOffered);
        if (isOffered) {
            rewardedAdButton->SetOnClick(this, [this] { OnRewardedAdButtonClick(); });
        }
    }
}

// Collected, missed and current days share the claimed look, so the unclaimed one is left for days
// still ahead. Today therefore wears it even before its gift is taken.
void DailyBonusDefaultDayContainer::InitializeStylizedGameObjectSpawner(State stageState) {
    const bool isClaimedLook = stageState == State::Collected || stageState == State::Missing || isCurrentDay;
    const Ref<StylizedGameObjectSpawner>& spawner =
        isClaimedLook ? claimedDefaultDaySpawner : unclaimedDefaultDaySpawner;
    unclaimedDefaultDaySpawner->node->SetActive(!isClaimedLook);
    claimedDefaultDaySpawner->node->SetActive(isClaimedLook);
    spawner->Initialize(System().GetAsset(*spawner));
    // Runs after the spawner, so the images and texts it has just placed are greyed too.
    TryToSetTextsAndImagesToDisabled(stageState);
}

// Caches each text's own colours before overwriting them. Restoring first also empties both lists;
// otherwise a second call for a missed day would cache the disabled colours as the text's own.
void DailyBonusDefaultDayContainer::TryToSetTextsAndImagesToDisabled(State stageState) {
    // The pop-up lives as long as the menu, so a day missed last week must first get its own look back.
    RestoreTexts();
    RestoreImages();
    if (stageState != State::Missing) {
        return;
    }
    // The engine's grey is all or nothing, so the images keep a list of their own to give it back.
    for (const Ref<Image>& image : visualsTransform->GetAllInChildren<Image>()) {
        image->SetMaterial(Material::Grey);
        greyedImages.push_back(image);
    }
    for (const Ref<Text>& text : visualsTransform->GetAllInChildren<Text>()) {
        textPropertiesList.push_back({text, text->Style().gradient, text->Style().outlineColor});
        text->SetGradient(disabledTextColorGradient);
        text->SetOutlineColor(disabledTextOutline);
    }
}

// Skips texts destroyed since they were cached, for example when a look was replaced. Clearing the
// list makes a second call harmless.
void DailyBonusDefaultDayContainer::RestoreTexts() {
    for (const TextCachedProperties& properties : textPropertiesList) {
        if (properties.text) {
            properties.text->SetGradient(properties.colorGradient);
            properties.text->SetOutlineColor(properties.outline);
        }
    }
    textPropertiesList.clear();
}

// Sets the images back to Material::Normal; no earlier material is remembered. With an empty list
// it does nothing, so the delayed call may come after another restore.
void DailyBonusDefaultDayContainer::RestoreImages() {
    for (const Ref<Image>& image : greyedImages) {
        if (image) {
            image->SetMaterial(Material::Normal);
        }
    }
    greyedImages.clear();
}

// Reads the live calendar, not the state copied in Initialize. If today is day 5, a missed day 4
// qualifies and a missed day 3 doesn't. A day without a stage, or a missing ad manager, gives
// false.
bool DailyBonusDefaultDayContainer::IsRewardedAdAvailable() const {
    const WeeklyProgressStage* stage = StageOfDay(day);
    const Ref<Ads::BaseAdManager>& ads = Ads::BaseAdManager::Instance();
    return stage && ads && ads->IsAdsActive() && stage->state == State::Missing &&
           System().WeeklyCalendar().CurrentWeeklyStageIndex() == day + 1;
}

void DailyBonusDefaultDayContainer::OnRewardedAdButtonClick() {
    Ads::BaseAdManager::Instance()->ShowRewardedVideo(Ads::RewardedAdType::DailyBonus,
                                                      [this] { OnRewardedAdCompleted(); });
}

// Turns a finished ad into a claim of this container's day. The texts regain their colours at
// once, the images after a delay that runs alongside the claim.
Task DailyBonusDefaultDayContainer::OnRewardedAdCompleted() {
    const ScopedInputOff inputOff;
    rewardedAdButton->node->SetActive(false);
    // The stage pointer is used for the log and then dropped, before the await below changes the
    // week.
    const WeeklyProgressStage* stage = StageOfDay(day);
    EventLogger::LogRewardedAdCompleted(Ads::RewardedAdType::DailyBonus, Rewards(stage ? stage->gift : nullptr));
    RestoreTexts();
    // The grey leaves the day's images while the day is claimed: it fades over half a second after a quarter, and the
    // engine's grey is all or nothing, so it goes at the end of the fade.
    Tween::DelayedCall(this, GREY_FADE_DELAY_SECONDS + GREY_FADE_SECONDS, [this] { RestoreImages(); });
    if (const Ref<DailyBonusPanel> owner = Panel()) {
        co_await owner->TryToCollectDailyBonusGift(day, DailyBonusPanel::GiftCollectSource::RewardedAd);
    }
}

void DailyBonusPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("giftContainers", giftContainers);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("progressField", progressField);
    fields("stylizedComponents", stylizedComponents);
}

void DailyBonusPanel::InitializeStylizedComponents() {
    for (const Ref<StylizedComponent>& component : stylizedComponents) {
        if (component) {
            component->Initialize(System().GetAsset(*component));
        }
    }
}

// Without a template it starts loading one and answers false for now, so the caller has to ask
// again later.
bool DailyBonusPanel::Displayable() {
    if (System().Template()) {
        return true;
    }
    System().InitializeTemplate();
    return false;
}

// Fixes the opening day, which ClaimGifts uses for the day count, so a claim after midnight still
// counts from the day of opening. ValidateData comes before the field's Initialize, because that
// builds its objects from the month's stages.
Task DailyBonusPanel::Open(Action callback) {
    Panel::Open(std::move(callback));
    System().panelOpenTime = StartOfLocalDay(TimeController::Instance()->CurrentTime());
    System().MonthlyCalendar().ValidateData();
    progressField->Initialize();
    co_return;
}

void DailyBonusPanel::Initialize(Ref<MenuController> menuController) {
    // Both flags are cleared first: InitializeButtons picks its text and handlers by
    // isClaimedDailyGift, and the day containers ask the panel for it when they set their own
    // buttons.
    isMonthlyGiftAvailable = false;
    isClaimedDailyGift = false;
    InitializeStylizedComponents();
    InitializeButtons();
    Panel::Initialize(menuController);
    InitializeGiftContainers();
}

void DailyBonusPanel::Close(Action callback, bool ignoreCommand) {
    Panel::Close(std::move(callback), ignoreCommand);
    System().panelOpenTime.reset();
}

// The final close, which also releases the template's assets. Close alone leaves them loaded, as a
// pop-up that is coming back still needs them.
void DailyBonusPanel::ClosePanel() {
    Close();
    System().ReleaseAllAddressableAssets();
}

// Binds both buttons to the present phase, claiming or leaving. PlayAnimations calls it again at
// the end, which undoes DisableButtons. Either button may be absent.
void DailyBonusPanel::InitializeButtons() {
    actionButtonText->SetText(Phrases::Get(isClaimedDailyGift ? "TapToContinue" : "InGameEvents/TapToClaim"));
    RemoveAllListeners();
    for (const Ref<CustomButton>& button : {actionButton, cancelButton}) {
        if (!button) {
            continue;
        }
        if (isClaimedDailyGift) {
            button->SetOnClick(this, [this] { ClosePanel(); });
        } else {
            // Closing claims as well: nobody leaves without today's gift.
            button->SetOnClick(this, [this] {
                TryToCollectDailyBonusGift(System().WeeklyCalendar().CurrentWeeklyStageIndex(),
                                           GiftCollectSource::Daily);
            });
        }
        button->SetInteractable(true);
    }
}

void DailyBonusPanel::DisableButtons() {
    RemoveAllListeners();
    for (const Ref<CustomButton>& button : {actionButton, cancelButton}) {
        if (button) {
            button->SetInteractable(false);
        }
    }
}

void DailyBonusPanel::InitializeGiftContainers() {
    const int today = System().CurrentWeeklyProgressStage().day;
    for (const WeeklyProgressStage& stage : System().Stages()) {
        GetGiftContainer(stage.day)->Initialize(stage, stage.day == today);
    }
}

// Day 1 is index 0. Days outside the range fall on the nearest end: with 7 containers, day 0 gives
// the first and day 9 the last.
Ref<DailyBonusDayContainer> DailyBonusPanel::GetGiftContainer(int day) const {
    return giftContainers.at(std::clamp(day - 1, 0, static_cast<int>(giftContainers.size()) - 1));
}

// Other calendar types never offer the ad here, whatever state their days are in.
bool DailyBonusPanel::IsRewardedAdExist() const {
    if (System().RemoteInfo().calendarType != static_cast<int>(CalendarType::CalendarWithMissingDays)) {
        return false;
    }
    return std::ranges::any_of(giftContainers,
                               [](const auto& container) { return container->IsRewardedAdAvailable(); });
}

// The common path of all claims. The caller picks the day before the week advances, so the steps
// below keep to the claimed day. A daily claim advances the week and sets isClaimedDailyGift; an
// ad claim collects just the given day and leaves today's gift open.
Task DailyBonusPanel::TryToCollectDailyBonusGift(int day, GiftCollectSource source) {
    // Lives in the coroutine's frame, so it lasts through the awaits until the task ends.
    const ScopedInputOff inputOff;
    if (source == GiftCollectSource::RewardedAd) {
        System().WeeklyCalendar().CollectStage(day);
    } else {
        System().WeeklyCalendar().UpdateProgress();
        isClaimedDailyGift = true;
    }
    // Progress is updated and saved before ClaimGifts, which needs the new score to find a
    // completed stage, and before the animations, whose interruption then can't undo the claim.
    System().MonthlyCalendar().UpdateProgress();
    System().SaveDailyBonusData();
    ClaimGifts(day, source);
    co_await PlayAnimations(day);
    // Closes here only when nothing is left to do. With a monthly gift the queued command closes
    // the pop-up instead, and with a missed day on offer or today's gift unclaimed it stays open.
    if (!isMonthlyGiftAvailable && !IsRewardedAdExist() && isClaimedDailyGift) {
        ClosePanel();
    }
}

// Grants and logs the day's gift, then that of a monthly stage if this claim completed one. The
// buttons stay disabled until PlayAnimations binds them anew.
void DailyBonusPanel::ClaimGifts(int day, GiftCollectSource source) {
    DisableButtons();
    const WeeklyProgressStage* stage = StageOfDay(day);
    if (stage && stage->gift) {
        GameEconomy::Instance()->CollectItems(stage->gift->AllItems(), CurrencyChangeSource::DailyBonus, true, true);
    }
    EventLogger::LogDailyBonusClaim(Rewards(stage ? stage->gift : nullptr), day,
                                    source == GiftCollectSource::RewardedAd);
    const std::shared_ptr<Gifts::Gift> monthlyGift = progressField->TryToGetGift();
    if (!monthlyGift) {
        return;
    }
    isMonthlyGiftAvailable = true;
    // The counters keep their numbers until the month's gift has flown to them.
    for (const auto& item : monthlyGift->AllItems()) {
        CurrencyObjectController::Instance()->MuteConsumableItemType(item);
    }
    GameEconomy::Instance()->CollectItems(monthlyGift->AllItems(), CurrencyChangeSource::DailyBonus, true, true);
    const auto& month = System().MonthlyCalendar().MonthlyProgressData();
    // Counts the opening day as well: a cycle begun on the 3rd and a panel opened on the 7th give
    // 4 + 1 = 5. If either time is unset, 0 is logged.
    const int dayCount =
        System().panelOpenTime && month.StartTime ? DaysBetween(*month.StartTime, *System().panelOpenTime) + 1 : 0;
    EventLogger::LogMonthlyBonusClaim(Rewards(monthlyGift),
                                      IStageBasedAdditions::CurrentStageIndex(System().MonthlyCalendar()), dayCount);
}

// Plays the day, the icon and the bar one after another, then hands a completed stage's gift to
// the command queue.
Task DailyBonusPanel::PlayAnimations(int day) {
    // After today's claim the pop-up comes back only for a missed day that an ad can still win back.
    const bool reOpenPanel = isClaimedDailyGift ? IsRewardedAdExist() : true;
    co_await GetGiftContainer(day)->PlayGiftClaimAnimation();
    co_await progressField->AnimateCollectableIcon();
    co_await progressField->UpdateProgressBar(BAR_SECONDS);
    if (!isMonthlyGiftAvailable) {
        co_await Delay(PAUSE_WITHOUT_MONTHLY_GIFT_MS, Lifetime());
    }
    const Ref<DailyBonusPanel> self = this;
    // Without a completed stage this does nothing and the callback stays unused;
    // TryToCollectDailyBonusGift then decides on closing. With one, the callback releases the
    // assets unless the pop-up returns, as ClosePanel is not called on that path.
    progressField->CollectGiftAnimation(
        [self, reOpenPanel] {
            if (self) {
                self->isMonthlyGiftAvailable = false;
            }
            if (!reOpenPanel && DailyBonusSystem::Instance()) {
                System().ReleaseAllAddressableAssets();
            }
        },
        reOpenPanel ? Ref<Panel>(this) : nullptr);
    InitializeButtons();
}
