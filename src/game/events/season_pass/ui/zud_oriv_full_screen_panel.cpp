#include "game/events/season_pass/ui/zud_oriv_full_screen_panel.h"

#include "engine/animation/tween.h"
#include "engine/particles/particle_system.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/flight/reward_pictures.h"
#include "game/economy/presentation/gift_system.h"
#include "game/events/framework/ui/gift_container_separator.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/events/season_pass/ui/masters_league_screens.h"
#include "game/events/season_pass/ui/zud_oriv_menu_bar.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/events/season_pass/zud_oriv_purchase_panel.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/commands/commands.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/scoped_input_off.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(ZudOrivScreens::GiftSection);
REGISTER_TYPE(ZudOrivScreens::GiftContainer);
REGISTER_TYPE(ZudOrivFullScreenPanel);

using namespace InGameEvents;
using Gifts::EnvironmentItemBuilder;

namespace {

namespace Stage = IStageBasedAdditions;

/// The row's shadow draws away over this when the stage unlocks.
constexpr float SHADOW_SECONDS = 0.5f;
/// The look of the gift objects in a row's sections.
constexpr int GIFT_OBJECT_TEMPLATE = 3;
constexpr float CLAIM_BUTTON_GROW_SECONDS = 0.5f;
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

bool IsApproximatelyOne(float ratio) {
    return std::abs(1 - ratio) <
           std::max(1e-6f * std::max(std::abs(ratio), 1.0f), 8 * std::numeric_limits<float>::denorm_min());
}

Ref<ZudOriv> SeasonPass() {
    const auto events = InGameEventSystem::Instance();
    return events ? events->GetInGameEvent<ZudOriv>() : nullptr;
}

/// Its keys are all in: the stage's gifts may be claimed.
bool IsStageReached(const ZudOriv& pass, int stageIndex) {
    return stageIndex < pass.StageIndex() ||
           (stageIndex == pass.StageIndex() && pass.CollectedKeyCount() >= pass.MaxScore());
}

} // namespace

void ZudOrivScreens::GiftSection::Describe(Fields& fields) {
    fields.Required("parentTransform", parentTransform);
    fields.Required("claimButton", claimButton);
    fields.Required("tickImage", tickImage);
    fields("lockImage", lockImage);
    fields("infoButton", infoButton);
    fields.Required("layoutTransform", layoutTransform);
}

void ZudOrivScreens::GiftSection::AddItem(const Ref<Node>& item, float layoutItemSize) {
    item->SetParent(layoutTransform, false);
    item->SetLocalPosition(Vec2(0));
    item->SetSize(Vec2(layoutItemSize));
    item->SetLocalScale(Vec2(1));
}

void ZudOrivScreens::GiftSection::SetLayoutSpacing(float spacing) {
    const Ref<RowLayout> layout = layoutTransform->Get<RowLayout>();
    if (!layout) {
        return;
    }
    layout->SetSpacing(spacing);
    // The row of gifts is drawn as large as the tile holds.
    float width = 0;
    int count = 0;
    for (const Ref<Node>& item : layoutTransform->Children()) {
        if (item->IsActiveSelf()) {
            width += item->Size().x;
            ++count;
        }
    }
    width += spacing * static_cast<float>(std::max(count - 1, 0));
    const float room = layoutTransform->Size().x;
    layoutTransform->SetLocalScale(Vec2(width > room ? room / width : 1));
}

void ZudOrivScreens::GiftSection::SetInfoButtonAction(Action action) {
    if (infoButton) {
        infoButton->SetOnClick(this, std::move(action));
    }
}

void ZudOrivScreens::GiftSection::SetClaimButtonAction(Action action) {
    claimButton->SetOnClick(this, std::move(action));
}

void ZudOrivScreens::GiftSection::ScaleClaimButton(Vec2 scale) {
    Tween::KillTarget(claimButton->node);
    claimButton->node->SetLocalScale(scale);
}

