/*
 * Fills the home page bar for the running pass and, on the introductory pass, turns completed
 * stages into granted gifts. After a won level InitializeAsync either hands one filling to the
 * controller, for a calendar pass, or starts CollectAccumulatedGifts. That walk gathers gifts in
 * waitingGifts, marks them collected, records the stage as shown, grants them and then plays
 * pictures or builds. The order matters: Grant saves the event data, so the marks must be set
 * before it runs. Look changes take a separate path, from the start, a purchase or a change of
 * environment into InitializeStylizedComponents.
 */
#include "game/events/season_pass/ui/zud_oriv_menu_bar.h"
#include "game/events/season_pass/ui/masters_league_screens.h"
#include "game/events/season_pass/ui/menu_bar_field.h"

#include "engine/animation/tween.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/economy/presentation/packed_gifts_ui_controller.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/environments/environment.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/events/season_pass/progression_target_indicator.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/signals.h"
#include "game/level_ui/styles/stylized_asset.h"
#include "game/shop/products/in_app_product.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(ZudOrivMenuBar);
REGISTER_TYPE(ZudOrivStageIndexIndicator);

using namespace InGameEvents;
using Gifts::EnvironmentItemBuilder;
namespace Stage = IStageBasedAdditions;

namespace {

// Each stage's filling takes this long; StageProgression puts it into every progression it makes.
constexpr float FILL_SECONDS = 0.5f;
// The bar's last filling waits this long when a gathered gift has builders; without builders it
// starts at once.
constexpr int BUILD_HEAD_START_MS = 500;
/// A single item of a stage comes off the bar as a flying picture of this look, to twice its size.
constexpr int SINGLE_GIFT_TEMPLATE = 3;
constexpr float SINGLE_GIFT_SCALE = 2;
constexpr float SINGLE_GIFT_SECONDS = 0.65f;
/// A box or chest of the bar flies to the middle in this time.
constexpr float PACKED_MOVE_SECONDS = 1;
/// The bar's countdown shows in a pass's last days.
constexpr double TIMER_DAYS = 3.0;

// Null for a null pass, so a caller can test the controller alone and know that the pass was there
// too.
Ref<ZudOrivUIController> ControllerOf(const Ref<ZudOriv>& pass) {
    return pass ? pass->ZudOrivUIController() : nullptr;
}

/// Grants first, with the counters held still until the pictures arrive. The stages' gifts are stored as collected
/// with what they grant, so that a game killed now neither loses nor grants them again; and sent so to the server,
/// which holds the granted coins already, so that a save restored from there does not hand them out again.
void Grant(const Gifts::GiftItems& items) {
    // Muting has to come before CollectItems, or the counters would jump before the pictures land.
    // Items that are not IGameItem are skipped here but granted all the same.
    for (const auto& item : items) {
        if (const auto counted = std::dynamic_pointer_cast<Gifts::IGameItem>(item)) {
            CurrencyObjectController::Instance()->MuteConsumableItemType(counted);
        }
    }
    GameEconomy::Instance()->CollectItems(items, CurrencyChangeSource::ZudOrivMenuBar, true, false);
    // Saves whatever the pass holds at this moment, so SyncGiftCollectData and SyncLastShownStage
    // must already have run. Were they called later, the save would hold the coins beside stages
    // still waiting to be collected.
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

// For items that Grant has already given and muted. A gift left empty once its builders are taken
// out ends here without a picture.
Task ShowFlying(std::shared_ptr<Gifts::Gift> gift) {
    if (gift->AllItems().empty()) {
        co_return;
    }
    co_await GiftSystem::Instance()->nonPackedGiftsUIController->CollectMutedGifts(
        gift, CurrencyChangeSource::ZudOrivMenuBar, false, false, false);
}

} // namespace

void ZudOrivStageIndexIndicator::Describe(Fields& fields) {
    StageIndexIndicator::Describe(fields);
    fields("star", star);
    fields("activeBackgroundImageAssetID", activeBackgroundImageAssetID);
    fields("passiveBackgroundImageAssetID", passiveBackgroundImageAssetID);
    fields("activeStageIndexTextUnderlayAssetID", activeStageIndexTextUnderlayAssetID);
    fields("passiveStageIndexTextUnderlayAssetID", passiveStageIndexTextUnderlayAssetID);
}

// Index 0 reads 1 on the introductory pass and shows the star on a calendar pass, where index 3
// reads 3. With no pass the introductory counting is used and the look stays untouched.
void ZudOrivStageIndexIndicator::SetStageIndexText(int index) {
    const auto pass = InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>();
    const bool isIntro = !pass || pass->IsFirstZudOriv();
    StageIndexIndicator::SetStageIndexText(index + (isIntro ? 1 : 0));
    innerText->node->SetActive(isIntro || index > 0);
    if (star) {
        star->SetActive(!isIntro && index < 1);
    }
    if (pass) {
        // With a last shown stage of 4, indices 0 to 3 get the unlocked look and 4 the locked one.
        // The comparison uses the stage last shown and not the stage reached, so the look follows
        // what the bar has already played.
        SetStylizedComponents(index < pass->LastShowedStageIndex());
    }
}

void ZudOrivStageIndexIndicator::SetStylizedComponents(bool isUnlocked) {
    const auto pass = InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>();
    if (!pass) {
        return;
    }
    const std::string& badge = isUnlocked ? activeBackgroundImageAssetID : passiveBackgroundImageAssetID;
    // A dynamic_cast of a null pointer gives null, so an id without an asset and an asset of
    // another class both end in keeping the present sprite.
    if (const auto* picture = dynamic_cast<const StylizedSprite*>(pass->GetAsset(StylizedAssetKind::Sprite, badge));
        picture && picture->sprite && backgroundImage) {
        backgroundImage->SetSprite(picture->sprite);
    }
    const std::string& underlay =
        isUnlocked ? activeStageIndexTextUnderlayAssetID : passiveStageIndexTextUnderlayAssetID;
    // A material is looked for first, then a colour of that id.
    const StylizedAsset* look = pass->GetAsset(StylizedAssetKind::Material, underlay);
    if (const auto* material = dynamic_cast<const StylizedMaterial*>(look)) {
        innerText->SetStyle(material->underlayColor);
    } else if (const auto* tint = dynamic_cast<const StylizedColor*>(look)) {
        innerText->SetUnderlayColor(tint->color);
    }
}

void ZudOrivMenuBar::Describe(Fields& fields) {
    InGameEventButton::Describe(fields);
    fields("menuBarFields", menuBarFields);
    fields("StylizedComponents", stylizedComponents);
    fields("frameImage", frameImage);
    fields("zudOrivBadge", zudOrivBadge);
    fields("timerTextField", timerTextField);
    fields("defaultFrameImage", defaultFrameImage);
    fields("premiumFrameImage", premiumFrameImage);
}

void ZudOrivMenuBar::Start() {
    Initialize();
}

// Listens for the two things that can change the look while the bar is enabled. OnDisable drops
// the same two, so a subscription added here needs its counterpart there. The environment system
// may be absent, and is tested in both places.
void ZudOrivMenuBar::OnEnable() {
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &ZudOrivMenuBar::OnPurchaseComplete);
    if (const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance()) {
        environments->OnCurrentEnvironmentChanged.Subscribe(this, &ZudOrivMenuBar::InitializeStylizedComponents);
    }
}

