/*
 * Previews one stage of the season pass, and builds the closed chest and package nodes that stand
 * for gifts of several items. Initialize chooses between a gift picture and a stage number. The
 * gift route ends in one of three builders, which all place their node through AlignGiftTransform
 * and leave it in poolObject until ResetIndicator returns it. The number route may play the unlock
 * animation before it writes the text. The stage last aligned is remembered, and that decides
 * whether a new picture pops in.
 */
#include "game/events/season_pass/progression_target_indicator.h"

#include "engine/animation/tween.h"
#include "engine/core/fields.h"
#include "engine/render/sprite.h"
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
constexpr float PREVIEW_RECT_SIZE = 250;
// In an area 200 units wide a builder's picture is 175 wide.
constexpr float BUILDER_SHARE = 0.875f;
constexpr float POP_SECONDS = 0.1f;
constexpr float SHACKLE_SECONDS = 0.3f;
constexpr float NUMBER_SECONDS = 1;
/// The lock falls a short way below the indicator, in the canvas's units, and is gone.
constexpr float LOCK_FALL = 50 / CANVAS_UNITS_PER_WORLD_UNIT;
constexpr float LOCK_FALL_SECONDS = 1.5f;
constexpr int UNLOCK_PAUSE_MS = 500;

Ref<ZudOriv> SeasonPass() {
    const auto events = InGameEventSystem::Instance();
    return events ? events->GetInGameEvent<ZudOriv>() : nullptr;
}

} // namespace

// A gift without collection info is no chest, so InitializeGiftArea shows it as a package.
bool ZudOrivPictures::ComesInChest(const Gifts::Gift& gift) {
    return gift.collectionInfo && gift.collectionInfo->source == Gifts::CollectionSource::Chest;
}

// Needs a gift that has collection info, since its look is read from there at once. A gift that
// passes ComesInChest has it.
Ref<Node> ZudOrivPictures::MakeGiftChest(const std::shared_ptr<Gifts::Gift>& gift, const Action& clickAction,
                                         bool interactable) {
    const Gifts::CollectionInfo& look = *gift->collectionInfo;
    const auto chest = ObjectPoolController::Instance()->GetObject<Gifts::UI::GiftChestUI>(ObjectType::GiftChestUI);
    chest->Initialize(look, look.chestLock, Gifts::GiftBundleObjectState::Close, gift, clickAction, interactable);
    return chest->node;
}

Ref<Node> ZudOrivPictures::MakeGiftPackage(const std::shared_ptr<Gifts::Gift>& gift,
                                           const Gifts::CollectionInfo& defaultCollectionInfo,
                                           const Action& clickAction, bool interactable) {
    // Only a box look counts as the gift's own here; a gift whose info names another source gets
    // the default look.
    const bool ownLook = gift->collectionInfo && gift->collectionInfo->source == Gifts::CollectionSource::Box;
    const auto package = ObjectPoolController::Instance()->GetObject<GiftPackageUI>(ObjectType::GiftPackageUI);
    package->Initialize(ownLook ? *gift->collectionInfo : defaultCollectionInfo, Gifts::GiftBundleObjectState::Close,
                        gift, clickAction, interactable);
    return package->node;
}

// The base class describes its fields first. The two lock nodes are optional, so code that uses
// them tests them, while the required nodes are used directly.
void ProgressionTargetIndicator::Describe(Fields& fields) {
    ZudOrivStageIndexIndicator::Describe(fields);
    fields.Required("stageIndexObject", stageIndexObject);
    fields("defaultCollectionInfo", defaultCollectionInfo);
    fields.Required("giftArea", giftArea);
    fields.Required("giftParent", giftParent);
    fields("lockObjectParentTransform", lockObjectParentTransform);
    fields("lockObjectTopPart", lockObjectTopPart);
}