Task ZudOrivScreens::GiftSection::ScaleClaimButton(float duration) {
    const Ref<CustomButton> button = claimButton;
    button->SetInteractable(false);
    ScaleClaimButton(Vec2(0));
    co_await Tween::Scale(button->node, 1, duration).SetEase(Ease::OutBack).Await(Lifetime());
    if (button) {
        button->SetInteractable(true);
    }
}

void ZudOrivScreens::GiftSection::SetClaimButtonState(bool isActive) {
    claimButton->node->SetActive(isActive);
}

void ZudOrivScreens::GiftSection::SetLockImageState(bool isActive) {
    if (lockImage) {
        lockImage->SetActive(isActive);
    }
}

void ZudOrivScreens::GiftSection::SetTickImageState(bool isActive) {
    tickImage->SetActive(isActive);
}

void ZudOrivScreens::GiftSection::SetInfoButtonInteractable(bool isInteractable) {
    if (infoButton) {
        infoButton->SetInteractable(isInteractable);
    }
}

void ZudOrivScreens::GiftContainer::Describe(Fields& fields) {
    fields.Required("stageIndexIndicator", stageIndexIndicator);
    fields.Required("freeGiftSection", freeGiftSection);
    fields.Required("premiumGiftSection", premiumGiftSection);
    fields.Required("backgroundShadow", backgroundShadow);
    fields.OperationWith<float>("ShowBackgroundShadow",
                                [this](float duration) { SetBackgroundShadowState(true, duration); });
    fields.OperationWith<float>("HideBackgroundShadow",
                                [this](float duration) { SetBackgroundShadowState(false, duration); });
}

float ZudOrivScreens::GiftContainer::ItemSize(int itemCount) {
    return LAYOUT_ITEM_SIZE - ITEM_SIZE_STEP * static_cast<float>(std::max(itemCount - 1, 0));
}

float ZudOrivScreens::GiftContainer::Spacing(int itemCount) {
    return SPACING - SPACING_STEP * static_cast<float>(std::max(itemCount - 2, 0));
}

void ZudOrivScreens::GiftContainer::Initialize(int index, float completeRatio) {
    Reset();
    isUnlocked = IsApproximatelyOne(completeRatio);
    stageIndex = index;
    stageIndexIndicator->SetStageIndexText(stageIndex);
    freeGiftSection->SetInfoButtonAction([this] { TryToCollectStageGifts(true); });
    premiumGiftSection->SetInfoButtonAction([this] { TryToCollectStageGifts(false); });
    freeGiftSection->SetClaimButtonAction([this] { TryToCollectStageGifts(true); });
    premiumGiftSection->SetClaimButtonAction([this] { TryToCollectStageGifts(false); });
    Tween::KillTarget(backgroundShadow);
    backgroundShadow->SetLocalScale(Vec2(isUnlocked ? 0 : 1, 1));
    CheckGiftContainer();
}

void ZudOrivScreens::GiftContainer::SetSectionGifts() {
    const Ref<ZudOriv> pass = SeasonPass();
    if (!pass || stageIndex < 0 || stageIndex >= pass->StageCount()) {
        return;
    }
    Reset();
    const ZudOrivStageInfo& stage = pass->StageAt(stageIndex);
    FillSection(*freeGiftSection, stage.gifts.free);
    FillSection(*premiumGiftSection, stage.gifts.premium);
}

void ZudOrivScreens::GiftContainer::FillSection(GiftSection& section, const std::shared_ptr<ZudOrivGift>& gift) {
    const Gifts::GiftItems items = gift ? gift->AllItems() : Gifts::GiftItems{};
    // A track with nothing at this stage has nothing to claim either.
    section.node->SetActive(!items.empty());
    if (items.empty()) {
        return;
    }
    // An item of a kind that has no object still takes its share of the room.
    const int count = static_cast<int>(items.size());
    const float size = ItemSize(count);
    for (const std::shared_ptr<Gifts::IGiftItem>& item : items) {
        const Ref<Node> object = RewardPictures::Make(
            item, GIFT_OBJECT_TEMPLATE,
            {.parent = section.parentTransform, .localScale = 0, .rectSize = 250, .autoDisable = false});
        if (!object) {
            continue;
        }
        section.AddItem(object, size);
        poolObjects.push_back(object);
    }
    section.SetLayoutSpacing(Spacing(count));
}

