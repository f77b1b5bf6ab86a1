/*
 * Shows the season pass as a counting top bar over a scrolling list of gift rows, and plays what
 * was gained since the player last looked. SetActive starts Initialize, which makes or refreshes
 * the rows and sets the top bar, then lets FocusOnCurrentStage run the counter and unlock rows
 * while the list slides. The last-shown stage and score live in the pass, and the difference
 * between them and the current ones drives the animation. Rows outlive a closing, as OnClose only
 * resets them. Claims and purchases come in from outside and refresh the rows that exist.
 */
#include "game/events/season_pass/ui/zud_oriv_section.h"

#include "engine/animation/tween.h"
#include "engine/particles/particle_system.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/presentation/gift_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/gift_container_separator.h"
#include "game/events/season_pass/ui/gift_container.h"
#include "game/events/season_pass/ui/masters_league_screens.h"
#include "game/events/season_pass/ui/zud_oriv_menu_bar.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/scoped_input_off.h"
#include "game/ui/notifications/notification_object.h"

REGISTER_TYPE(ZudOrivScreens::ZudOrivSection);

using namespace InGameEvents;

namespace {

namespace Stage = IStageBasedAdditions;

/// The top bar's count runs for half a second a stage gained, within these bounds.
constexpr float TOP_BAR_SECONDS_A_STAGE = 0.5f;
constexpr float TOP_BAR_MIN_SECONDS = 1.5f;
constexpr float TOP_BAR_MAX_SECONDS = 2.5f;
/// A claimed gift's items rise from its section one after another, on arcs below it, and fade.
constexpr int RISING_ITEM_TEMPLATE = 6;
constexpr int RISE_INTERVAL_MS = 100;
constexpr float RISE_ARC_RADIUS = 1.25f;
constexpr float RISE_ARC_SPACING = 0.5f;
constexpr float RISE_ARC_DEGREES = 200;
constexpr int RISE_MOST_ON_ARC = 3;
constexpr float RISE = 1;
constexpr float RISE_SECONDS = 0.5f;
/// The list's slide to the brush's stage, after the opening's own.
constexpr float FOCUS_SLIDE_SECONDS = 0.2f;

} // namespace

