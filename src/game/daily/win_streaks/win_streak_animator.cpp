/*
 * Carries the boosters earned by a win streak onto the board at the start of a level.
 * PlayAnimation stores the items, lays out their pictures and starts the entry; SpawnItems then
 * sends the pictures out in a fan and on to pieces of the board, where Land puts real boosters in
 * their place. CloseAnimation hides the carrier and takes the animation's status off the game. The
 * stored items and the active pictures are matched by index, so both lists must keep their order
 * until the last picture has set off.
 */
#include "game/daily/win_streaks/win_streak_animator.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body.h"
#include "engine/render/sprite_renderer.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/unit_lookup.h"

REGISTER_TYPE(WinStreakAnimator);

namespace {

// Also the number of carrier sprites that Prepare can choose from.
constexpr int MOST_ITEMS = 3;
constexpr int ENTRY_PAUSE_MS = 100;
constexpr float ITEM_STAGGER_SECONDS = 0.1f;
// Length of one stage; an item goes through two of them, out to the fan and then down to the
// board.
constexpr float STEP_SECONDS = 0.5f;
constexpr float GROWTH = 2.5f;
constexpr float GROWTH_OVERSHOOT = 0.5f;
constexpr float FAN_RADIUS = 3.5f;
constexpr float FAN_HEIGHT = 2;

} // namespace

void StreakCountAndTransforms::Describe(Fields& fields) {
    fields("streakCount", streakCount);
    fields.Required("transformDetails", transformDetails);
}

void WinStreakAnimator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("innerItemsParentTransform", innerItemsParentTransform);
    fields.Required("innerItems", innerItems);
    fields("innerParticleEffect", innerParticleEffect);
    fields.Required("streakObjectCountAndTransforms", streakObjectCountAndTransforms);
    fields.Required("carrierSpriteRenderers", carrierSpriteRenderers);
    fields.Required("carrierSprites", carrierSprites);
    fields.Required("placeholderBoosters", placeholderBoosters);
    fields("unitSpawner", unitSpawner);
    fields.Required("animator", animator);
    fields.Operation("SpawnItems", [this] { SpawnItems(); });
    fields.Operation("CloseAnimation", [this] { CloseAnimation(); });
}

void WinStreakAnimator::SetState(bool isActive) {
    animator->node->SetActive(isActive);
}

Task WinStreakAnimator::PlayAnimation(std::vector<InventoryItemType> items) {
    innerItemsParentTransform->Parent()->SetLocalRotation(0);
    activeWinStreakItems.clear();
    animationStepsCompleted = false;
    // Stays set until CloseAnimation removes it, so an animation that has begun must be closed.
    GameManager::Instance()->SetGameStatus(GameStatus::WinStreakAnimationPlaying);
    cachedWinStreakItems = std::move(items);
    // The pictures are laid out before the carrier becomes visible, so the layout of an earlier
    // run does not show.
    Prepare(static_cast<int>(cachedWinStreakItems.size()));
    SetState(true);
    const bool isVoucherRunning = InventorySystem::Instance()->IsUsable(InventoryItemType::StreakVoucher);
    animator->SetTrigger(isVoucherRunning ? "VoucherEntry" : "Entry");
    // Kept for DeliverItem, so that the exit matches the entry even if the voucher runs out in
    // between.
    exitAnimationKey = isVoucherRunning ? "VoucherExit" : "Exit";
    co_await Delay(ENTRY_PAUSE_MS, Lifetime());
    PlaySound(SoundEffectType::WinStreakHatMove);
}

// Resets what an earlier run left behind, then sets up the pictures, the carrier and the
// placeholder for this count. A count without a layout leaves the list of active items empty.
void WinStreakAnimator::Prepare(int count) {
    const auto layout =
        std::ranges::find(streakObjectCountAndTransforms, count, &StreakCountAndTransforms::streakCount);
    for (const Ref<Node>& item : innerItems) {
        // DeliverItem moves the pictures out to this component's own node, so they have to come
        // back before local positions from the layout mean anything.
        item->SetParent(innerItemsParentTransform, false);
        Tween::KillTarget(item);
        item->SetActive(false);
    }
    if (layout != streakObjectCountAndTransforms.end()) {
        // Stops at the shorter list, so a layout with more places than there are pictures is cut
        // off.
        for (std::size_t index = 0; index < layout->transformDetails.size() && index < innerItems.size(); ++index) {
            const Ref<Node>& item = innerItems[index];
            item->SetLocalPosition(layout->transformDetails[index]->LocalPosition());
            item->SetLocalScale(layout->transformDetails[index]->LocalScale());
            activeWinStreakItems.push_back(item);
        }
    }
    // Three items take sprite 0, two take sprite 1 and one takes sprite 2. The clamp gives 0 items
    // sprite 2 as well, and more than three sprite 0.
    const Sprite& carrier = carrierSprites.at(std::clamp(MOST_ITEMS - count, 0, MOST_ITEMS - 1));
    for (const Ref<SpriteRenderer>& renderer : carrierSpriteRenderers) {
        renderer->SetSprite(carrier);
    }
    for (std::size_t index = 0; index < placeholderBoosters.size(); ++index) {
        // Placeholder 0 stands for one item, placeholder 1 for two, and so on; a count of 0 shows
        // none.
        placeholderBoosters[index]->SetActive(static_cast<int>(index) + 1 == count);
    }
}