void ZudOrivScreens::GiftContainer::Reset() {
    RewardPictures::GiveBack(poolObjects);
}

void ZudOrivScreens::GiftContainer::SetBackgroundShadowState(bool isActive, float duration) {
    Tween::KillTarget(backgroundShadow);
    Tween::Scale(backgroundShadow, Vec2(isActive ? 1 : 0, 1), duration);
}

void ZudOrivScreens::GiftContainer::CheckGiftContainer() {
    const Ref<ZudOriv> pass = SeasonPass();
    if (!pass || stageIndex < 0 || stageIndex >= pass->StageCount()) {
        return;
    }
    const bool isReached = IsStageReached(*pass, stageIndex);
    CheckClaimButtons();
    CheckLockImage();
    CheckTickImages();
    CheckInfoButtons(pass->Purchased(), isReached ? 1 : 0);
}

void ZudOrivScreens::GiftContainer::CheckClaimButtons() {
    const Ref<ZudOriv> pass = SeasonPass();
    const GiftCollectData& flags = *pass->GetGiftCollectData(stageIndex);
    const bool isReached = IsStageReached(*pass, stageIndex) && !pass->IsLocked();
    freeGiftSection->SetClaimButtonState(isReached && !flags.isFreeGiftCollected);
    premiumGiftSection->SetClaimButtonState(isReached && !flags.isPremiumGiftCollected && pass->Purchased());
}

void ZudOrivScreens::GiftContainer::CheckLockImage() {
    const Ref<ZudOriv> pass = SeasonPass();
    freeGiftSection->SetLockImageState(pass->IsLocked() && !pass->GetGiftCollectData(stageIndex)->isFreeGiftCollected);
    premiumGiftSection->SetLockImageState(!pass->Purchased());
}

void ZudOrivScreens::GiftContainer::CheckTickImages() {
    const GiftCollectData& flags = *SeasonPass()->GetGiftCollectData(stageIndex);
    freeGiftSection->SetTickImageState(flags.isFreeGiftCollected);
    premiumGiftSection->SetTickImageState(flags.isPremiumGiftCollected);
}

void ZudOrivScreens::GiftContainer::CheckInfoButtons(bool purchased, float completeRatio) {
    const GiftCollectData& flags = *SeasonPass()->GetGiftCollectData(stageIndex);
    const bool isComplete = IsApproximatelyOne(completeRatio);
    freeGiftSection->SetInfoButtonInteractable(!flags.isFreeGiftCollected && isComplete);
    premiumGiftSection->SetInfoButtonInteractable(!purchased || (!flags.isPremiumGiftCollected && isComplete));
}

void ZudOrivScreens::GiftContainer::ScaleClaimButton(Vec2 scale) {
    freeGiftSection->ScaleClaimButton(scale);
    premiumGiftSection->ScaleClaimButton(scale);
}

Task ZudOrivScreens::GiftContainer::Unlock(bool waitForClaimButton) {
    CheckGiftContainer();
    ScaleClaimButton(Vec2(0));
    SetBackgroundShadowState(false, SHADOW_SECONDS);
    stageIndexIndicator->SetStylizedComponents(true);
    // The premium button first, then the free one, whose pop a caller may wait for.
    premiumGiftSection->ScaleClaimButton(CLAIM_BUTTON_GROW_SECONDS);
    Task freePop = freeGiftSection->ScaleClaimButton(CLAIM_BUTTON_GROW_SECONDS);
    if (waitForClaimButton) {
        co_await std::move(freePop);
    }
}

