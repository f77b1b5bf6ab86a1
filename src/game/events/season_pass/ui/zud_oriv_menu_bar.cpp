#include "game/events/season_pass/ui/zud_oriv_menu_bar.h"
#include "game/events/season_pass/ui/masters_league_screens.h"

#include "engine/animation/tween.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/environments/environment.h"
#include "game/events/season_pass/environments/environment_system.h"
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

constexpr float FILL_SECONDS = 0.5f;
constexpr int BUILD_HEAD_START_MS = 500;
/// A single item of a stage comes off the bar as a flying picture of this look, to twice its size.
constexpr int SINGLE_GIFT_TEMPLATE = 3;
constexpr float SINGLE_GIFT_SCALE = 2;
constexpr float SINGLE_GIFT_SECONDS = 0.65f;
constexpr float LOCK_FALL_SECONDS = 0.35f;
/// The bar's countdown shows in a pass's last days.
constexpr double TIMER_DAYS = 3.0;

Ref<ZudOrivUIController> ControllerOf(const Ref<ZudOriv>& pass) {
    return pass ? pass->ZudOrivUIController() : nullptr;
}

/// Grants first, with the counters held still until the pictures arrive. The stages' gifts are stored as collected
/// with what they grant, so that a game killed now neither loses nor grants them again.
void Grant(const Gifts::GiftItems& items) {
    for (const auto& item : items) {
        if (const auto counted = std::dynamic_pointer_cast<Gifts::IGameItem>(item)) {
            CurrencyObjectController::Instance()->MuteConsumableItemType(counted);
        }
    }
    GameEconomy::Instance()->CollectItems(items, CurrencyChangeSource::ZudOrivMenuBar, true, false);
    InGameEventSystem::Instance()->SaveEventDatas();
}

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

void ZudOrivStageIndexIndicator::SetStageIndexText(int index) {
    const auto pass = InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>();
    const bool isIntro = !pass || pass->IsFirstZudOriv();
    StageIndexIndicator::SetStageIndexText(index + (isIntro ? 1 : 0));
    innerText->node->SetActive(isIntro || index > 0);
    if (star) {
        star->SetActive(!isIntro && index < 1);
    }
    if (pass) {
        SetStylizedComponents(index < pass->LastShowedStageIndex());
    }
}

void ZudOrivStageIndexIndicator::SetStylizedComponents(bool isUnlocked) {
    const auto pass = InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>();
    if (!pass) {
        return;
    }
    const std::string& badge = isUnlocked ? activeBackgroundImageAssetID : passiveBackgroundImageAssetID;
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
    fields("titleText", titleText);
    fields.Required("giftParent", giftParent);
    fields.Required("giftIcon", giftIcon);
    fields("giftAmount", giftAmount);
    fields("zudOrivBadge", zudOrivBadge);
    fields("frameImage", frameImage);
    fields("defaultFrameImage", defaultFrameImage);
    fields("premiumFrameImage", premiumFrameImage);
    fields("timerTextField", timerTextField);
    fields("mastersLeagueField", mastersLeagueField);
    fields("stageField", stageField);
    fields.Required("builderIcon", builderIcon);
}

void ZudOrivMenuBar::Start() {
    Initialize();
}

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
        Initialize();
    }
}

void ZudOrivMenuBar::CheckTimerTextField() {
    if (!timerTextField) {
        return;
    }
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const bool isShown = pass && pass->eventState == InGameEventState::Active && !pass->IsTimeFree(pass->eventIndex) &&
                         TimeSpan::FromSeconds(pass->TimerSeconds()).TotalDays() < TIMER_DAYS;
    timerTextField->SetActive(isShown);
}

Ref<ZudOriv> ZudOrivMenuBar::ZudOriv() const {
    return Event().As<InGameEvents::ZudOriv>();
}

void ZudOrivMenuBar::SetState(bool isActive) {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // The introductory pass leaves the home page when it is done.
    const bool isFinishedIntro = pass && pass->IsFirstZudOriv() && pass->eventState == InGameEventState::Completed;
    node->SetActive(isActive && !isFinishedIntro);
}

void ZudOrivMenuBar::ShowLock(bool isLocked) {
    if (lockObject) {
        lockObject->SetActive(isLocked);
    }
}

void ZudOrivMenuBar::PlayLockAnimation() {
    if (lockObject && lockObject->IsActiveInHierarchy()) {
        TweenFunctions::PlayLockAnimation(lockObject);
    }
}

void ZudOrivMenuBar::Initialize() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (!pass || pass->eventState != InGameEventState::Active) {
        return;
    }
    CheckTimerTextField();
    if (InitializeStylizedComponents(); pass->IsMastersLeagueEnvironmentActive()) {
        return;
    }
    ShowNextGift(pass->IsFirstZudOriv() ? pass->LastShowedStageIndex() : pass->StageIndex());
}

void ZudOrivMenuBar::InitializeStylizedComponents() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (!pass || pass->eventState != InGameEventState::Active) {
        return;
    }
    ShowMastersLeague(false);
    if (titleText) {
        titleText->SetText(pass->HeaderText());
    }
    if (zudOrivBadge) {
        zudOrivBadge->SetActive(pass->Purchased());
    }
    if (const Sprite& frame = pass->Purchased() ? premiumFrameImage : defaultFrameImage; frameImage && frame) {
        frameImage->SetSprite(frame);
    }
}