Vec2 WinStreakAnimator::FanPosition(int index, int count) const {
    // Spreads the items from left to right over a half circle without using its ends. Three items
    // stand at 135, 90 and 45 degrees; a single one stands at 90, which is 5.5 units above the
    // centre.
    const float degrees = 180 - (180.0f / static_cast<float>(count + 1)) * static_cast<float>(index + 1);
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const Vec2 centre = innerItemsParentTransform->Position();
    return {centre.x + FAN_RADIUS * std::cos(radians), centre.y + FAN_RADIUS * std::sin(radians) + FAN_HEIGHT};
}

void WinStreakAnimator::SpawnItems() {
    for (const Ref<Node>& placeholder : placeholderBoosters) {
        placeholder->SetActive(false);
    }
    if (innerParticleEffect) {
        innerParticleEffect->Play();
    }
    const int count = static_cast<int>(activeWinStreakItems.size());
    const std::vector<Ref<Node>> places = UnitsController::Instance()->GetSafePositions(count, 0, false);
    for (int index = 0; index < count; ++index) {
        // Fewer places than items may come back; an item left without one gets null and flies to
        // the level's spawn position instead.
        const Ref<Node> place = index < std::ssize(places) ? places[index] : nullptr;
        DeliverItem(index, activeWinStreakItems[index], place, index == count - 1);
    }
}

// Chains the flight of one picture through delays: for index 2 it starts at 0.2 seconds, reaches
// the fan at 0.7 and the board at 1.2. The growth and the shrinking back run alongside those two
// stages.
void WinStreakAnimator::DeliverItem(int index, const Ref<Node>& item, const Ref<Node>& place, bool isLast) {
    const float delay = ITEM_STAGGER_SECONDS * static_cast<float>(index);
    // Throws if there are more active pictures than stored items, so a layout must not hold more
    // places than its streak count.
    const InventoryItemType type = cachedWinStreakItems.at(index);
    const Ref<Unit> target = place ? Extensions::GetUnitComponent(place) : nullptr;
    item->SetLocalRotation(0);
    item->SetActive(true);
    item->SetParent(node);
    // Read after the change of parent and before the tweens, as the local scale to which the
    // second tween returns.
    const float scale = item->LocalScale().x;
    Tween::Scale(item, scale * GROWTH, STEP_SECONDS).SetEase(Ease::InOutBack, GROWTH_OVERSHOOT).SetDelay(delay);
    Tween::Scale(item, scale, STEP_SECONDS).SetEase(Ease::Linear).SetDelay(delay + STEP_SECONDS);
    Tween::DelayedCall(this, delay, [] { PlaySound(SoundEffectType::WinStreakObjectSpawn); });
    if (isLast) {
        // The exit starts as soon as the last item is scheduled, while the pictures are still on
        // their way. They no longer hang on the carrier's parent by then.
        animator->SetTrigger(exitAnimationKey);
    }
    Tween::Move(item, FanPosition(index, static_cast<int>(activeWinStreakItems.size())), STEP_SECONDS)
        .SetEase(Ease::OutSine)
        .SetDelay(delay);
    // The goal is fixed here, before the flight begins, and is not updated if the piece moves
    // later.
    const Vec2 destination = target ? target->node->Position() : LevelManager::Instance()->GetSpawnPosition();
    Tween::Move(item, destination, STEP_SECONDS)
        .SetEase(Ease::InBack)
        .SetDelay(delay + STEP_SECONDS)
        .OnStart([target] {
            // Holds the piece still while the picture flies towards it, so that it does not fall
            // or roll away from the goal.
            if (target && target->GetRigidbody()) {
                target->GetRigidbody()->SetKinematic(true);
                target->GetRigidbody()->SetVelocity({});
                target->GetRigidbody()->SetAngularVelocity(0);
            }
        })
        .OnComplete([this, type, item, target] { Land(type, item, target ? target->node : nullptr); });
}

// Swaps the picture for a real booster from the pool at the spot the picture has reached. With a
// piece at the goal, that piece is respawned to make room; without one, the booster is simply
// added.
void WinStreakAnimator::Land(InventoryItemType type, const Ref<Node>& item, const Ref<Node>& place) {
    // The piece is looked up again from its node at landing, so this may be null even though a
    // goal was set.
    const Ref<Unit> replaced = place ? Extensions::GetUnitComponent(place) : nullptr;
    const Vec2 position = item->Position();
    ObjectPoolController& pools = *ObjectPoolController::Instance();
    const auto gameUnit = GameUnitCatalog::Instance()->GetGameUnit(UnitSpawner::CastInventoryItem(type));
    const Ref<Booster> booster = pools.GetUnit(gameUnit, position).As<Booster>();
    booster->node->SetActive(true);
    LevelSignals::OnAnyBoosterSpawn(booster, BoosterSpawnResource::WinStreak);
    if (replaced) {
        UnitSpawner::RespawnUnit(replaced);
    }
    if (const Ref<ParticleSystem> effect =
            pools.GetParticleEffect(ObjectType::InventoryItemInstantiateParticle, booster->node->Position())) {
        // Hangs the effect on the booster, so it moves along if the booster falls.
        effect->node->SetParent(booster->node);
    }
    PlaySound(SoundEffectType::WinStreakObjectMove);
    // The picture is hidden, not destroyed, because Prepare uses it again for the next animation.
    item->SetActive(false);
}

void WinStreakAnimator::CloseAnimation() {
    SetState(false);
    GameManager::Instance()->RemoveFromGameStatus(GameStatus::WinStreakAnimationPlaying);
    animationStepsCompleted = true;
}