void ZudOrivScreens::GiftContainer::TryToCollectStageGifts(bool isFreeSection) {
    const Ref<ZudOriv> pass = SeasonPass();
    if (!pass || stageIndex < 0 || stageIndex >= pass->StageCount()) {
        return;
    }
    const Ref<ZudOrivFullScreenPanel> panel = node->GetInParent<ZudOrivFullScreenPanel>();
    // The premium track's gifts are offered, not claimed, until it is bought.
    if (!isFreeSection && !pass->Purchased()) {
        if (pass->eventState != InGameEventState::Passive && panel) {
            panel->OnBuyButtonClick();
        }
        return;
    }
    if (!IsStageReached(*pass, stageIndex) || pass->IsLocked()) {
        return;
    }
    const GiftCollectData& flags = *pass->GetGiftCollectData(stageIndex);
    // A second tap on the same gift, before the row has caught up, claims nothing.
    if (isFreeSection ? flags.isFreeGiftCollected : flags.isPremiumGiftCollected) {
        return;
    }
    if (panel) {
        panel->giftClaimed = true;
    }
    pass->CollectGiftsAsync(pass->StageAt(stageIndex), GetSection(isFreeSection)->parentTransform, isFreeSection);
    CheckGiftContainer();
}

void ZudOrivFullScreenPanel::Describe(Fields& fields) {
    InGameEventFullScreenPanel::Describe(fields);
    fields.Required("headerText", headerText);
    fields.Required("stageIndexIndicator", stageIndexIndicator);
    fields.Required("slider", slider);
    fields.Required("collectedKeysCountText", collectedKeysCountText);
    fields("topBarStepIndexParticle", topBarStepIndexParticle);
    fields("premiumPassField", premiumPassField);
    fields.Required("rows", rows);
    fields.Required("rowPrefab", rowPrefab);
    fields.Required("stageList", stageList);
    fields.Required("sectionButtons", sectionButtons);
    fields.Required("stagesSectionButton", stagesSectionButton);
    fields.Required("leagueSectionButton", leagueSectionButton);
    fields.Operation("ShowStagesSection", [this] { ShowLeagueSection(false); });
    fields.Operation("ShowLeagueSection", [this] { ShowLeagueSection(true); });
    fields.Required("leagueSection", leagueSection);
    fields.Required("leagueRowPrefab", leagueRowPrefab);
    fields.Required("buyButton", buyButton);
    fields.Required("separator", separator);
    fields.Operation("OnCloseButtonClick", [this] { OnCloseButtonClick(); });
    fields.Operation("ShowInfoPanel", [this] { ShowInfoPanel(); });
    fields.Operation("OnBuyButtonClick", [this] { OnBuyButtonClick(); });
}

void ZudOrivFullScreenPanel::Awake() {
    FindEvent<InGameEvents::ZudOriv>();
}

Ref<ZudOriv> ZudOrivFullScreenPanel::ZudOriv() const {
    return inGameEvent.As<InGameEvents::ZudOriv>();
}

void ZudOrivFullScreenPanel::SetSectionButtonActive(bool isActive) {
    sectionButtons->SetActive(isActive);
}

void ZudOrivFullScreenPanel::ShowLeagueSection(bool isLeague) {
    stageList->SetActive(!isLeague);
    leagueSection->SetActive(isLeague);
    stagesSectionButton->SetInteractable(isLeague);
    leagueSectionButton->SetInteractable(!isLeague);
    // The league's first showing may start it: the bar shows the place at once.
    if (const Ref<ZudOrivUIController> controller = ZudOriv()->ZudOrivUIController(); controller && isLeague) {
        controller->InitializeEventButton();
    }
}

void ZudOrivFullScreenPanel::ShowSection() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // While its tutorial leads there, the league waits behind its tab; too late to join, it opens only once running.
    const bool joined = pass->MastersLeague().State() != MastersLeagueState::Passive;
    const bool league = joined && !pass->IsMastersLeagueTutorialActive() &&
                        (pass->IsMastersLeagueInteractable() || pass->IsRemainingTimeLongEnoughToStartMastersLeague());
    SetSectionButtonActive(joined);
    stagesSectionButton->SetInteractable(league);
    leagueSectionButton->SetInteractable(!league);
    CheckActivationButtonState();
    stageList->SetActive(!league);
    leagueSection->SetActive(league);
    if (league) {
        return;
    }
    InitializeStages();
}

