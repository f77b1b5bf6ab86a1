#include "game/events/season_pass/progression_target_indicator.h"

#include "engine/animation/tween.h"
#include "engine/core/fields.h"
#include "engine/ui/canvas.h"
#include "game/economy/flight/reward_pictures.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/ui/tweens/tween_functions.h"
#include "game/ui/widgets/gift_package_ui.h"

REGISTER_TYPE(ProgressionTargetIndicator);

using namespace InGameEvents;

namespace {

/// The currency pictures of previews sit at the size of their area.
constexpr int PREVIEW_TEMPLATE = 3;
constexpr float POP_SECONDS = 0.1f;
constexpr float SHACKLE_SECONDS = 0.3f;
constexpr float NUMBER_SECONDS = 1;
constexpr float LOCK_FALL = 50;
constexpr float LOCK_FALL_SECONDS = 1.5f;
constexpr int UNLOCK_PAUSE_MS = 500;

Ref<ZudOriv> SeasonPass() {
    const auto events = InGameEventSystem::Instance();
    return events ? events->GetInGameEvent<ZudOriv>() : nullptr;
}

} // namespace

Ref<Node> ZudOrivPictures::Make(const std::shared_ptr<Gifts::Gift>& gift, const AnyNode& parent, Vec2 singleSize,
                                Vec2 packedSize, const Action& packedClick) {
    const Gifts::GiftItems items = gift ? gift->AllItems() : Gifts::GiftItems{};
    if (items.empty()) {
        return nullptr;
    }
    Ref<Node> picture;
    Vec2 size = singleSize;
    if (items.size() == 1) {
        picture = RewardPictures::Make(
            items.front(), PREVIEW_TEMPLATE,
            {.parent = parent, .rectSize = std::min(singleSize.x, singleSize.y), .autoDisable = false});
    } else {
        const auto& pools = ObjectPoolController::Instance();
        const Gifts::CollectionInfo info = gift->collectionInfo ? *gift->collectionInfo : Gifts::CollectionInfo{};
        size = packedSize;
        if (info.source == Gifts::CollectionSource::Chest) {
            const auto chest = pools->GetObject<Gifts::UI::GiftChestUI>(ObjectType::GiftChestUI);
            chest->Initialize(info, info.chestLock, Gifts::GiftBundleObjectState::Close, gift, packedClick);
            picture = chest->node;
        } else {
            Gifts::CollectionInfo box = info;
            box.source = Gifts::CollectionSource::Box;
            const auto package = pools->GetObject<GiftPackageUI>(ObjectType::GiftPackageUI);
            package->Initialize(box, Gifts::GiftBundleObjectState::Close, gift, packedClick, bool(packedClick));
            picture = package->node;
        }
    }
    if (picture) {
        picture->SetParent(parent, false);
        picture->SetLocalPosition(Vec2(0));
        picture->SetSize(size);
        picture->SetLocalScale(Vec2(1));
    }
    return picture;
}

void ProgressionTargetIndicator::Describe(Fields& fields) {
    ZudOrivStageIndexIndicator::Describe(fields);
    fields.Required("stageIndexObject", stageIndexObject);
    fields.Required("giftArea", giftArea);
    fields.Required("giftParent", giftParent);
    fields("lockObjectParentTransform", lockObjectParentTransform);
    fields("lockObjectTopPart", lockObjectTopPart);
}

Task ProgressionTargetIndicator::Initialize(int index) {
    const Ref<ProgressionTargetIndicator> self = this;
    const Ref<ZudOriv> pass = SeasonPass();
    if (!pass || pass->StageCount() == 0) {
        co_return;
    }
    stageIndex = index;
    const bool locked = pass->IsLocked();
    stageIndexObject->SetActive(!locked && !pass->IsFirstZudOriv());
    if (lockObjectParentTransform) {
        lockObjectParentTransform->SetActive(locked);
    }
    giftArea->SetActive(pass->IsFirstZudOriv());
    if (pass->IsFirstZudOriv()) {
        InitializeGiftArea(pass->StageAt(std::clamp(index, 0, pass->StageCount() - 1)));
        co_return;
    }
    co_await SetStageIndexIndicator(index);
}

Task ProgressionTargetIndicator::SetStageIndexIndicator(int index) {
    const Ref<ProgressionTargetIndicator> self = this;
    const Ref<ZudOriv> pass = SeasonPass();
    if (pass && pass->IsEventIndexValidForTutorial() && pass->CollectedKeyCount() >= 0 && lockObjectParentTransform &&
        lockObjectParentTransform->IsActiveInHierarchy() && index >= 1) {
        co_await UnlockAnimation();
    }
    if (self) {
        SetStageIndexText(index);
    }
}

void ProgressionTargetIndicator::InitializeGiftArea(const ZudOrivStageInfo& stageInfo) {
    ResetIndicator();
    const Ref<ProgressionTargetIndicator> self = this;
    const std::shared_ptr<ZudOrivGift> gift = stageInfo.gifts.free;
    const Vec2 area = giftArea->Size();
    const bool isBuilder = gift && gift->AllItems().size() == 1 && gift->HasItemBuilders();
    poolObject = ZudOrivPictures::Make(gift, giftParent, isBuilder ? area * 0.875f : area, area, [self, gift] {
        if (self && self->poolObject) {
            GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(
                self->poolObject, gift, AlignableMessagePanel::Position::AutoVertical, self->node->Parent());
        }
    });
    if (!poolObject) {
        return;
    }
    Tween::KillTarget(poolObject);
    if (!cachedStageIndex || *cachedStageIndex == stageIndex) {
        poolObject->SetLocalScale(Vec2(1));
    } else {
        poolObject->SetLocalScale(Vec2(0));
        Tween::Scale(poolObject, 1, POP_SECONDS).SetEase(Ease::OutBack);
    }
    cachedStageIndex = stageIndex;
}

void ProgressionTargetIndicator::ResetIndicator() {
    if (poolObject) {
        std::vector<Ref<Node>> pictures{std::exchange(poolObject, nullptr)};
        RewardPictures::GiveBack(pictures);
    }
}

void ProgressionTargetIndicator::PlayLockAnimation() {
    if (lockObjectParentTransform) {
        TweenFunctions::PlayLockAnimation(lockObjectParentTransform);
    }
}

void ProgressionTargetIndicator::OnDisable() {
    cachedStageIndex.reset();
}

Task ProgressionTargetIndicator::UnlockAnimation() {
    const Ref<ProgressionTargetIndicator> self = this;
    if (!lockObjectParentTransform || !lockObjectTopPart) {
        co_return;
    }
    const Ref<Node> lock = lockObjectParentTransform;
    stageIndexObject->SetLocalScale(Vec2(0));
    lock->SetParent(node->Parent(), true);
    if (const Ref<Canvas> canvas = lock->Get<Canvas>()) {
        canvas->SetOverrideSorting(true);
    }
    co_await Tween::Rotate(lockObjectTopPart, 60, SHACKLE_SECONDS).Await(Lifetime());
    if (!self) {
        co_return;
    }
    Tween::Scale(stageIndexObject, 1, NUMBER_SECONDS).SetEase(Ease::OutBack);
    Tween::MoveY(lock, -LOCK_FALL, LOCK_FALL_SECONDS).SetRelative().SetEase(Ease::InCubic).OnComplete([lock] {
        if (lock) {
            lock->SetActive(false);
        }
    });
    co_await Delay(UNLOCK_PAUSE_MS, Lifetime());
}
