/*
 * Runs one row of the pass's screen: a stage's free and premium gifts with their buttons, locks
 * and ticks, and the shadow over the row. Initialize sets the stage and wires the taps, and
 * SetSectionGifts then fills the row; in the other order Initialize would give the new pictures
 * back. The pictures are borrowed from a pool and listed in poolObjects until Reset. Info and
 * claim taps both end in TryToCollectStageGifts, which checks the pass again, claims, and has
 * CheckGiftContainer bring the row up to date with the collected flags.
 */
#include "game/events/season_pass/ui/gift_container.h"

#include "engine/animation/tween.h"
#include "engine/ui/layout_groups.h"
#include "game/economy/flight/reward_pictures.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/ui/zud_oriv_full_screen_panel.h"
#include "game/events/season_pass/ui/zud_oriv_menu_bar.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(ZudOrivScreens::GiftSection);
REGISTER_TYPE(ZudOrivScreens::GiftContainer);

using namespace InGameEvents;

namespace {

/// The row's shadow draws away over this when the stage unlocks.
constexpr float SHADOW_SECONDS = 0.5f;
/// The look of the gift objects in a row's sections.
constexpr int GIFT_OBJECT_TEMPLATE = 3;
constexpr float CLAIM_BUTTON_GROW_SECONDS = 0.5f;

Ref<ZudOriv> SeasonPass() {
    const auto events = InGameEventSystem::Instance();
    return events ? events->GetInGameEvent<ZudOriv>() : nullptr;
}

/// Its keys are all in: the stage's gifts may be claimed.
bool IsStageReached(const ZudOriv& pass, int stageIndex) {
    // With the pass at stage 4 and 6 keys of 10, stages 0 to 3 are reached and 4 is not; with 10
    // of 10 stage 4 is reached too.
    return stageIndex < pass.StageIndex() ||
           (stageIndex == pass.StageIndex() && pass.CollectedKeyCount() >= pass.MaxScore());
}

} // namespace

// The tolerance is a millionth, growing with ratios above one. A ratio off by a rounding error of
// 0.0000001 passes and 0.99 fails. So does 1.2: more than complete does not count as one.
bool ZudOrivScreens::IsApproximatelyOne(float ratio) {
    return std::abs(1 - ratio) <
           std::max(1e-6f * std::max(std::abs(ratio), 1.0f), 8 * std::numeric_limits<float>::denorm_min());
}

// The lock image and the info button are optional, so their setters test them. The required parts
// are used without a test.
void ZudOrivScreens::GiftSection::Describe(Fields& fields) {
    fields("NotificationTypeToPush", notificationTypeToPush);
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
    // FillSection makes its pictures at scale 0, so they would stay invisible without this.
    item->SetLocalScale(Vec2(1));
}

// Has to run after the last item is added, because it measures the children present. Without a row
// layout it leaves both spacing and scale as they are.
void ZudOrivScreens::GiftSection::SetLayoutSpacing(float spacing) {
    const Ref<RowLayout> layout = layoutTransform->Get<RowLayout>();
    if (!layout) {
        return;
    }
    layout->SetSpacing(spacing);
    // The row of gifts is drawn as large as the tile holds.
    float width = 0;
    // Inactive children take no room in the row, so they count neither for the width nor for the
    // gaps.
    int count = 0;
    for (const Ref<Node>& item : layoutTransform->Children()) {
        if (item->IsActiveSelf()) {
            width += item->Size().x;
            ++count;
        }
    }
    // The lower limit of 0 keeps an empty row from getting a negative gap.
    width += spacing * static_cast<float>(std::max(count - 1, 0));
    const float room = layoutTransform->Size().x;
    // Three items of 100 with gaps of 10 need 320; in a room of 240 the row is drawn at 0.75. A
    // row that fits keeps its full size, and an empty one has width 0 and so is not divided by.
    layoutTransform->SetLocalScale(Vec2(width > room ? room / width : 1));
}