void ZudOrivFullScreenPanel::CheckActivationButtonState() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // The free track offers the premium one until it is bought; then the top bar says it is premium.
    buyButton->SetActive(!pass->IsFirstZudOriv() && !pass->Purchased() && pass->IsProductPurchasable());
    if (premiumPassField) {
        premiumPassField->SetActive(pass->Purchased());
    }
}

Task ZudOrivFullScreenPanel::InitializeStages() {
    const Ref<ZudOrivFullScreenPanel> self = this;
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const bool isNew = pass->IsNewStageUnlockedSinceLastShowToUser();
    // A row reached since the last showing keeps its claim buttons in until its unlock pops them.
    for (const Ref<ZudOrivScreens::GiftContainer>& row : containers) {
        const bool isUnseen = isNew && row->StageIndex() >= pass->LastShowedStageIndex() &&
                              IsApproximatelyOne(Stage::GetStageCompleteRatio(*pass, row->StageIndex()));
        row->ScaleClaimButton(Vec2(isUnseen ? 0 : 1));
    }
    InitializeTopBar();
    if (leagueContainer) {
        leagueContainer->Initialize();
    }
    if (pass->IsTutorialActiveNow()) {
        // The tutorial leads the list from here, and what it shows counts as seen when it says so.
        co_return;
    }
    co_await FocusOnCurrentStage();
    if (!self || !pass) {
        co_return;
    }
    if (stageIndexToFocus && *stageIndexToFocus + 1 != pass->StageIndex()) {
        co_await SlideToStage(*stageIndexToFocus, FOCUS_SLIDE_SECONDS);
        if (!self) {
            co_return;
        }
        stageIndexToFocus.reset();
    }
    // What the list has shown is what the player has seen: the league's entry opens once the last stage was seen done.
    const int previousShownScore = pass->LastShownScore();
    pass->UpdateKeyCountAtLastShow();
    const bool lastStageDone =
        pass->StageIndex() + 1 == pass->StageCount() && Stage::IsStageCompleted(*pass, pass->StageIndex());
    pass->SetLastShowedStageIndex(lastStageDone ? pass->StageCount() : pass->StageIndex());
    if (leagueContainer && pass->IsCurrentTemplateContainsMastersLeague() && !pass->IsMastersLeagueInteractable() &&
        pass->LastShowedStageIndex() == pass->StageCount() && previousShownScore != pass->LastShownScore()) {
        leagueContainer->UnlockMastersLeagueContainer();
    }
}

Task ZudOrivFullScreenPanel::FocusOnCurrentStage() {
    const Ref<ZudOrivFullScreenPanel> self = this;
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const int shown = pass->LastShowedStageIndex();
    const bool brushLeads = stageIndexToFocus && shown >= pass->StageIndex();
    co_await SlideToStage(brushLeads ? *stageIndexToFocus : std::max(shown - 1, 0), 0);
    if (!self) {
        co_return;
    }
    SetSeparatorPosition(shown);
    if (!pass->IsNewStageUnlockedSinceLastShowToUser()) {
        SetSeparatorState(shown < pass->StageCount(), false);
        co_return;
    }
    const ScopedInputOff inputOff;
    PlayTopBarAnimation();
    co_await UnlockGiftContainers();
}

float ZudOrivFullScreenPanel::TopBarAnimationDuration() const {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const float gained = static_cast<float>(pass->StageIndex() - pass->LastShowedStageIndex());
    return std::clamp(gained * TOP_BAR_SECONDS_A_STAGE, TOP_BAR_MIN_SECONDS, TOP_BAR_MAX_SECONDS);
}

void ZudOrivFullScreenPanel::SetCurrentStageIndexText(int stageIndex) {
    stageIndexIndicator->SetStageIndexText(std::min(stageIndex, ZudOriv()->StageCount() - 1));
}