void ZudOrivMenuBar::OnDisable() {
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    if (const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance()) {
        environments->OnCurrentEnvironmentChanged.Unsubscribe(this);
    }
}

void ZudOrivMenuBar::OnPurchaseComplete(const std::string& productId, bool isSucceeded) {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const auto product = pass ? pass->InAppProduct() : nullptr;
    // Another product, or a failed purchase, leaves the bar as it is.
    if (isSucceeded && product && productId == product->GetID()) {
        InitializeStylizedComponents();
    }
}

void ZudOrivMenuBar::CheckTimerTextField() {
    if (!timerTextField) {
        return;
    }
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // Needs an active pass whose present event is not time free, with less than three full days to
    // go: 2 days 12 hours count as 2.5 and show the timer, exactly 3 days do not. This is worked
    // out once per call; nothing here repeats it as time runs down.
    const bool isShown = pass && pass->eventState == InGameEventState::Active && !pass->IsTimeFree(pass->eventIndex) &&
                         TimeSpan::FromSeconds(pass->TimerSeconds()).TotalDays() < TIMER_DAYS;
    timerTextField->SetActive(isShown);
}

// Can be null, and most callers test it. StageProgression, SyncGiftCollectData and
// SyncLastShownStage use the result untested, so whoever calls them must have checked the pass
// first.
Ref<ZudOriv> ZudOrivMenuBar::ZudOriv() const {
    return Event().As<InGameEvents::ZudOriv>();
}