// Registers the section for badge notifications even when it has no info button.
// GiftContainer::OnDestroy takes it out again.
void ZudOrivScreens::GiftSection::SetInfoButtonAction(Action action) {
    Badges::RegisterToNotificationCenter(this);
    if (infoButton) {
        infoButton->SetOnClick(this, std::move(action));
    }
}

void ZudOrivScreens::GiftSection::SetClaimButtonAction(Action action) {
    Badges::RegisterToNotificationCenter(this);
    claimButton->SetOnClick(this, std::move(action));
}

void ZudOrivScreens::GiftSection::ScaleClaimButton(Vec2 scale) {
    // Stops a pop still under way, which would otherwise overwrite the scale set here.
    Tween::KillTarget(claimButton->node);
    claimButton->node->SetLocalScale(scale);
}

// Grows the button from nothing and keeps it from being tapped until it is full size. The button
// is held in a local and tested after the wait, since it may be destroyed meanwhile.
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

// No item and one item both give the full size, and each further one takes off a step: three items
// lose two steps.
float ZudOrivScreens::GiftContainer::ItemSize(int itemCount) {
    return LAYOUT_ITEM_SIZE - ITEM_SIZE_STEP * static_cast<float>(std::max(itemCount - 1, 0));
}

// Two items have a single gap of full width, so the narrowing starts with the third: four items
// lose two steps.
float ZudOrivScreens::GiftContainer::Spacing(int itemCount) {
    return SPACING - SPACING_STEP * static_cast<float>(std::max(itemCount - 2, 0));
}

// Sets the row up for a stage and can be called again for another, since it first returns the old
// pictures and stops the shadow's tween. The gifts themselves are not made here.
void ZudOrivScreens::GiftContainer::Initialize(int index, float completeRatio) {
    Reset();
    isUnlocked = IsApproximatelyOne(completeRatio);
    stageIndex = index;
    stageIndexIndicator->SetStageIndexText(stageIndex);
    // Info and claim buttons lead to the same method, which decides from the pass's state whether
    // a tap claims, offers the purchase or does nothing.
    freeGiftSection->SetInfoButtonAction([this] { TryToCollectStageGifts(true); });
    premiumGiftSection->SetInfoButtonAction([this] { TryToCollectStageGifts(false); });
    freeGiftSection->SetClaimButtonAction([this] { TryToCollectStageGifts(true); });
    premiumGiftSection->SetClaimButtonAction([this] { TryToCollectStageGifts(false); });
    Tween::KillTarget(backgroundShadow);
    backgroundShadow->SetLocalScale(Vec2(isUnlocked ? 0 : 1, 1));
    CheckGiftContainer();
}

// Valid stages run from 0 to StageCount() - 1. Outside that range the method returns before Reset,
// so the row keeps the pictures it has.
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

// A null gift is treated like one without items: the whole section is hidden.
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
        // The size and scale given here are provisional: AddItem moves the picture into the layout
        // and sets both anew.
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

// Just the width is scaled, so the shadow draws in sideways at full height. The old tween is
// stopped first so that a quick show and hide do not pull against each other.
void ZudOrivScreens::GiftContainer::SetBackgroundShadowState(bool isActive, float duration) {
    Tween::KillTarget(backgroundShadow);
    Tween::Scale(backgroundShadow, Vec2(isActive ? 1 : 0, 1), duration);
}

// The four checks below read the pass and the stage's collect data without testing them, so the
// tests are made here for all of them.
void ZudOrivScreens::GiftContainer::CheckGiftContainer() {
    const Ref<ZudOriv> pass = SeasonPass();
    if (!pass || stageIndex < 0 || stageIndex >= pass->StageCount()) {
        return;
    }
    const bool isReached = IsStageReached(*pass, stageIndex);
    CheckClaimButtons();
    CheckLockImage();
    CheckTickImages();
    // The method takes a ratio, but a stage is either reached or not, so 1 or 0 is passed.
    CheckInfoButtons(pass->Purchased(), isReached ? 1 : 0);
}