namespace ZudOrivScreens {

void ZudOrivSection::Describe(Fields& fields) {
    Section::Describe(fields);
    fields.Required("slider", slider);
    fields.Required("collectedKeysCountText", collectedKeysCountText);
    fields.Required("stageIndexIndicator", stageIndexIndicator);
    // Fields registered without Required may stay empty, so the methods that use this particle,
    // the premium field or the notification object test them first.
    fields("topBarStepIndexParticle", topBarStepIndexParticle);
    fields.Required("headerText", headerText);
    fields.Required("topBarFreePassField", topBarFreePassField);
    fields("topBarPremiumPassField", topBarPremiumPassField);
    fields.Required("separator", separator);
    fields.Required("giftContainerPrefab", giftContainerPrefab);
    fields.Required("mastersLeagueContainerPrefab", mastersLeagueContainerPrefab);
    fields("NotificationObject", notificationObject);
    fields("NotificationTypeToListen", notificationTypeToListen);
    fields.Required("giftsLayout", giftsLayout);
}

void ZudOrivSection::Awake() {
    // Registered for the object's whole life, not just while it shows, so HandleNotification must
    // not count on rows having been made.
    Badges::RegisterToNotificationCenter(this);
}

void ZudOrivSection::OnDestroy() {
    Badges::RemoveFromNotificationCenter(this);
}

void ZudOrivSection::SetActive(bool isActive) {
    Section::SetActive(isActive);
    if (!isActive) {
        return;
    }
    // The task is not awaited: the slide and the unlocks may still be running when this method
    // returns.
    Initialize();
    if (topBarBackgroundImage) {
        topBarBackgroundImage->SetType(Image::Type::Sliced);
    }
}

bool ZudOrivSection::IsMastersLeagueContainerCanBeDisplayed() const {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // An event index of 0 has no league entry. RowsPass includes this answer, so a change in it
    // makes the rows anew.
    return pass->eventIndex >= 1 && pass->IsCurrentTemplateContainsMastersLeague();
}

Task ZudOrivSection::Initialize() {
    const Ref<ZudOrivSection> self = this;
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // The rows are made once and kept; only another pass, as after a season's end, makes them anew.
    if (!isInitialized || rowsPass != RowsPass()) {
        InstantiateGiftContainers();
        // A row seen done already opens without its shadow; one reached since waits for its unlock.
        for (int index = 0; index < std::ssize(giftContainers); ++index) {
            const float ratio =
                index < pass->LastShowedStageIndex() ? Stage::GetStageCompleteRatio(*pass, index) : 0.0f;
            giftContainers[index]->Initialize(index, ratio);
        }
    }
    CheckGiftContainers();
    InitializeTopBar();
    CheckActivationButtonState();
    SetSectionGifts();
    // Set before the tutorial's early return, because GetGiftContainer waits for this flag and the
    // tutorial needs its rows.
    isInitialized = true;
    if (pass->IsTutorialActiveNow()) {
        // The tutorial leads the list from here, and what it shows counts as seen when it says so.
        co_return;
    }
    // Has to finish before the last-shown values move forward below. The top bar's duration and
    // the rows to unlock come from the gap between shown and current stage, and with the update
    // first there would be no gap left to play.
    co_await FocusOnCurrentStage();
    // The wait can outlast the section or the pass, so both are tested before anything of theirs
    // is used again.
    if (!self || !pass) {
        co_return;
    }
    // An unlock ends with the row at StageIndex() - 1 on top, and Slide(n + 1) brings up row n. A
    // brush stage of 4 with StageIndex() 5 is therefore already in place and needs no second
    // slide.
    if (stageIndexToFocus && *stageIndexToFocus + 1 != pass->StageIndex()) {
        co_await Slide(*stageIndexToFocus + 1, FOCUS_SLIDE_SECONDS);
        if (!self) {
            co_return;
        }
        stageIndexToFocus.reset();
    }
    // What the list has shown is what the player has seen: the league's entry opens once the last stage was seen done.
    const int previousShownScore = pass->LastShownScore();
    // The old score is read before this call because the league check below compares the two. If
    // they are equal, nothing was gained since the last showing and the entry's unlock is not
    // played.
    pass->UpdateKeyCountAtLastShow();
    const bool lastStageDone =
        pass->StageIndex() + 1 == pass->StageCount() && Stage::IsStageCompleted(*pass, pass->StageIndex());
    // The stage count itself, one past the last index, marks the whole pass as seen. With 30
    // stages and StageIndex() at 29, a finished last stage stores 30 and an unfinished one stores
    // 29.
    pass->SetLastShowedStageIndex(lastStageDone ? pass->StageCount() : pass->StageIndex());
    if (mastersLeagueContainer && IsMastersLeagueContainerCanBeDisplayed() && !pass->IsMastersLeagueInteractable() &&
        pass->LastShowedStageIndex() == pass->StageCount() && previousShownScore != pass->LastShownScore()) {
        mastersLeagueContainer->UnlockMastersLeagueContainer();
    }
}

void ZudOrivSection::InstantiateGiftContainers() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // The separator rides on a row; it stays when the rows go.
    separator->node->SetParent(sectionParent, false);
    // New rows have no gift objects yet, so the guard is lifted for SetSectionGifts to fill them.
    sectionGiftsInitialized = false;
    for (const Ref<GiftContainer>& row : giftContainers) {
        if (row) {
            // The row gives its gift objects back before its node is destroyed, so that they do
            // not go with it.
            row->Reset();
            DestroyImmediate(row->node);
        }
    }
    giftContainers.clear();
    if (mastersLeagueContainer) {
        DestroyImmediate(mastersLeagueContainer->node);
    }
    // The rows in stage order, and the league's entry after them, all before the list's own end.
    const auto beforeTheEnd = [this](const Ref<Node>& made) { made->SetSiblingIndex(giftsLayout->ChildCount() - 2); };
    for (int index = 0; index < pass->StageCount(); ++index) {
        giftContainers.push_back(Instantiate<GiftContainer>(giftContainerPrefab, giftsLayout));
        // With one fixed child in the layout, the first row makes two children and moves to index
        // 0, the second makes three and moves to index 1. The fixed child stays last.
        beforeTheEnd(giftContainers.back()->node);
    }
    if (IsMastersLeagueContainerCanBeDisplayed()) {
        mastersLeagueContainer = Instantiate<MastersLeagueContainer>(mastersLeagueContainerPrefab, giftsLayout);
        beforeTheEnd(mastersLeagueContainer->node);
    }
    // Laid out at once, since the slide and the separator of this same showing go by the rows'
    // places.
    Layout::RebuildNow(giftsLayout);
    rowsPass = RowsPass();
}

