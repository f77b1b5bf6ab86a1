/*
 * Plays one hand-over of a chest or box from start to finish. Both public entry points only choose
 * the bundle; Present then runs the steps strictly in order: closed bundle, flight to the middle,
 * opening, spreading of items, claim, flight to the counters. The item objects are not passed
 * along: ShowGifts obtains them from CurrencyObjectController, and Collect later tells that same
 * controller to move what it has. GiftSystem is the layer on which all this is shown, and it also
 * carries the choice whether input returns at the end.
 */
#include "game/economy/presentation/packed_gifts_ui_controller.h"

#include "engine/particles/particle_system.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/flight/reward_motion.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/neighbours.h"
#include "game/economy/presentation/claims.h"
#include "game/economy/presentation/gift_bundle_object.h"
#include "game/economy/presentation/gift_system.h"
#include "game/event_face/season.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/analytics/event_logger.h"

using namespace Gifts;

REGISTER_TYPE(PackedGiftsUIController);

namespace {

constexpr int AUTO_COLLECT_MILLISECONDS = 1000;
// Shared by the whole spread, not spent on each item, so many items follow one another faster than
// a few.
constexpr int BURST_MILLISECONDS = 200;
constexpr float COUNT_UP_DELAY = 0.5f;

// With more items than this, PlaceOfItem splits them over two arcs.
constexpr int MOST_ITEMS_ON_ONE_ARC = 5;
constexpr float ARC_DEGREES = 120;
constexpr float ARC_SPACING = 1;

/// In world units above the bundle's node.
struct Arc {
    float centerHeight;
    float radius;
};
constexpr Arc ONLY_ARC{2.5f, 6};
// The two arcs have the same radius, so the lower one is the upper one shifted down by 2.5 units.
constexpr Arc UPPER_ARC{4, 5};
constexpr Arc LOWER_ARC{1.5f, 5};

// Up to five items use the single arc, which is divided for five places even when fewer are shown.
// Beyond that, each arc takes half, and the upper one gets the extra item of an odd count. With 7
// items, perArc is (7 + 1) / 2 = 4, so indexes 0 to 3 go to the arc centred 4 units above the
// bundle and 4 to 6 to the one centred at 1.5.
Vec2 PlaceOfItem(Vec2 bundlePosition, int index, int count) {
    const bool fitsOneArc = count <= MOST_ITEMS_ON_ONE_ARC;
    const int perArc = fitsOneArc ? MOST_ITEMS_ON_ONE_ARC : (count + 1) / 2;
    const Arc arc = fitsOneArc ? ONLY_ARC : (index < perArc ? UPPER_ARC : LOWER_ARC);
    return Extensions::GetPositionOnMultipleArcs(bundlePosition + Vec2(0, arc.centerHeight), arc.radius, ARC_SPACING,
                                                 ARC_DEGREES, perArc, count, index, false);
}

// Ends when the last item has reached its place. An empty list skips the loop, and with it the
// division by count.
Task ShowGifts(Ref<GiftBundleObject> bundle, GiftItems items) {
    EventLogger::AddDuplicateCurrencyObjectErrorKey("GS");
    const int count = static_cast<int>(items.size());
    std::vector<Task> bursts;
    for (int index = 0; index < count; ++index) {
        if (index > 0) {
            // Whole milliseconds: 6 items give 200 / 6 = 33 between two starts, so the last starts
            // about 165 after the first.
            co_await Delay(BURST_MILLISECONDS / count, bundle->Lifetime());
        }
        const Ref<CurrencyObject> object = CurrencyObjectController::Instance()->GetCurrencyObject(
            CurrencyTemplates::PRESENTATION, items[index], {.isCollected = true});
        const Vec2 place = PlaceOfItem(bundle->node->Position(), index, count);
        // Kept instead of awaited, so that an item need not wait for the one before it to arrive;
        // WhenAll picks up all of them below.
        bursts.push_back(object->PlayFocusAnimation(bundle->GiftSpawnPosition(), place));
        object->AnimateAmountText(COUNT_UP_DELAY);
    }
    co_await WhenAll(bursts);
}

// Does nothing outside the menu, where the menu's controllers must not be reached for.
void SetStoreShortcutState(bool isActive) {
    if (Economy::IsInMenu()) {
        GameManager::Instance()->menuController->menuUIController->SetGoldIndicatorStoreButtonState(isActive);
    }
}

// Looks through the consumable items alone; Collect uses the answer to avoid doubling a sound.
bool HoldsGold(const Gift& gift) {
    return std::ranges::find(gift.consumableItems, ConsumableItemType::Gold, &ConsumableItem::giftType) !=
           gift.consumableItems.end();
}

} // namespace

void PackedGiftsUIController::Describe(Fields& fields) {
    fields.Required("lockCatalog", lockCatalog);
    fields.Required("giftPackage", giftPackage);
    fields.Required("giftChest", giftChest);
    fields.Required("shineEffectParticle", shineEffectParticle);
    fields.Required("tapToClaimText", tapToClaimText);
}