Ref<MenuBarField> ZudOrivMenuBar::ActiveMenuBarField() const {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const MenuBarType shown =
        pass && pass->IsMastersLeagueEnvironmentActive() ? MenuBarType::MastersLeague : MenuBarType::Classic;
    // Takes the first entry of the wanted type and passes over null entries. The result is null
    // when the list has no such field, which callers have to allow for.
    const auto field = std::ranges::find_if(
        menuBarFields, [shown](const Ref<MenuBarField>& candidate) { return candidate && candidate->Type() == shown; });
    return field == menuBarFields.end() ? nullptr : *field;
}

// The stages' field even while the league's is on show, unlike CurrentGiftArea, which goes through
// the active field and gives null during the league.
Ref<ProgressionField> ZudOrivMenuBar::Progression() const {
    for (const Ref<MenuBarField>& field : menuBarFields) {
        if (field && field->Type() == MenuBarType::Classic) {
            return field.As<ProgressionField>();
        }
    }
    return nullptr;
}

Ref<Node> ZudOrivMenuBar::CurrentGiftArea() const {
    const Ref<ProgressionField> progression = ActiveMenuBarField().As<ProgressionField>();
    return progression ? progression->GiftParent() : nullptr;
}

void ZudOrivMenuBar::CheckFields() {
    const Ref<MenuBarField> active = ActiveMenuBarField();
    for (const Ref<MenuBarField>& field : menuBarFields) {
        if (field) {
            // If no field matches the active type, active is null and every field is hidden.
            field->node->SetActive(field == active);
        }
    }
}

void ZudOrivMenuBar::SetState(bool isActive) {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // The introductory pass leaves the home page when it is done.
    const bool isFinishedIntro = pass && pass->IsFirstZudOriv() && pass->eventState == InGameEventState::Completed;
    node->SetActive(isActive && !isFinishedIntro);
}

void ZudOrivMenuBar::PlayLockAnimation() {
    if (const Ref<ProgressionField> progression = Progression()) {
        progression->TargetIndicator()->PlayLockAnimation();
    }
}

void ZudOrivMenuBar::Initialize() {
    CheckTimerTextField();
    InitializeStylizedComponents();
}

void ZudOrivMenuBar::InitializeStylizedComponents() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // Outside the active state the bar keeps the look it last had, including which field is shown.
    if (!pass || pass->eventState != InGameEventState::Active) {
        return;
    }
    // Run on each refresh because a change of environment can also change which of the two fields
    // is the active one.
    CheckFields();
    if (const Ref<MenuBarField> active = ActiveMenuBarField()) {
        active->InitializeStylizedComponents();
    }
    pass->InitializeStylizedComponents(stylizedComponents);
    const std::string& frame = pass->Purchased() ? premiumFrameImage : defaultFrameImage;
    if (const auto* picture = dynamic_cast<const StylizedSprite*>(pass->GetAsset(StylizedAssetKind::Sprite, frame));
        picture && picture->sprite && frameImage) {
        frameImage->SetSprite(picture->sprite);
    }
    if (zudOrivBadge) {
        zudOrivBadge->SetActive(pass->Purchased());
    }
}