std::string ZudOrivSection::RowsPass() const {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const auto season = pass->Template();
    // A key compared as a whole: a new start date, season, stage count or league entry each
    // changes it and has Initialize rebuild the list. A missing season template gives an empty ID.
    return pass->StartDateString() + "/" + (season ? season->ID : "") + "/" + std::to_string(pass->StageCount()) +
           (IsMastersLeagueContainerCanBeDisplayed() ? "/league" : "");
}

void ZudOrivSection::SetHeaderText() {
    headerText->SetText(ZudOriv()->HeaderText());
}

void ZudOrivSection::SetSectionGifts() {
    // The exchange sets the flag and returns its old value, so only the first call of an opening
    // gets past. OnClose and a rebuild of the rows clear it again.
    if (std::exchange(sectionGiftsInitialized, true)) {
        return;
    }
    for (const Ref<GiftContainer>& row : giftContainers) {
        row->SetSectionGifts();
    }
}

void ZudOrivSection::OnClose() {
    // The rows stay, so the next showing only has to fill them with gift objects again.
    sectionGiftsInitialized = false;
    for (const Ref<GiftContainer>& row : giftContainers) {
        if (row) {
            row->Reset();
        }
    }
}

void ZudOrivSection::OnZudOrivPurchase() {
    CheckActivationButtonState();
    // The last-shown stage is left alone here, so rows still waiting for their unlock keep their
    // claim buttons hidden after the purchase too.
    CheckGiftContainers();
    Badges::PushNotification(fullScreenPanel.Get());
}

void ZudOrivSection::CheckActivationButtonState() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // The free track offers the premium one until it is bought; then the top bar says it is premium.
    topBarFreePassField->SetActive(!pass->Purchased());
    if (topBarPremiumPassField) {
        topBarPremiumPassField->SetActive(pass->Purchased());
    }
}

void ZudOrivSection::CheckGiftContainers() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    for (int index = 0; index < std::ssize(giftContainers); ++index) {
        const Ref<GiftContainer>& row = giftContainers[index];
        if (!row) {
            continue;
        }
        const float ratio = Stage::GetStageCompleteRatio(*pass, index);
        row->CheckGiftContainer();
        // With stages 0 to 5 done and a last-shown stage of 3, rows 0 to 2 get full-size buttons
        // and rows 3 to 5 get scale 0 until UnlockGiftContainers reaches them. The scale of an
        // unfinished row is not touched here.
        if (IsApproximatelyOne(ratio)) {
            // A row reached since the last showing keeps its claim buttons in until its unlock pops them.
            row->ScaleClaimButton(Vec2(index < pass->LastShowedStageIndex() ? 1 : 0));
        }
    }
    CheckMastersLeagueContainer();
}

void ZudOrivSection::CheckMastersLeagueContainer() {
    if (mastersLeagueContainer && IsMastersLeagueContainerCanBeDisplayed()) {
        mastersLeagueContainer->node->SetActive(true);
        mastersLeagueContainer->Initialize();
    }
}

void ZudOrivSection::HandleNotification() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (!notificationObject || !pass) {
        return;
    }
    const int count = pass->GetClaimableGiftCount(pass->StageIndex());
    const bool isShown = count > 0 && pass->IsMastersLeagueInteractable();
    // SetState runs only when the badge appears or disappears. Going from 2 gifts to 3 changes
    // just the number, and a badge that stays hidden is left alone.
    if (isShown != notificationObject->IsActive()) {
        notificationObject->SetState(isShown, NotificationTemplateType::Green, count);
    } else if (isShown) {
        notificationObject->SetNotificationCountText(count, NotificationTemplateType::Green);
    }
}

Task ZudOrivSection::FocusOnCurrentStage() {
    const Ref<ZudOrivSection> self = this;
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const int shown = pass->LastShowedStageIndex();
    // The brush picks the opening place only when no later stage waits to be shown. Otherwise the
    // list opens where the player left off, the unlock plays first, and Initialize slides to the
    // brush's stage afterwards.
    const bool brushLeads = stageIndexToFocus && shown >= pass->StageIndex();
    // A duration of 0 jumps. With 5 stages seen, row 4 lands on top and the separator goes on the
    // edge of row 5 beneath it.
    co_await Slide(brushLeads ? *stageIndexToFocus + 1 : shown, 0);
    if (!self) {
        co_return;
    }
    SetSeparatorPosition(shown);
    // Above the first stage there is nothing reached to mark off.
    if (shown <= 0) {
        co_await SetSeparatorState(false, false);
        if (!self) {
            co_return;
        }
    }
    if (!pass->IsNewStageUnlockedSinceLastShowToUser()) {
        // Once every stage has been seen, shown equals the stage count and the separator is
        // hidden.
        SetSeparatorState(shown < pass->StageCount(), false);
        co_return;
    }
    // Held by the coroutine until the unlock has finished, so the player cannot scroll or claim
    // while rows are changing.
    const ScopedInputOff inputOff;
    // Not awaited, so that the counter runs alongside the rows' unlock instead of before it.
    PlayTopBarAnimation();
    co_await UnlockGiftContainers();
}