// A claim button shows for a gift that is reached, on an unlocked pass and not yet collected; the
// premium one also needs the purchase. On an unbought pass a reached stage thus shows the free
// button alone.
void ZudOrivScreens::GiftContainer::CheckClaimButtons() {
    const Ref<ZudOriv> pass = SeasonPass();
    const GiftCollectData& flags = *pass->GetGiftCollectData(stageIndex);
    const bool isReached = IsStageReached(*pass, stageIndex) && !pass->IsLocked();
    freeGiftSection->SetClaimButtonState(isReached && !flags.isFreeGiftCollected);
    premiumGiftSection->SetClaimButtonState(isReached && !flags.isPremiumGiftCollected && pass->Purchased());
}

// The two locks mean different things: the free one shows while the pass is locked and the gift
// uncollected, the premium one until the pass is bought, whatever the stage.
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

// Before the purchase the premium button can be tapped at any stage, because the tap leads to the
// offer. On an unreached stage of an unbought pass the free button is therefore off and the
// premium one on. After the purchase both follow the same rule.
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

// CheckGiftContainer comes first because it decides which claim buttons are shown; they are then
// shrunk to nothing so that they can grow.
Task ZudOrivScreens::GiftContainer::Unlock(bool waitForClaimButton) {
    CheckGiftContainer();
    ScaleClaimButton(Vec2(0));
    SetBackgroundShadowState(false, SHADOW_SECONDS);
    stageIndexIndicator->SetStylizedComponents(true);
    // The premium button first, then the free one, whose pop a caller may wait for.
    premiumGiftSection->ScaleClaimButton(CLAIM_BUTTON_GROW_SECONDS);
    // Both pops run side by side. They last equally long, so waiting for the free one is enough
    // for a caller that wants the buttons at full size.
    Task freePop = freeGiftSection->ScaleClaimButton(CLAIM_BUTTON_GROW_SECONDS);
    if (waitForClaimButton) {
        co_await std::move(freePop);
    }
}

// Claims the stage's gift on one track, or leads to the purchase. The order of the tests matters:
// the purchase is looked at before the stage, so an unbought premium gift can be offered on a
// stage not reached yet.
void ZudOrivScreens::GiftContainer::TryToCollectStageGifts(bool isFreeSection) {
    const Ref<ZudOriv> pass = SeasonPass();
    if (!pass || stageIndex < 0 || stageIndex >= pass->StageCount()) {
        return;
    }
    const Ref<ZudOrivFullScreenPanel> panel = node->GetInParent<ZudOrivFullScreenPanel>();
    // The premium track's gifts are offered, not claimed, until it is bought.
    if (!isFreeSection && !pass->Purchased()) {
        // A passive pass opens no offer, and neither does a row outside the full screen panel. The
        // tap ends here in each case.
        if (pass->eventState != InGameEventState::Passive && panel) {
            panel->ActivationButtonClick();
        }
        return;
    }
    // Tested again at the tap, because the info buttons do not look at the pass's lock and can be
    // tapped while it is on.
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
    const Ref<GiftSection> section = GetSection(isFreeSection);
    // Comes before the save and the refresh below, as both work from the recorded claim: one sends
    // it, the other hides the claim button and shows the tick.
    pass->CollectGiftsAsync(pass->StageAt(stageIndex), section->parentTransform, isFreeSection);
    // The server hears of the claim with its gift, not when the screen closes: a save lost after a kill in between
    // would take back a copy that holds the gift and offers it again.
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    CheckGiftContainer();
    // The pass section's badge counts one gift fewer.
    Badges::PushNotification(section.Get());
}

// Both sections were registered when their button actions were set. They are taken out here so
// that the notification center is not left with pointers to destroyed sections.
void ZudOrivScreens::GiftContainer::OnDestroy() {
    Badges::RemoveFromNotificationCenter(freeGiftSection.Get());
    Badges::RemoveFromNotificationCenter(premiumGiftSection.Get());
}