Task ZudOrivMenuBar::SetProgressionIndicator(MenuButton::Progression progression) {
    const Ref<MenuBarField> field = ActiveMenuBarField();
    if (!field) {
        co_return;
    }
    if (const Ref<ProgressionField> stages = field.As<ProgressionField>()) {
        // The next stage's preview follows the filling, before the caller's own ending.
        const int stageIndex = progression.stageIndex;
        // The capture moves the caller's callback out before the new one is assigned to the same
        // member, so the old ending lives on inside the new. The order at the end is filling,
        // preview, caller's callback.
        progression.callback = [stages, stageIndex, callback = std::move(progression.callback)] {
            return Spawn([stages, stageIndex, callback]() -> Task {
                // The filling takes time, and the field may be gone when it ends; the caller's
                // callback still runs then.
                if (stages) {
                    co_await stages->Initialize(stageIndex);
                }
                if (callback) {
                    co_await callback();
                }
            });
        };
        co_await InGameEventButton::SetProgressionIndicator(std::move(progression));
        co_return;
    }
    const Ref<ZudOrivScreens::MastersLeagueField> league = field.As<ZudOrivScreens::MastersLeagueField>();
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (!league || !pass) {
        co_return;
    }
    if (progression.target) {
        // Shows the target at once, with the flag set just for a gain: from 7 to 12 passes 12 and
        // true, from 7 to 7 passes 7 and false.
        league->SetTokenCount(*progression.target, *progression.target > progression.current);
    } else {
        league->SetTokenCount(progression.current, false);
    }
    // The rank counts from 0, so the first player is shown as 1.
    league->SetRank(pass->MastersLeague().GetPlayerRank() + 1);
}

// Needs a pass. The stage index is capped for display, so with 30 stages an index of 30 becomes
// 29, while the scores and the maximum are looked up with the index as given.
MenuButton::Progression ZudOrivMenuBar::StageProgression(int stageIndex, int fromScore, int toScore) const {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    return {.current = Stage::GetEventScoreForTargetStage(*pass, stageIndex, fromScore),
            .max = pass->GetRequiredScore(stageIndex),
            .target = Stage::GetEventScoreForTargetStage(*pass, stageIndex, toScore),
            .stageIndex = std::min(stageIndex, pass->StageCount() - 1),
            .duration = FILL_SECONDS};
}

Task ZudOrivMenuBar::InitializeAsync() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const Ref<ZudOrivUIController> controller = ControllerOf(pass);
    if (!pass || !controller) {
        co_return;
    }
    if (pass->IsFirstZudOriv()) {
        co_await CollectAccumulatedGifts();
        co_return;
    }
    const int keys = pass->CollectedKeyCount();
    // The keys before the win are worked back from the total: 12 keys with 5 from the last level
    // start the bar at 7.
    const int before = keys - InGameEventSystem::Instance()->GetLastCollectedItemCount(InGameEventType::ZudOriv);
    const int count = pass->GetClaimableGiftCount(pass->StageIndex());
    MenuButton::Progression progression = StageProgression(Stage::GetStageIndex(*pass, before), before, keys);
    // The filling starts from the stage the player was in before the win, but the index handed on
    // is the stage reached now, so the preview that follows belongs to the new stage.
    progression.stageIndex = pass->StageIndex();
    progression.showClaim = controller->CanDisplayClaimImageOnEventButton();
    // The first calendar pass, still locked, counts the keys of the win that unlocks it, and nothing is claimable yet.
    const bool isTutorial = pass->IsEventIndexValidForTutorial() && pass->LastShownScore() < 0;
    if (isTutorial) {
        // A locked pass keeps its last shown score below zero, and its size is the length of the
        // bar: -10 gives a bar from 0 to 10. If the win has brought the player to stage 1, the bar
        // fills to the end whatever the surplus.
        progression.max = std::abs(pass->LastShownScore());
        progression.current = 0;
        if (pass->StageIndex() == 1) {
            progression.target = progression.max;
        }
    }
    // Runs after the filling, so the controller is tested again. During the unlocking the
    // notification stays off, even with a count of 1 or more.
    progression.callback = [controller, count, isTutorial] {
        if (controller) {
            controller->SetNotificationObjectState(count >= 1 && !isTutorial, count);
        }
        return Task();
    };
    if (isTutorial) {
        SettleUnlockedPass(std::move(progression));
    } else {
        controller->SetEventButtonProgressionFillAmount(std::move(progression));
    }
}