void ZudOrivFullScreenPanel::SetCollectedKeysText(int collected, int required) {
    // A stage that asks for nothing has nothing to count.
    collectedKeysCountText->SetText(required < 1 ? "" : std::to_string(collected) + "/" + std::to_string(required));
}

void ZudOrivFullScreenPanel::InitializeTopBar() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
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
        slider->SetValue(Stage::GetStageCompleteRatio(*pass, shown, pass->LastShownScore()));
    } else {
        showCurrent();
        slider->SetValue(Stage::GetStageCompleteRatio(*pass));
    }
}

Task ZudOrivFullScreenPanel::PlayTopBarAnimation() {
    const Ref<ZudOrivFullScreenPanel> self = this;
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const int from = pass->LastShowedStageIndex();
    const int to = std::min(pass->StageIndex(), pass->StageCount() - 1);
    if (to < from) {
        co_return;
    }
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
        Tween::IntValue(this, initial, end, step,
                        [this, required](int value) { SetCollectedKeysText(value, required); })
            .SetTarget(collectedKeysCountText)
            .SetEase(Ease::InOutQuad);
        const float target = required > 0 ? static_cast<float>(end) / static_cast<float>(required) : 1;
        slider->SetValue(required > 0 ? static_cast<float>(initial) / static_cast<float>(required) : 0);
        co_await Tween::SliderValue(slider, target, step).SetEase(Ease::Linear).Await(Lifetime());
        if (self && topBarStepIndexParticle && IsApproximatelyOne(target)) {
            topBarStepIndexParticle->Play();
        }
    }
}

Task ZudOrivFullScreenPanel::UnlockGiftContainers() {
    const Ref<ZudOrivFullScreenPanel> self = this;
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const int shown = pass->LastShowedStageIndex();
    if (shown >= 1) {
        co_await SetSeparatorState(false, true);
        if (!self) {
            co_return;
        }
    }
    int target = shown;
    for (int stage = shown; stage <= pass->StageIndex() && stage < std::ssize(containers); ++stage) {
        if (Stage::IsStageCompleted(*pass, stage)) {
            target = stage + 1;
            containers[stage]->Unlock(false);
        }
    }
    co_await SlideToStage(std::max(pass->StageIndex() - 1, 0), TopBarAnimationDuration() - 1);
    if (!self || target >= pass->StageCount()) {
        // With every stage done there is nothing left to divide.
        co_return;
    }
    SetSeparatorPosition(target);
    co_await SetSeparatorState(true, true);
}

void ZudOrivFullScreenPanel::SetState(bool active) {
    const bool hadClaims = std::exchange(giftClaimed, false) && !active;
    InGameEventFullScreenPanel::SetState(active);
    if (active) {
        ZudOriv()->IncreaseImpressionCount();
        ShowSection();
    } else {
        for (const Ref<ZudOrivScreens::GiftContainer>& row : containers) {
            if (row) {
                row->Reset();
            }
        }
        leagueSection->ResetContentPanelPosition();
        if (hadClaims) {
            InGameEventSystem::Instance()->SaveEventDatasToCloud();
        }
        if (const Ref<ZudOrivUIController> controller = ZudOriv()->ZudOrivUIController()) {
            controller->SetEventButtonProgressionOnPanelClose();
        }
    }
}

