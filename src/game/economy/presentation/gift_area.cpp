/*
 * Turns a gift into pooled objects on a screen and later grants, animates or forwards it.
 * Initialize builds loose pictures, a chest or a box depending on the gift's source, and
 * PlaceObjects then sizes and parents them by the matching entry of customRectSizes. The collect
 * methods work on what Initialize left in cachedGift and poolObjects, so they come after it. Reset
 * hands the objects back, and also runs by itself before the object pools are reset.
 */
#include "game/economy/presentation/gift_area.h"

#include "engine/core/numbers.h"
#include "engine/ui/layout_groups.h"
#include "game/economy/flight/reward_motion.h"
#include "game/economy/flight/reward_pictures.h"
#include "game/economy/game_economy.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/economy/presentation/gift_system.h"
#include "game/foundation/signals.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/ui/widgets/gift_package_ui.h"

using namespace Gifts;

REGISTER_TYPE(GiftArea);

namespace {

constexpr float MAX_OVERLAP = 12;
constexpr int RISE_STEP_MILLISECONDS = 100;

// Finds the largest square cell that fits when neighbours overlap by 12. In a room of 252 by 80, 4
// items get (252 + 36) / 4 = 72; they would need 288, so the spacing is -12 and the row is exactly
// 252 wide. Two items are capped by the height at 80, which leaves 92 free and gives a gap of
// sqrt(92), about 9.6. itemCount must not be 0, as it is a divisor.
void FitInOneRow(GridLayout& grid, int itemCount) {
    const Vec2 room = grid.node->Size();
    const auto count = static_cast<float>(itemCount);
    const auto side =
        static_cast<float>(Numbers::Round(std::min((room.x + MAX_OVERLAP * (count - 1)) / count, room.y)));
    const float rest = room.x - count * side;
    grid.SetCellSize(Vec2(side));
    grid.SetSpacing({rest > 0 ? std::sqrt(rest) : -MAX_OVERLAP, 0});
}

// Skips references that are empty and objects without a CurrencyObject, so the result can be
// shorter than the input. It is a separate list, which callers can walk across waits even if
// poolObjects changes.
std::vector<Ref<CurrencyObject>> CurrencyObjectsAmong(const std::vector<Ref<Node>>& objects) {
    std::vector<Ref<CurrencyObject>> found;
    for (const Ref<Node>& object : objects) {
        if (const auto currencyObject = object ? object->Get<CurrencyObject>() : nullptr) {
            found.push_back(currencyObject);
        }
    }
    return found;
}

} // namespace

void CustomRectSize::Describe(Fields& fields) {
    fields("collectionSource", collectionSource);
    fields("sizeDelta", sizeDelta);
    fields("parent", parent);
    fields("fitChildrenToParent", fitChildrenToParent);
}

void GiftArea::Describe(Fields& fields) {
    fields("currencyObjectTemplateID", currencyObjectTemplateID);
    fields("customRectSizes", customRectSizes);
    fields("visibilityFilter", visibilityFilter);
}

void GiftArea::Initialize(std::shared_ptr<Gift> gift, const Action& clickAction) {
    // Removing the old subscription first keeps a repeated Initialize from subscribing Reset
    // twice.
    CommonSignals::OnBeforeObjectPoolReset.Unsubscribe(this);
    CommonSignals::OnBeforeObjectPoolReset.Subscribe(this, &GiftArea::Reset);
    clickableArea = nullptr;
    cachedGift = gift;
    // The gift is already cached here, so a gift without items or collection info shows nothing
    // but is still held until Reset.
    if (!gift || gift->AllItems().empty() || !gift->collectionInfo) {
        return;
    }

    const CollectionInfo& info = *gift->collectionInfo;
    const auto& pools = ObjectPoolController::Instance();
    if (info.source == CollectionSource::Unpacked) {
        AddLooseItems();
    } else if (info.source == CollectionSource::Chest) {
        const auto chest = pools->GetObject<UI::GiftChestUI>(ObjectType::GiftChestUI);
        chest->Initialize(info, info.chestLock, GiftBundleObjectState::Close, gift, clickAction);
        chest->SetCustomMaterialOnAssets(Material::Normal);
        chest->SetShineEffectState(false);
        AddTile(chest);
    } else if (info.source == CollectionSource::Box) {
        const auto box = pools->GetObject<GiftPackageUI>(ObjectType::GiftPackageUI);
        box->Initialize(info, GiftBundleObjectState::Close, gift, clickAction);
        AddTile(box);
    }
    PlaceObjects();
}