Task ZudOrivMenuBar::SettleUnlockedPass(MenuButton::Progression progression) {
    const Ref<ZudOrivUIController> controller = ControllerOf(ZudOriv());
    co_await controller->SetEventButtonProgressionFillAmount(std::move(progression));
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // The pass is fetched anew, as it may have ended during the filling. A key count still below
    // zero means that the pass has not been unlocked, and it must not be recorded as seen.
    if (!pass || pass->CollectedKeyCount() < 0) {
        co_return;
    }
    // Seen unlocked from now on: the screen opens, and the bar shows the stages.
    pass->UpdateKeyCountAtLastShow();
    if (controller) {
        controller->InitializeEventButton();
    }
}

Task ZudOrivMenuBar::CollectAccumulatedGifts() {
    // The list is a member and outlives a run; gifts left from an earlier one would be granted a
    // second time.
    waitingGifts.clear();
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (!pass) {
        co_return;
    }
    co_await TryToCollectGifts();
    // The walk waits on animations, and the pass can go away meanwhile. The steps below use it
    // untested, up to the granting.
    if (!pass) {
        co_return;
    }
    // The marks are set before any collecting, because the save inside Grant has to contain them.
    SyncGiftCollectData();
    if (waitingGifts.size() == 1) {
        co_await CollectSingleGift();
    } else if (waitingGifts.size() > 1) {
        co_await CollectMultipleGift();
    } else {
        // No stage was completed, but the new keys still have to count as shown, or the next walk
        // would fill them again. The two collecting methods make this call themselves, before they
        // grant.
        SyncLastShownStage();
    }
}

Task ZudOrivMenuBar::TryToCollectGifts(std::optional<int> lastShownStage) {
    const Ref<ZudOrivMenuBar> self = this;
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const Ref<ZudOrivUIController> controller = ControllerOf(pass);
    if (!controller || pass->StageCount() == 0) {
        co_return;
    }
    // Self and pass are tested on every round, since each one waits for a filling during which
    // either can disappear.
    for (int stage = lastShownStage.value_or(pass->LastShowedStageIndex()); self && pass; ++stage) {
        const int keys = pass->CollectedKeyCount();
        MenuButton::Progression progression = StageProgression(stage, pass->LastShownScore(), keys);
        // From last shown stage 2 with stage 4 in progress, stages 2 and 3 are completed and the
        // bar rests on 4. With the maximum score reached, stage 4 counts as completed too and the
        // walk stops one round later.
        const bool isCompleted =
            stage < pass->StageIndex() || (stage == pass->StageIndex() && keys >= pass->MaxScore());
        if (!isCompleted) {
            // The bar comes to rest on the stage in progress, after the builds have begun.
            const bool isBuilding =
                std::ranges::any_of(waitingGifts, [](const auto& gift) { return gift->HasItemBuilders(); });
            // Spawned and not awaited, so that the caller goes on to grant and build while the bar
            // is still moving.
            Spawn([controller, isBuilding, progression]() -> Task {
                if (isBuilding) {
                    co_await Delay(BUILD_HEAD_START_MS);
                }
                if (controller) {
                    co_await controller->SetEventButtonProgressionFillAmount(progression);
                }
            });
            co_return;
        }
        // Awaited, so the stages fill one after another and waitingGifts keeps stage order, which
        // CollectMultipleGift relies on to find the last gift.
        co_await controller->SetEventButtonProgressionFillAmount(progression);
        waitingGifts.push_back(Stage::GetStageInfo(*pass, std::min(stage, pass->StageCount() - 1)).gifts.free);
    }
}

void ZudOrivMenuBar::SyncGiftCollectData() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const bool isDone = pass->CollectedKeyCount() >= pass->MaxScore();
    // The end is exclusive. From last shown stage 2 with stage index 4, stages 2 and 3 are marked;
    // once the maximum score is reached, 4 is marked as well. A stage without collect data is
    // passed over.
    const int end = isDone ? pass->StageIndex() + 1 : pass->StageIndex();
    for (int stage = pass->LastShowedStageIndex(); stage < end; ++stage) {
        if (GiftCollectData* flags = pass->GetGiftCollectData(stage)) {
            flags->isFreeGiftCollected = true;
        }
    }
    if (isDone) {
        // Completing comes after the marking, so the last stage's gift is already flagged when the
        // event ends.
        pass->CompleteEvent();
    }
}