float ZudOrivSection::TopBarAnimationDuration() const {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const float gained = static_cast<float>(pass->StageIndex() - pass->LastShowedStageIndex());
    // One stage gained gives 0.5 s, raised to 1.5; four give 2 s; ten give 5 s, cut to 2.5. The
    // lower bound also keeps the slide in UnlockGiftContainers, which takes one second less, at
    // 0.5 s or longer.
    return std::clamp(gained * TOP_BAR_SECONDS_A_STAGE, TOP_BAR_MIN_SECONDS, TOP_BAR_MAX_SECONDS);
}

void ZudOrivSection::SetCurrentStageIndexText(int targetStageIndex) {
    // A finished pass can hand in the stage count itself, so the text is held at the last index:
    // with 30 stages, 30 becomes 29.
    stageIndexIndicator->SetStageIndexText(std::min(targetStageIndex, ZudOriv()->StageCount() - 1));
}

void ZudOrivSection::SetCollectedKeysText(int collected, int required) {
    // A stage that asks for nothing has nothing to count.
    collectedKeysCountText->SetText(required < 1 ? "" : std::to_string(collected) + "/" + std::to_string(required));
}

void ZudOrivSection::InitializeTopBar() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // The counter works from stage 1 at the lowest, so a player still on stage 0 sees the count
    // towards stage 1.
    const int focus = std::max(pass->StageIndex(), 1);
    const auto showCurrent = [this, &pass, focus] {
        SetCollectedKeysText(Stage::GetEventScoreForTargetStage(*pass, focus, pass->CollectedKeyCount()),
                             pass->GetRequiredScore(focus));
    };
    if (pass->IsTutorialActiveNow()) {
        showCurrent();
        SetCurrentStageIndexText(1);
        return;
    }
    // The last-shown stage equals the stage count once everything was seen, and that is no valid
    // index for a required score.
    const int shown = std::clamp(pass->LastShowedStageIndex(), 0, pass->StageCount() - 1);
    if (pass->GetRequiredScore(shown) <= 0) {
        collectedKeysCountText->SetText("");
        return;
    }
    SetCurrentStageIndexText(shown);
    if (pass->IsNewStageUnlockedSinceLastShowToUser()) {
        // The count starts from what the player saw last.
        SetCollectedKeysText(Stage::GetEventScoreForTargetStage(*pass, shown, pass->LastShownScore()),
                             pass->GetRequiredScore(std::min(shown, pass->CurrentStageIndex())));
        // PlayTopBarAnimation starts from this same stage and score, so the bar does not jump when
        // the count begins.
        slider->SetValue(Stage::GetStageCompleteRatio(*pass, shown, pass->LastShownScore()));
    } else {
        showCurrent();
        slider->SetValue(Stage::GetStageCompleteRatio(*pass));
    }
}