Task ProgressionTargetIndicator::Initialize(int index) {
    const Ref<ProgressionTargetIndicator> self = this;
    const Ref<ZudOriv> pass = SeasonPass();
    // Zero stages must stop here: the clamp below would otherwise get an upper limit of -1, under
    // its lower limit of 0.
    if (!pass || pass->StageCount() == 0) {
        co_return;
    }
    stageIndex = index;
    const bool locked = pass->IsLocked();
    // The number shows just on a later pass that is unlocked. The lock follows IsLocked alone, and
    // the gift area follows the first pass alone.
    stageIndexObject->SetActive(!locked && !pass->IsFirstZudOriv());
    if (lockObjectParentTransform) {
        lockObjectParentTransform->SetActive(locked);
    }
    giftArea->SetActive(pass->IsFirstZudOriv());
    if (pass->IsFirstZudOriv()) {
        // An index past the end previews the last stage: with 10 stages, index 10 becomes 9.
        InitializeGiftArea(pass->StageAt(std::clamp(index, 0, pass->StageCount() - 1)));
        co_return;
    }
    co_await SetStageIndexIndicator(index);
}

Task ProgressionTargetIndicator::SetStageIndexIndicator(int index) {
    const Ref<ProgressionTargetIndicator> self = this;
    const Ref<ZudOriv> pass = SeasonPass();
    // The animation plays just while the lock is still visible and the index is at least 1; in
    // other cases the text is set without delay.
    if (pass && pass->IsEventIndexValidForTutorial() && pass->CollectedKeyCount() >= 0 && lockObjectParentTransform &&
        lockObjectParentTransform->IsActiveInHierarchy() && index >= 1) {
        co_await UnlockAnimation();
    }
    // The indicator may be destroyed during the animation, so it is tested before its text is
    // touched.
    if (self) {
        SetStageIndexText(index);
    }
}

// The former picture goes back first, so the area holds one at most. The item count picks the
// form: none leaves the area empty, one shows the bare item even if the gift has a chest look, and
// two or more show a chest or a package.
void ProgressionTargetIndicator::InitializeGiftArea(const ZudOrivStageInfo& stageInfo) {
    ResetIndicator();
    const std::shared_ptr<ZudOrivGift> gift = stageInfo.gifts.free;
    const Gifts::GiftItems items = gift ? gift->AllItems() : Gifts::GiftItems{};
    if (items.size() == 1) {
        InitializeUnpackedGiftUI(items.front());
    } else if (items.size() > 1 && ZudOrivPictures::ComesInChest(*gift)) {
        InitializeGiftChestUI(gift);
    } else if (items.size() > 1) {
        InitializeGiftPackageUI(gift);
    }
}

void ProgressionTargetIndicator::InitializeUnpackedGiftUI(const std::shared_ptr<Gifts::IGiftItem>& item) {
    poolObject = RewardPictures::Make(item, PREVIEW_TEMPLATE,
                                      {.parent = giftParent, .rectSize = PREVIEW_RECT_SIZE, .autoDisable = false});
    // An item may have no picture. poolObject is then null, which ResetIndicator and the details
    // action both accept.
    if (!poolObject) {
        return;
    }
    // A builder stands a little inside the area, as its picture has no margin of its own.
    const bool isBuilder = bool(std::dynamic_pointer_cast<Gifts::EnvironmentItemBuilder>(item));
    AlignGiftTransform(poolObject, isBuilder ? std::optional<Vec2>(giftArea->Size() * BUILDER_SHARE) : std::nullopt);
}

void ProgressionTargetIndicator::InitializeGiftChestUI(const std::shared_ptr<Gifts::Gift>& gift) {
    poolObject = ZudOrivPictures::MakeGiftChest(gift, ShowGiftDetailsAction(gift), true);
    AlignGiftTransform(poolObject);
}

void ProgressionTargetIndicator::InitializeGiftPackageUI(const std::shared_ptr<Gifts::Gift>& gift) {
    poolObject = ZudOrivPictures::MakeGiftPackage(gift, defaultCollectionInfo, ShowGiftDetailsAction(gift), true);
    AlignGiftTransform(poolObject);
}