void GiftArea::AddLooseItems() {
    const Vec2 size = SizeFor(CollectionSource::Unpacked);
    // Pictures are square, on the shorter side: an area of 120 by 90 gives 90.
    const CurrencyObjectSetup setup{.parent = node, .rectSize = std::min(size.x, size.y), .autoDisable = false};
    for (const auto& item : cachedGift->AllItems()) {
        // An item without a picture is left out here, yet it is still granted, because the grants
        // go by the gift's items and not by poolObjects.
        if (const Ref<Node> picture = RewardPictures::Make(item, currencyObjectTemplateID, setup)) {
            poolObjects.push_back(picture);
        }
    }
}

// Shared by chest and box, which need no common base for it, just the members used here. For loose
// items clickableArea keeps the null that Initialize gave it.
template <class Tile>
void GiftArea::AddTile(const Ref<Tile>& tile) {
    tile->SetVisibilityFilter(visibilityFilter);
    tile->node->SetSize(SizeFor(cachedGift->Source()));
    clickableArea = tile->ClickableArea();
    poolObjects.push_back(tile->node);
}

void GiftArea::PlaceObjects() {
    const CollectionSource source = cachedGift->Source();
    const Ref<Node> customParent = TryToGetCustomGiftParent(source);
    // Cells are resized just when a custom parent has a grid. The test for an empty pool also
    // keeps a count of 0 away from FitInOneRow.
    if (const auto grid = customParent ? customParent->Get<GridLayout>() : nullptr; grid && !poolObjects.empty()) {
        if (source == CollectionSource::Unpacked && ShouldFitChildrenToParent(source)) {
            FitInOneRow(*grid, static_cast<int>(poolObjects.size()));
        } else {
            grid->SetCellSize(SizeFor(source));
        }
    }
    for (const Ref<Node>& object : poolObjects) {
        // Parenting comes first because the scale and position set next are relative to the new
        // parent. They overwrite what a pooled object may still carry from its last use.
        object->SetParent(customParent ? customParent : node, false);
        object->SetLocalScale(1);
        object->SetLocalPosition(Vec2(0));
    }
}

// Ends the subscription too; the next Initialize makes a new one.
void GiftArea::Reset() {
    RewardPictures::GiveBack(poolObjects);
    cachedGift = nullptr;
    clickableArea = nullptr;
    CommonSignals::OnBeforeObjectPoolReset.Unsubscribe(this);
}

// Picks the controller by the gift's source and returns its task. Without a cached gift there is
// nothing to do and the task is empty. The area does not let go of the gift here, so call Reset
// when it should no longer be held.
Task GiftArea::CollectGift(CurrencyChangeSource source, PackedGiftOptions options) {
    if (!cachedGift) {
        return {};
    }
    const auto& layer = GiftSystem::Instance();
    switch (cachedGift->Source()) {
    case CollectionSource::Unpacked:
        return layer->nonPackedGiftsUIController->CollectGifts(
            cachedGift, source,
            {.activateGameUIEventSystem = options.activateGameUIEventSystem,
             .title = options.title,
             .collect = options.collect,
             .muteIndicator = options.muteIndicator});
    case CollectionSource::Box:
        return layer->packedGiftsUIController->CollectGiftPackage(cachedGift, node, source, options);
    case CollectionSource::Chest:
        return layer->packedGiftsUIController->CollectGiftChest(cachedGift, node, source, options);
    }
    return {};
}