void ZudOrivFullScreenPanel::ResetPanel() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    headerText->SetText(pass->HeaderText());
    while (std::ssize(containers) < pass->StageCount()) {
        const Ref<ZudOrivScreens::GiftContainer> row = Instantiate<ZudOrivScreens::GiftContainer>(rowPrefab, rows);
        containers.push_back(row);
    }
    // A row seen done already opens without its shadow; one reached since waits for its unlock.
    for (int index = 0; index < std::ssize(containers); ++index) {
        containers[index]->node->SetActive(index < pass->StageCount());
        const float ratio = index < pass->LastShowedStageIndex() ? Stage::GetStageCompleteRatio(*pass, index) : 0.0f;
        containers[index]->Initialize(index, ratio);
        containers[index]->SetSectionGifts();
    }
    const bool hasLeague = pass->IsCurrentTemplateContainsMastersLeague();
    if (hasLeague && !leagueContainer) {
        leagueContainer = Instantiate<ZudOrivScreens::MastersLeagueContainer>(leagueRowPrefab, rows);
    }
    if (leagueContainer) {
        leagueContainer->node->SetActive(hasLeague);
        leagueContainer->node->SetAsLastSibling();
        if (hasLeague) {
            leagueContainer->Initialize();
        }
    }
}

void ZudOrivFullScreenPanel::SetSeparatorPosition(int stageIndex) {
    // Above the first stage there is nothing to divide.
    const bool isShown = stageIndex > 0 && !containers.empty();
    separator->node->SetActive(isShown);
    if (!isShown) {
        return;
    }
    // It rides on the top edge of its row, or below the last one, so that it scrolls with the list.
    const bool isPastEnd = stageIndex >= std::ssize(containers);
    const Ref<Node> row = containers[std::min<size_t>(stageIndex, containers.size() - 1)]->node;
    separator->node->SetParent(row, false);
    separator->SetPosition(row);
    if (isPastEnd) {
        separator->node->SetPosition(separator->node->Position() - Vec2(0, row->WorldRect().Size().y));
    }
}

void ZudOrivFullScreenPanel::OnBuyButtonClick() {
    const Ref<Panel> purchase = GameManager::Instance()->gameUIController->ZudOrivPurchasePanel();
    const auto fill = [purchase] {
        purchase.As<ZudOrivPurchasePanel>()->Initialize(
            true, {}, [purchase] { purchase->Close(); }, ZudOrivPurchaseSource::ZudOrivPanel);
        return Task();
    };
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(purchase, fill), true, true);
}

void ZudOrivFullScreenPanel::ShowInfoPanel() {
    const Ref<ZudOrivUIController> controller = ZudOriv()->GetUIController().As<ZudOrivUIController>();
    if (!controller) {
        return;
    }
    const Ref<Panel> info =
        leagueSection->IsVisible() ? controller->MastersLeagueInfoPanel() : controller->ZudOrivInfoPanel();
    // The info panel closes this screen, and the screen comes back after it.
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(Ref<Panel>(this)), false, true);
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(info), true, true);
}

void ZudOrivFullScreenPanel::CheckGiftContainers() {
    for (const Ref<ZudOrivScreens::GiftContainer>& row : containers) {
        if (row) {
            row->CheckGiftContainer();
        }
    }
}

void ZudOrivFullScreenPanel::OnCloseButtonClick() {
    // What was claimed meanwhile is built once the screen has gone.
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([] { return EnvironmentSystem::Instance()->BuildCachedEnvironmentItems(); },
                                      "ZudOrivBuildOnClose"),
        false, true);
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // A player who has just seen the last stage done is invited to the league; this screen opens again after it.
    const bool invitesToLeague =
        pass->eventState == InGameEventState::Active && pass->ZudOrivData().mastersLeagueData &&
        IStageBasedAdditions::AreAllStagesCompleted(*pass) && !pass->IsMastersLeagueTutorialActive() &&
        pass->IsCurrentTemplateContainsMastersLeague() && !pass->IsMastersLeagueEnvironmentActive();
    // Once in the menu's life: the invitation's own close brings this screen back, whose close must then let go.
    if (!invitesToLeague || std::exchange(hasInvitedToLeague, true)) {
        Close();
        return;
    }
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(pass->MastersLeaguePanel()), true, true);
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(Ref<Panel>(this)), false, true);
}

Task ZudOrivFullScreenPanel::CollectGiftsAsync(Ref<Node> row, const ZudOrivGift& gift) {
    CheckGiftContainers();
    // The bar's dot counts one gift fewer at once.
    if (const Ref<ZudOrivUIController> controller = ZudOriv()->ZudOrivUIController()) {
        controller->SetEventButtonProgression(false);
    }
    giftClaimed = true;
    co_await AnimateCollectedConsumableItems(gift, row);
}