bool ZudOrivMenuBar::ShowMastersLeague(bool withAnimation) {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const bool isShown = mastersLeagueField && pass && pass->IsMastersLeagueEnvironmentActive();
    if (mastersLeagueField) {
        mastersLeagueField->node->SetActive(isShown);
    }
    if (stageField) {
        stageField->SetActive(!isShown);
    }
    if (isShown) {
        mastersLeagueField->InitializeStylizedComponents();
        InGameEvents::MastersLeague& league = pass->MastersLeague();
        mastersLeagueField->SetTokenCount(league.Score(), withAnimation);
        mastersLeagueField->SetRank(league.GetPlayerRank() + 1);
    }
    return isShown;
}

void ZudOrivMenuBar::ShowNextGift(int stageIndex) {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (!pass || pass->StageCount() == 0) {
        return;
    }
    const ZudOrivGift& gift = *Stage::GetStageInfo(*pass, std::clamp(stageIndex, 0, pass->StageCount() - 1)).gifts.free;
    const Gifts::GiftItems items = gift.AllItems();
    giftParent->SetActive(!items.empty());
    if (items.empty()) {
        return;
    }
    const bool isBuilder = bool(std::dynamic_pointer_cast<EnvironmentItemBuilder>(items.front()));
    const Sprite icon = isBuilder ? builderIcon : items.front()->GetIconSprite();
    giftIcon->SetSprite(icon ? icon : pass->TokenIcon());
    if (giftAmount) {
        const auto counted = std::dynamic_pointer_cast<Gifts::IGameItem>(items.front());
        giftAmount->SetText(counted ? counted->AmountString() : "");
    }
}

Task ZudOrivMenuBar::Fill(int stageIndex, int fromScore, int toScore) {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const Ref<ZudOrivUIController> controller = ControllerOf(pass);
    if (!controller) {
        co_return;
    }
    const Ref<ZudOrivMenuBar> self = this;
    const int shownStage = std::min(stageIndex, pass->StageCount() - 1);
    co_await controller->SetEventButtonProgressionFillAmount(
        {.current = Stage::GetEventScoreForTargetStage(*pass, stageIndex, fromScore),
         .max = pass->GetRequiredScore(stageIndex),
         .target = Stage::GetEventScoreForTargetStage(*pass, stageIndex, toScore),
         .stageIndex = shownStage,
         .duration = FILL_SECONDS});
    if (self) {
        ShowNextGift(stageIndex);
    }
}

Task ZudOrivMenuBar::InitializeAsync() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (!pass) {
        co_return;
    }
    if (pass->IsFirstZudOriv()) {
        co_await CollectAccumulatedGifts();
        co_return;
    }
    if (pass->IsMastersLeagueEnvironmentActive()) {
        // The league's keys count up on its own field, and the place follows the latest order.
        pass->MastersLeague().cachedPlayerScore.reset();
        pass->MastersLeague().GetRacers();
        ShowMastersLeague(true);
        co_return;
    }
    const int keys = pass->CollectedKeyCount();
    const int before = keys - InGameEventSystem::Instance()->GetLastCollectedItemCount(InGameEventType::ZudOriv);
    const int stage = Stage::GetStageIndex(*pass, before);
    const int claimable = pass->GetClaimableGiftCount(pass->StageIndex());
    const Ref<ZudOrivUIController> controller = ControllerOf(pass);
    const Ref<ZudOrivMenuBar> self = this;
    // The first calendar pass, still locked, counts the keys of the win that unlocks it.
    if (pass->IsEventIndexValidForTutorial() && pass->LastShownScore() < 0 && controller) {
        const int max = std::abs(pass->LastShownScore());
        co_await controller->SetEventButtonProgressionFillAmount(
            {.current = 0, .max = max, .target = pass->StageIndex() == 1 ? max : 0, .stageIndex = pass->StageIndex()});
        if (self && pass && pass->CollectedKeyCount() >= 0) {
            co_await DropLock();
        }
        co_return;
    }
    co_await Fill(stage, before, keys);
    SetNotificationObjectState(claimable >= 1, claimable);
}

Task ZudOrivMenuBar::DropLock() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // Seen unlocked from now on: the screen opens, and the bar shows the stages.
    pass->UpdateKeyCountAtLastShow();
    if (lockObject && lockObject->IsActiveInHierarchy()) {
        co_await Tween::Scale(lockObject, 0, LOCK_FALL_SECONDS).SetEase(Ease::InBack).Await(Lifetime());
        lockObject->SetLocalScale(Vec2(1));
    }
    if (const Ref<ZudOrivUIController> controller = ControllerOf(ZudOriv())) {
        controller->InitializeEventButton();
    }
}