Task GiftArea::CollectAndMoveUpCurrencyObjects(CurrencyChangeSource source, Action collectCallback, float upValue,
                                               float duration, bool forceIncreaseInventory) {
    if (!cachedGift) {
        co_return;
    }
    // Granted before the first wait, so the player has the items even if the animation is cut
    // short.
    GameEconomy::Instance()->CollectItems(cachedGift->AllItems(), source, true, forceIncreaseInventory);
    if (collectCallback) {
        collectCallback();
    }
    // The area may be reset, or show another gift, during any wait.
    const std::vector<Ref<Node>> rising = poolObjects;
    const auto isStillShown = [this](const Ref<Node>& object) {
        return object && std::ranges::count(poolObjects, object) > 0;
    };
    std::vector<Task> rises;
    for (int index = 0; index < std::ssize(rising); ++index) {
        if (index > 0) {
            // Each wait is added to those before it, so four objects start at 0, 100, 300 and 600
            // milliseconds.
            co_await Delay(index * RISE_STEP_MILLISECONDS);
        }
        if (isStillShown(rising[index])) {
            // The rise is started and kept, not awaited, so that rises can overlap; WhenAll below
            // waits for them together.
            rises.push_back(RewardMotion::RiseAndShrink(rising[index], upValue, duration).Await());
        }
    }
    co_await WhenAll(rises);
    for (const Ref<Node>& object : rising) {
        // An object that has left the area may already serve another screen, and must not be
        // hidden there.
        if (isStillShown(object)) {
            object->SetActive(false);
        }
    }
}

Task GiftArea::CollectAndMoveToTargetObject(CurrencyChangeSource source, float moveDuration) {
    for (const Ref<CurrencyObject>& object : CurrencyObjectsAmong(poolObjects)) {
        // Tested anew on every pass, since an object can vanish while an earlier one is flying.
        // The flights run in turn: three of half a second take about one and a half.
        if (object) {
            co_await CurrencyObjectController::Instance()->MoveCurrencyObjectToTarget(
                source, object, {.duration = moveDuration, .collectItem = false, .autoDisable = false});
        }
    }
}

// With collect false this is display alone, for items granted elsewhere. The grant comes before
// the copies are made, and the copies rise in turn, each awaited before the next is created.
Task GiftArea::CollectAndMoveUpDuplicatedObjectAndFadeOut(CurrencyChangeSource source, float upValue, float duration,
                                                          Action callBack, bool collect) {
    if (cachedGift && collect) {
        GameEconomy::Instance()->CollectItems(cachedGift->AllItems(), source);
    }
    for (const Ref<CurrencyObject>& object : CurrencyObjectsAmong(poolObjects)) {
        if (object) {
            const Ref<CurrencyObject> copy = CurrencyObjectController::Instance()->GetCurrencyObject(
                object->TemplateIndex(), object->Item(),
                {.parent = object, .localScale = object->node->LocalScale().x, .rectSize = object->node->Size().x});
            co_await GiftSystem::Instance()->MoveUpCurrencyObjectAndFadeOut(copy, upValue, duration, callBack);
        }
    }
}

void GiftArea::MoveOnCurrencyObjectCanvas() {
    for (const Ref<CurrencyObject>& object : CurrencyObjectsAmong(poolObjects)) {
        CurrencyObjectController::Instance()->MoveOnCurrencyObjectCanvas(object);
    }
}

// Does nothing when the source has no parent of its own; the area's node is not switched instead.
void GiftArea::SetActiveCollectionParent(CollectionSource source, bool isActive) {
    if (const Ref<Node> parent = TryToGetCustomGiftParent(source)) {
        parent->SetActive(isActive);
    }
}

// If two entries name the same source, the first wins. The pointer leads into customRectSizes, so
// do not keep it past a change to that list.
const CustomRectSize* GiftArea::RuleFor(CollectionSource source) const {
    const auto found = std::ranges::find(customRectSizes, source, &CustomRectSize::collectionSource);
    return found == customRectSizes.end() ? nullptr : &*found;
}

Vec2 GiftArea::SizeFor(CollectionSource source) const {
    const CustomRectSize* rule = RuleFor(source);
    return rule ? rule->sizeDelta : node->Size();
}

Ref<Node> GiftArea::TryToGetCustomGiftParent(CollectionSource source) const {
    const CustomRectSize* rule = RuleFor(source);
    return rule ? rule->parent : nullptr;
}

bool GiftArea::ShouldFitChildrenToParent(CollectionSource source) const {
    const CustomRectSize* rule = RuleFor(source);
    return rule && rule->fitChildrenToParent;
}