Task ZudOrivFullScreenPanel::AnimateCollectedConsumableItems(const ZudOrivGift& gift, Ref<Node> sectionTransform) {
    // Avatars and builders rise nothing here: the builders build once the screen has gone.
    const Gifts::GiftItems items = gift.CurrencyObjectItems();
    if (items.empty() || !sectionTransform) {
        co_return;
    }
    const Vec2 centre = sectionTransform->Position() - Vec2(0, 1);
    const int count = static_cast<int>(items.size());
    const Ref<ZudOrivFullScreenPanel> self = this;
    std::vector<Task> rising;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            co_await Delay(RISE_INTERVAL_MS, Lifetime());
            if (!self) {
                break;
            }
        }
        const Ref<CurrencyObject> object =
            CurrencyObjectController::Instance()->GetCurrencyObject(RISING_ITEM_TEMPLATE, items[i], {.localScale = 0});
        object->node->SetPosition(::Extensions::GetPositionOnMultipleArcs(
            centre, RISE_ARC_RADIUS, RISE_ARC_SPACING, RISE_ARC_DEGREES, RISE_MOST_ON_ARC, count, i, true));
        object->node->SetLocalScale(Vec2(count > 1 ? 0.75f : 1));
        rising.push_back(GiftSystem::Instance()->MoveUpCurrencyObjectAndFadeOut(object, RISE, RISE_SECONDS));
    }
    co_await WhenAll(rising);
}

TaskOf<Ref<ZudOrivScreens::GiftContainer>> ZudOrivFullScreenPanel::GetGiftContainer(int stageIndex) {
    co_await WaitUntil([this, stageIndex] { return stageIndex < std::ssize(containers) && containers[stageIndex]; },
                       Lifetime());
    co_return containers[stageIndex];
}

Ref<Node> ZudOrivFullScreenPanel::GetGiftSection(int stageIndex, bool freeGift) const {
    if (stageIndex < 0 || stageIndex >= std::ssize(containers) || !containers[stageIndex]) {
        return nullptr;
    }
    return containers[stageIndex]->GetSection(freeGift)->claimButton->node;
}

Task ZudOrivFullScreenPanel::SlideToStage(int stageIndex, float seconds) {
    const Ref<ScrollView> list = rows->GetInParent<ScrollView>();
    if (!list || stageIndex < 0 || stageIndex >= std::ssize(containers)) {
        co_return;
    }
    Tween::KillTarget(list->Content());
    list->StopMovement();
    const Vec2 target = ::Extensions::CalculateFocusedScrollPosition(list, containers[stageIndex]->node);
    if (seconds <= 0) {
        list->SetNormalizedPosition(target);
        co_return;
    }
    co_await Tween::Value(this, list->NormalizedPosition(), target, seconds,
                          [list](Vec2 position) { list->SetNormalizedPosition(position); })
        .SetTarget(list->Content())
        .SetEase(Ease::InOutQuad)
        .Await(Lifetime());
}

void ZudOrivFullScreenPanel::EnableScrollRect(bool isEnabled) {
    if (const Ref<ScrollView> list = rows->GetInParent<ScrollView>()) {
        list->StopMovement();
        list->SetEnabled(isEnabled);
    }
}

Task ZudOrivFullScreenPanel::SetSeparatorState(bool isActive, bool withAnimation) {
    const Ref<GiftContainerSeparator> shown = separator;
    if (shown && shown->node->IsActiveInHierarchy()) {
        co_await shown->SetState(isActive, withAnimation);
    }
}

void ZudOrivFullScreenPanel::ShowInfoPanelOverScreen() {
    if (const Ref<ZudOrivUIController> controller = ZudOriv()->ZudOrivUIController()) {
        CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(controller->ZudOrivInfoPanel()), true,
                                             true);
    }
}