// Moves the starting point of the next walk up to the present. It has to follow the walk, which
// reads the old values, and precede Grant, which saves the new ones.
void ZudOrivMenuBar::SyncLastShownStage() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    pass->UpdateKeyCountAtLastShow();
    pass->SetLastShowedStageIndex(pass->StageIndex());
}

Task ZudOrivMenuBar::BuildWith(std::shared_ptr<EnvironmentItemBuilder> builder) {
    const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
    if (!environments || !environments->currentEnvironment) {
        co_return;
    }
    // A premium builder puts up everything the environment still lacks, so 7 missing items are
    // built together; any other type adds one. The items are made active before the build is
    // played for them.
    const int count = builder->type == EnvironmentItemBuilder::Type::Premium ? environments->MissingItemCount() : 1;
    const auto items = environments->currentEnvironment->AddActiveItems(count);
    co_await environments->Build(builder->type, items);
}

// Shows a box or chest whose contents Grant has already given, hence collect and autoCollect are
// off; turning collect on risks giving them twice. Any source but Chest is opened as a package, so
// Unpacked must be handled by the caller.
Task ZudOrivMenuBar::CollectPacked(std::shared_ptr<Gifts::Gift> gift, Gifts::CollectionSource source, bool fromGiftArea,
                                   bool muteIndicator) {
    const Ref<PackedGiftsUIController> packed = GiftSystem::Instance()->packedGiftsUIController;
    // An empty reference is passed when the gift does not match the one previewed on the bar.
    // CurrentGiftArea may itself be null while the league's field is active.
    const AnyNode reference = fromGiftArea ? AnyNode(CurrentGiftArea()) : AnyNode();
    const PackedGiftOptions options{.activateReferenceImage = true,
                                    .activateGameUIEventSystem = false,
                                    .autoCollect = false,
                                    .moveDuration = PACKED_MOVE_SECONDS,
                                    .ignoreMultipliers = true,
                                    .title = "",
                                    .collect = false,
                                    .muteIndicator = muteIndicator};
    if (source == Gifts::CollectionSource::Chest) {
        co_await packed->CollectGiftChest(gift, reference, CurrencyChangeSource::ZudOrivMenuBar, options);
    } else {
        co_await packed->CollectGiftPackage(gift, reference, CurrencyChangeSource::ZudOrivMenuBar, options);
    }
}

Task ZudOrivMenuBar::CollectSingleGift() {
    const std::shared_ptr<ZudOrivGift> gift = waitingGifts.front();
    const Gifts::CollectionSource source = gift->Source();
    // Before Grant, so that its save already has this stage as shown.
    SyncLastShownStage();
    const Gifts::GiftItems items = gift->AllItems();
    if (!items.empty()) {
        Grant(items);
    }
    if (source != Gifts::CollectionSource::Unpacked) {
        co_await CollectPacked(gift, source, true, false);
    } else if (gift->HasItemBuilders()) {
        co_await BuildWith(gift->itemBuilders.front());
        // What came with the builder flies on, so that its counter is not left waiting for it.
        co_await ShowFlying(ZudOrivGift::WithoutBuilders(items));
    } else if (!items.empty()) {
        co_await FlySingleItem(items.front());
        // The preview stands for the first item only; the others go to their counters as well, which wait for them.
        if (items.size() > 1) {
            co_await ShowFlying(ZudOrivGift::WithoutBuilders({items.begin() + 1, items.end()}));
        }
    }
}