Task ZudOrivSection::PlayTopBarAnimation() {
    const Ref<ZudOrivSection> self = this;
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const int from = pass->LastShowedStageIndex();
    const int to = std::min(pass->StageIndex(), pass->StageCount() - 1);
    // True once the whole pass was seen: with 30 stages, from is 30 while to stops at 29.
    if (to < from) {
        co_return;
    }
    // The loop includes the stage in progress. From 2 to 5 the duration is 1.5 s, so each of the
    // four passes takes 1.5 / 3 = 0.5 s. The lower limit of 1 avoids dividing by zero when from
    // and to are the same.
    const float step = TopBarAnimationDuration() / static_cast<float>(std::max(to - from, 1));
    const int shownScore = pass->LastShownScore();
    for (int stage = from; stage <= to; ++stage) {
        if (!self || !pass) {
            co_return;
        }
        SetCurrentStageIndexText(stage);
        const int initial = Stage::GetEventScoreForTargetStage(*pass, stage, shownScore);
        const int end = Stage::GetEventScoreForTargetStage(*pass, stage, pass->CollectedKeyCount());
        const int required = pass->GetRequiredScore(stage);
        SetCollectedKeysText(initial, required);
        // The text's tween is started and left to run; the slider's, of equal length, is the one
        // awaited and so sets the pace of the loop.
        Tween::IntValue(this, initial, end, step,
                        [this, required](int value) { SetCollectedKeysText(value, required); })
            .SetTarget(collectedKeysCountText)
            .SetEase(Ease::InOutQuad);
        // A stage that requires nothing would divide by zero, so its slider simply runs from 0 to
        // 1 under an empty count.
        const float target = required > 0 ? static_cast<float>(end) / static_cast<float>(required) : 1;
        slider->SetValue(required > 0 ? static_cast<float>(initial) / static_cast<float>(required) : 0);
        co_await Tween::SliderValue(slider, target, step).SetEase(Ease::Linear).Await(Lifetime());
        // The burst marks a filled stage: 10 of 10 keys gives 1 and plays it, 4 of 10 gives 0.4
        // and does not.
        if (self && topBarStepIndexParticle && IsApproximatelyOne(target)) {
            topBarStepIndexParticle->Play();
        }
    }
}

Task ZudOrivSection::UnlockGiftContainers() {
    const Ref<ZudOrivSection> self = this;
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const int shown = pass->LastShowedStageIndex();
    // With no stage seen before, FocusOnCurrentStage has already hidden the separator.
    if (shown >= 1) {
        co_await SetSeparatorState(false, true);
        if (!self) {
            co_return;
        }
    }
    int target = shown;
    // StageIndex() is included because the last stage can be complete while the index still points
    // to it. The second bound keeps the loop within the rows that were made.
    for (int stage = shown; stage <= pass->StageIndex() && stage < std::ssize(giftContainers); ++stage) {
        if (Stage::IsStageCompleted(*pass, stage)) {
            // Ends one past the last completed stage, which is where the separator belongs. If
            // stages 2 to 4 were just completed, target is 5 and the line goes on row 5.
            target = stage + 1;
            giftContainers[stage]->Unlock(false);
        }
    }
    // Between 0.5 and 1.5 s, as the duration is held between 1.5 and 2.5.
    co_await Slide(pass->StageIndex(), TopBarAnimationDuration() - 1);
    if (!self || target >= pass->StageCount()) {
        // With every stage done there is nothing left to divide.
        co_return;
    }
    SetSeparatorPosition(target);
    co_await SetSeparatorState(true, true);
}

Task ZudOrivSection::CollectGiftsAsync(const ZudOrivGift& gift, Ref<Node> sectionTransform) {
    // The rows, the event button and the claimed flag are all updated before the first wait, so
    // closing the screen during the rise cuts short only the animation.
    CheckGiftContainers();
    // The bar's dot counts one gift fewer at once.
    if (const Ref<ZudOrivUIController> controller = ZudOriv()->ZudOrivUIController()) {
        controller->SetEventButtonProgression(false);
    }
    fullScreenPanel->giftClaimed = true;
    co_await AnimateCollectedConsumableItems(gift, sectionTransform);
}

Task ZudOrivSection::AnimateCollectedConsumableItems(const ZudOrivGift& gift, Ref<Node> sectionTransform) {
    // Avatars and builders rise nothing here: the builders build once the screen has gone.
    const Gifts::GiftItems items = gift.CurrencyObjectItems();
    if (items.empty() || !sectionTransform) {
        co_return;
    }
    const Vec2 centre = sectionTransform->Position() - Vec2(0, 1);
    const int count = static_cast<int>(items.size());
    const Ref<ZudOrivSection> self = this;
    std::vector<Task> rising;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            co_await Delay(RISE_INTERVAL_MS, Lifetime());
            if (!self) {
                // Breaks instead of returning, so that the items already rising are still waited
                // for below.
                break;
            }
        }
        // Created at scale 0 and enlarged only after it has been placed, so it is not seen
        // anywhere but on its arc.
        const Ref<CurrencyObject> object =
            CurrencyObjectController::Instance()->GetCurrencyObject(RISING_ITEM_TEMPLATE, items[i], {.localScale = 0});
        object->node->SetPosition(::Extensions::GetPositionOnMultipleArcs(
            centre, RISE_ARC_RADIUS, RISE_ARC_SPACING, RISE_ARC_DEGREES, RISE_MOST_ON_ARC, count, i, true));
        object->node->SetLocalScale(Vec2(count > 1 ? 0.75f : 1));
        // Each rise is collected, not awaited, so they overlap: the fifth item starts after 400
        // ms, while one rise lasts 500 ms.
        rising.push_back(GiftSystem::Instance()->MoveUpCurrencyObjectAndFadeOut(object, RISE, RISE_SECONDS));
    }
    co_await WhenAll(rising);
}