// The action reads poolObject when tapped, not when made, because it is handed to the chest or
// package before that node is stored. A tap after the picture has been given back does nothing.
Action ProgressionTargetIndicator::ShowGiftDetailsAction(const std::shared_ptr<Gifts::Gift>& gift) {
    const Ref<ProgressionTargetIndicator> self = this;
    return [self, gift] {
        if (self && self->poolObject) {
            GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(
                self->poolObject, gift, AlignableMessagePanel::Position::AutoVertical, self->node->Parent(), "");
        }
    };
}

void ProgressionTargetIndicator::AlignGiftTransform(const Ref<Node>& rect, std::optional<Vec2> size) {
    rect->SetSize(size.value_or(giftArea->Size()));
    rect->SetParent(giftParent, false);
    rect->SetLocalPosition(Vec2(0));
    // A tween still running on this node would go on writing its scale over the one set below.
    Tween::KillTarget(rect);
    // With nothing remembered the picture stands at full size at once. After stage 4, stage 5
    // grows from 0 to 1 in 0.1 seconds, while showing stage 4 again does not pop.
    if (!cachedStageIndex || *cachedStageIndex == stageIndex) {
        rect->SetLocalScale(Vec2(1));
    } else {
        rect->SetLocalScale(Vec2(0));
        Tween::Scale(rect, 1, POP_SECONDS).SetEase(Ease::OutBack);
    }
    cachedStageIndex = stageIndex;
}

void ProgressionTargetIndicator::ResetIndicator() {
    if (poolObject) {
        // The field is emptied before the node goes back, so a second call cannot return the same
        // node twice.
        std::vector<Ref<Node>> pictures{std::exchange(poolObject, nullptr)};
        RewardPictures::GiveBack(pictures);
    }
}

void ProgressionTargetIndicator::PlayLockAnimation() {
    if (lockObjectParentTransform) {
        TweenFunctions::PlayLockAnimation(lockObjectParentTransform);
    }
}

// Forgetting the stage makes the first picture after the indicator is enabled again appear without
// a pop, even if the stage has changed meanwhile.
void ProgressionTargetIndicator::OnDisable() {
    cachedStageIndex.reset();
}

// Turns the shackle for 0.3 seconds, then lets the number grow while the lock falls. The task
// returns half a second into that, so SetStageIndexIndicator writes the text while the number is
// still growing (1 second) and the lock still falling (1.5 seconds).
Task ProgressionTargetIndicator::UnlockAnimation() {
    const Ref<ProgressionTargetIndicator> self = this;
    if (!lockObjectParentTransform || !lockObjectTopPart) {
        co_return;
    }
    const Ref<Node> lock = lockObjectParentTransform;
    stageIndexObject->SetLocalScale(Vec2(0));
    // The lock becomes the indicator's sibling and keeps its place on screen, so what happens to
    // the indicator's own node no longer carries over to it.
    lock->SetParent(node->Parent(), true);
    if (const Ref<Canvas> canvas = lock->Get<Canvas>()) {
        canvas->SetOverrideSorting(true);
    }
    co_await Tween::Rotate(lockObjectTopPart, 60, SHACKLE_SECONDS).Await(Lifetime());
    if (!self) {
        co_return;
    }
    Tween::Scale(stageIndexObject, 1, NUMBER_SECONDS).SetEase(Ease::OutBack);
    // The handler holds the lock and not the indicator, so the lock is hidden even if the
    // indicator goes first. While hidden it also fails the visibility test in
    // SetStageIndexIndicator, which keeps the animation from playing again.
    Tween::MoveY(lock, -LOCK_FALL, LOCK_FALL_SECONDS).SetRelative().SetEase(Ease::InCubic).OnComplete([lock] {
        if (lock) {
            lock->SetActive(false);
        }
    });
    co_await Delay(UNLOCK_PAUSE_MS, Lifetime());
}