Task ZudOrivMenuBar::CollectAccumulatedGifts() {
    waitingGifts.clear();
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (!pass) {
        co_return;
    }
    co_await TryToCollectGifts(pass->LastShowedStageIndex());
    if (!pass) {
        co_return;
    }
    SyncGiftCollectData();
    if (waitingGifts.size() == 1) {
        co_await CollectSingleGift();
    } else if (waitingGifts.size() > 1) {
        co_await CollectMultipleGift();
    } else {
        SyncLastShownStage();
    }
}

Task ZudOrivMenuBar::TryToCollectGifts(int lastShownStage) {
    const Ref<ZudOrivMenuBar> self = this;
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    for (int stage = lastShownStage; self && pass && pass->StageCount() > 0; ++stage) {
        const int keys = pass->CollectedKeyCount();
        const bool isCompleted =
            stage < pass->StageIndex() || (stage == pass->StageIndex() && keys >= pass->MaxScore());
        if (!isCompleted) {
            // The bar comes to rest on the stage in progress, after the builds have begun.
            const bool isBuilding =
                std::ranges::any_of(waitingGifts, [](const auto& gift) { return gift->HasItemBuilders(); });
            const int from = pass->LastShownScore();
            Spawn([self, stage, from, keys, isBuilding]() -> Task {
                if (isBuilding) {
                    co_await Delay(BUILD_HEAD_START_MS);
                }
                if (self) {
                    co_await self->Fill(stage, from, keys);
                }
            });
            co_return;
        }
        co_await Fill(stage, pass->LastShownScore(), keys);
        waitingGifts.push_back(Stage::GetStageInfo(*pass, stage).gifts.free);
    }
}

void ZudOrivMenuBar::SyncGiftCollectData() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const bool isDone = pass->CollectedKeyCount() >= pass->MaxScore();
    const int end = isDone ? pass->StageIndex() + 1 : pass->StageIndex();
    for (int stage = pass->LastShowedStageIndex(); stage < end; ++stage) {
        if (GiftCollectData* flags = pass->GetGiftCollectData(stage)) {
            flags->isFreeGiftCollected = true;
        }
    }
    if (isDone) {
        pass->CompleteEvent();
    }
}

void ZudOrivMenuBar::SyncLastShownStage() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    pass->UpdateKeyCountAtLastShow();
    pass->SetLastShowedStageIndex(pass->StageIndex());
}

Task ZudOrivMenuBar::BuildWith(const EnvironmentItemBuilder& builder) {
    const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
    if (!environments || !environments->currentEnvironment) {
        co_return;
    }
    const int count = builder.type == EnvironmentItemBuilder::Type::Premium ? environments->MissingItemCount() : 1;
    const auto items = environments->currentEnvironment->AddActiveItems(count);
    co_await environments->Build(builder.type, items);
}

Task ZudOrivMenuBar::CollectSingleGift() {
    const std::shared_ptr<ZudOrivGift> gift = waitingGifts.front();
    SyncLastShownStage();
    const Gifts::GiftItems items = gift->AllItems();
    Grant(items);
    if (gift->HasItemBuilders()) {
        co_await BuildWith(*gift->itemBuilders.front());
        co_await ShowFlying(ZudOrivGift::WithoutBuilders(items));
        co_return;
    }
    const auto first = items.empty() ? nullptr : std::dynamic_pointer_cast<Gifts::IGameItem>(items.front());
    if (!first || !giftParent) {
        co_await ShowFlying(ZudOrivGift::WithoutBuilders(items));
        co_return;
    }
    // The preview itself comes off the bar: it grows on its way to the middle, and from there flies to its counter.
    const Ref<CurrencyObject> picture = CurrencyObjectController::Instance()->GetCurrencyObject(
        SINGLE_GIFT_TEMPLATE, first, {.rectSize = giftParent->Size().y, .autoDisable = false});
    picture->node->SetPosition(giftParent->Position());
    co_await GiftSystem::Instance()->nonPackedGiftsUIController->AnimateGiftTransform(
        picture->node, items.front(), CurrencyChangeSource::ZudOrivMenuBar,
        {.targetScale = SINGLE_GIFT_SCALE,
         .activateGameUIEventSystem = false,
         .duration = SINGLE_GIFT_SECONDS,
         .autoCollect = true,
         .targetPosition = Vec2(0),
         .collect = false,
         .muteIndicator = false});
    if (picture) {
        picture->Disable(0);
    }
}

Task ZudOrivMenuBar::CollectMultipleGift() {
    std::vector<std::shared_ptr<ZudOrivGift>> gifts = waitingGifts;
    std::ranges::stable_sort(gifts, {}, [](const auto& gift) { return static_cast<int>(gift->Source()); });
    Gifts::GiftItems items;
    std::vector<std::shared_ptr<EnvironmentItemBuilder>> builders;
    for (const auto& gift : gifts) {
        const Gifts::GiftItems own = gift->AllItems();
        items.insert(items.end(), own.begin(), own.end());
        builders.insert(builders.end(), gift->itemBuilders.begin(), gift->itemBuilders.end());
    }
    SyncLastShownStage();
    Grant(items);
    for (const auto& builder : builders) {
        co_await BuildWith(*builder);
    }
    co_await ShowFlying(ZudOrivGift::WithoutBuilders(items));
}