TaskOf<Ref<GiftContainer>> ZudOrivSection::GetGiftContainer(int index) {
    // Callers may ask before the first showing has made the rows; they are held here until it has.
    co_await WaitUntil([this] { return isInitialized && !giftContainers.empty(); }, Lifetime());
    // An index past the end gives the last row.
    co_return giftContainers[std::clamp<size_t>(index, 0, giftContainers.size() - 1)];
}

Ref<GiftSection> ZudOrivSection::GetGiftSection(int sectionIndex, bool freeGiftSection) const {
    // Unlike GetGiftContainer, this neither waits nor picks a nearby row. Before the first
    // showing, or for an index out of range, the result is null and the caller has to test it.
    if (sectionIndex < 0 || sectionIndex >= std::ssize(giftContainers) || !giftContainers[sectionIndex]) {
        return nullptr;
    }
    return giftContainers[sectionIndex]->GetSection(freeGiftSection);
}

Task ZudOrivSection::Slide(int stageIndex, float duration) {
    const Ref<ScrollView> list = giftsLayout->GetInParent<ScrollView>();
    if (!list || giftContainers.empty()) {
        co_return;
    }
    // Stage 5 gives row 4, stages 0 and 1 both give row 0, and anything past the end gives the
    // last row.
    const int row = std::clamp<int>(stageIndex - 1, 0, static_cast<int>(giftContainers.size()) - 1);
    // A slide still running would go on writing the position against this one, and leftover
    // scrolling speed would carry the list off its target.
    Tween::KillTarget(list->Content());
    list->StopMovement();
    const Vec2 target = ::Extensions::CalculateFocusedScrollPosition(list, giftContainers[row]->node);
    if (duration <= 0) {
        list->SetNormalizedPosition(target);
        co_return;
    }
    // Switched off so that a drag cannot pull against the tween, and back on when the slide is
    // over if the list still exists.
    list->SetEnabled(false);
    // The tween's target is the list's content, which is how a later Slide or
    // EnableScrollRect(false) finds it to stop it.
    co_await Tween::Value(this, list->NormalizedPosition(), target, duration,
                          [list](Vec2 position) { list->SetNormalizedPosition(position); })
        .SetTarget(list->Content())
        .SetEase(ZudOriv()->IsTutorialActiveNow() ? Ease::InOutCubic : Ease::Linear)
        .Await(Lifetime());
    if (list) {
        list->SetEnabled(true);
    }
}

void ZudOrivSection::EnableScrollRect(bool enable) {
    if (const Ref<ScrollView> list = giftsLayout->GetInParent<ScrollView>()) {
        // A list being switched off has to stand still, so a running slide ends here. Switching it
        // on leaves a slide alone.
        if (!enable) {
            Tween::KillTarget(list->Content());
        }
        list->StopMovement();
        list->SetEnabled(enable);
    }
}

void ZudOrivSection::SetSeparatorPosition(int stageIndex) {
    // Past the last stage it stands at the end of the list, below the league's entry.
    const int count = static_cast<int>(std::ssize(giftContainers));
    // A negative index counts as row 0. With 30 rows, index 30 takes the layout's last child, as
    // does any index when there are no rows.
    const Ref<Node> row = count > 0 && stageIndex < count ? giftContainers[std::max(stageIndex, 0)]->node
                          : giftsLayout->ChildCount() > 0 ? giftsLayout->Children().back()
                                                          : nullptr;
    if (!row) {
        return;
    }
    // It rides on the top edge of its row, so that it scrolls with the list.
    separator->node->SetActive(true);
    separator->node->SetParent(row, false);
    separator->SetPosition(row);
}

Task ZudOrivSection::SetSeparatorState(bool isActive, bool withAnimation) {
    const Ref<GiftContainerSeparator> shown = separator;
    // A separator that is not active in the scene is skipped, so SetSeparatorPosition, which
    // switches its node on, has to run before a call that should show it.
    if (shown && shown->node->IsActiveInHierarchy()) {
        co_await shown->SetState(isActive, withAnimation);
    }
}

} // namespace ZudOrivScreens