Task ZudOrivMenuBar::FlySingleItem(std::shared_ptr<Gifts::IGiftItem> item) {
    const auto counted = std::dynamic_pointer_cast<Gifts::IGameItem>(item);
    const Ref<Node> giftArea = CurrentGiftArea();
    // Without a counter to fly to, or a preview to start from, the item takes the plain flying
    // route.
    if (!counted || !giftArea) {
        co_await ShowFlying(ZudOrivGift::WithoutBuilders({item}));
        co_return;
    }
    // The preview itself comes off the bar: it grows on its way to the middle, and from there flies to its counter.
    const Ref<CurrencyObject> picture = CurrencyObjectController::Instance()->GetCurrencyObject(
        SINGLE_GIFT_TEMPLATE, counted, {.rectSize = giftArea->Size().y, .autoDisable = false});
    picture->node->SetPosition(giftArea->Position());
    const Ref<ProgressionField> progression = Progression();
    // The shine goes on the flying picture for the length of the animation and is taken back
    // below, so the two calls belong together.
    if (progression) {
        progression->SetShineEffect(picture->node);
    }
    co_await GiftSystem::Instance()->nonPackedGiftsUIController->AnimateGiftTransform(
        picture->node, item, CurrencyChangeSource::ZudOrivMenuBar,
        {.targetScale = SINGLE_GIFT_SCALE,
         .activateGameUIEventSystem = false,
         .duration = SINGLE_GIFT_SECONDS,
         .autoCollect = true,
         .targetPosition = Vec2(0),
         .collect = false,
         .muteIndicator = false});
    if (progression) {
        progression->ResetShineEffect();
    }
    // The picture was requested with autoDisable off, so it has to be put away here; it may
    // already be gone after the wait.
    if (picture) {
        picture->Disable(0);
    }
}

// Items and builders are split because they are handled differently afterwards: items are granted
// and shown, builders are run one by one. Builders keep the order of the gifts passed in, which
// CollectMultipleGift has sorted by source.
std::pair<std::shared_ptr<Gifts::Gift>, ZudOrivMenuBar::Builders>
ZudOrivMenuBar::MergeZudOrivGifts(const std::optional<Gifts::CollectionInfo>& collectionInfo,
                                  const std::vector<std::shared_ptr<ZudOrivGift>>& gifts) {
    const auto merged = std::make_shared<Gifts::Gift>();
    Builders builders;
    for (const auto& gift : gifts) {
        // Builders are no items of a gift: they build, and are left out of what is shown.
        merged->AddGiftItems(ZudOrivGift::WithoutBuilders(gift->AllItems())->AllItems());
        builders.insert(builders.end(), gift->itemBuilders.begin(), gift->itemBuilders.end());
    }
    merged->collectionInfo = collectionInfo;
    return {merged, builders};
}

Task ZudOrivMenuBar::CollectMultipleGift() {
    // Taken before the sorting below, which works on a copy: this is the gift of the last
    // completed stage, whatever its source.
    const std::shared_ptr<ZudOrivGift> lastGift = waitingGifts.back();
    std::vector<std::shared_ptr<ZudOrivGift>> gifts = waitingGifts;
    // Shown together in the least packed look among them.
    std::ranges::stable_sort(gifts, {}, [](const auto& gift) { return static_cast<int>(gift->Source()); });
    // The sort is stable, so among gifts of equal source the earliest stage supplies the look.
    // Sources of 2, 0 and 1 put the gift with 0 in front, and its collection info and source serve
    // for all.
    const std::optional<Gifts::CollectionInfo> info = gifts.front()->collectionInfo;
    const Gifts::CollectionSource source = gifts.front()->Source();
    const auto [merged, builders] = MergeZudOrivGifts(info, gifts);
    SyncLastShownStage();
    const Gifts::GiftItems items = merged->AllItems();
    if (!items.empty()) {
        Grant(items);
    }
    // Each build is finished before the next begins, and all of them before the merged gift is
    // shown. The items were granted above, so a long build delays just their pictures.
    for (const auto& builder : builders) {
        co_await BuildWith(builder);
    }
    if (items.empty()) {
        co_return;
    }
    if (source == Gifts::CollectionSource::Unpacked) {
        co_await GiftSystem::Instance()->nonPackedGiftsUIController->CollectGifts(
            merged, CurrencyChangeSource::ZudOrivMenuBar,
            {.forceIncrease = false, .activateGameUIEventSystem = false, .title = "", .collect = false});
    } else {
        // The merged gift leaves from the bar's gift area if the last stage's gift has the same
        // source as the merged one; otherwise it appears without a reference.
        co_await CollectPacked(merged, source, lastGift->Source() == source, true);
    }
}