Task PackedGiftsUIController::CollectGiftChest(std::shared_ptr<Gift> gift, AnyNode reference,
                                               CurrencyChangeSource source, PackedGiftOptions options) {
    return Present(giftChest, std::move(gift), reference, source, std::move(options));
}

Task PackedGiftsUIController::CollectGiftPackage(std::shared_ptr<Gift> gift, AnyNode reference,
                                                 CurrencyChangeSource source, PackedGiftOptions options) {
    return Present(giftPackage, std::move(gift), reference, source, std::move(options));
}

// The arguments are taken by value because this coroutine still needs them after its waits, when
// the caller's own may be gone. The reference may be null; the bundle must be giftChest or
// giftPackage, or ShowClosed would hide both.
Task PackedGiftsUIController::Present(Ref<GiftBundleObject> bundle, std::shared_ptr<Gift> gift, Ref<Node> reference,
                                      CurrencyChangeSource source, PackedGiftOptions options) {
    const Ref<GiftSystem> layer = GiftSystem::Instance();
    isAnimationPlaying = true;
    // Stored on the layer and read back from there after the claim, so a write to it during the
    // presentation changes whether input returns.
    layer->activateGameUIEventSystem = options.activateGameUIEventSystem;
    SetStoreShortcutState(false);
    // Has to come before the items are listed, so that the list is taken from the gift with its
    // multipliers applied.
    if (!options.ignoreMultipliers) {
        Extensions::ActivateMultipliers(gift->consumableItems);
    }
    GiftItems items = gift->CurrencyObjectItems();
    Extensions::SortByPriority(items);

    ShowClosed(bundle, gift->collectionInfo.value_or(CollectionInfo()), options.title);
    // The tile disappears as its bundle takes over; it still serves as the starting point of the
    // flight.
    if (reference) {
        reference->SetActive(false);
    }
    co_await bundle->Focus(reference ? reference : layer->MidpointReference(), options.moveDuration);
    co_await bundle->Open();
    shineEffectParticle->Stop();
    co_await ShowGifts(bundle, items);
    // Without activateReferenceImage the tile stays hidden, and showing it again is left to the
    // caller.
    if (reference && options.activateReferenceImage) {
        reference->SetActive(true);
    }

    co_await WaitForClaim(options.autoCollect);
    bundle->SetActiveInnerShineEffect(false);
    co_await Collect(HoldsGold(*gift), source, options);
    // The menu's environments may be gone by now, when the claim ended in a change of scene.
    if (layer->activateGameUIEventSystem && !InGameEvents::Season::IsSceneryBuilding()) {
        CommonSignals::SetInputState(true);
    }
}

// Activates one bundle and deactivates the other, so nothing is left over from an earlier
// presentation of the other kind. An empty title leaves the curved text alone.
void PackedGiftsUIController::ShowClosed(const Ref<GiftBundleObject>& bundle, const CollectionInfo& info,
                                         const std::string& title) {
    giftChest->SetActive(bundle == giftChest);
    giftPackage->SetActive(bundle == giftPackage);
    GiftSystem::Instance()->SetCanvasGroupState(true, node);
    bundle->Dress(info);
    bundle->SetActiveInnerShineEffect(true);
    shineEffectParticle->Play();
    if (!title.empty()) {
        GiftSystem::Instance()->AnimateCurvedText(title);
    }
}

// Automatic claims wait one second, with neither the hint nor input switched on. Otherwise input
// comes on only when the hint has fully popped in, and the wait for a touch starts after that.
Task PackedGiftsUIController::WaitForClaim(bool autoCollect) {
    if (autoCollect) {
        co_await Delay(AUTO_COLLECT_MILLISECONDS, Lifetime());
        co_return;
    }
    tapToClaimText->SetActive(true);
    co_await RewardMotion::PopIn(tapToClaimText).Await(Lifetime());
    CommonSignals::SetInputState(true);
    co_await Claims::NextTouch(Lifetime());
}

// Input goes off first, so that further taps cannot interfere while the items fly. The texts are
// cleared and isAnimationPlaying falls only after the landing, which is what lets others rely on
// that flag.
Task PackedGiftsUIController::Collect(bool holdsGold, CurrencyChangeSource source, PackedGiftOptions options) {
    const Ref<GiftSystem> layer = GiftSystem::Instance();
    CommonSignals::SetInputState(false);
    layer->SetCanvasGroupState(false, node);
    // Gold brings this sound with it.
    if (!holdsGold) {
        PlaySound(SoundEffectType::AddCoinMultiple);
    }
    SetStoreShortcutState(true);
    // Also runs for an automatic claim, where there was no tap.
    if (options.onClick) {
        Guarded(this, options.onClick);
    }
    co_await CurrencyObjectController::Instance()->MoveCurrencyObjectsToTargets(
        source, {.collectItem = options.collect, .muteIndicator = options.muteIndicator});
    layer->DeactivateCurvedTextAnimator();
    tapToClaimText->SetActive(false);
    isAnimationPlaying = false;
}
