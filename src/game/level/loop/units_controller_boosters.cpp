/*
 * Creates boosters from merged bubbles, fuses pairs of rockets and fires triggered boosters one
 * after another. A fusion runs from CheckBoostersIfMerge, which filters the pair, to
 * MergeBoosters, whose finished move pops both rockets and puts the result in their place. New
 * boosters come out of the pool through TakeBooster on both paths. Triggered pieces wait in
 * triggeredBoosters, and a piece stays at the front until its firing is over, because PopBooster
 * reads the length of that list to tell whether a firing loop is already running.
 */
#include "game/level/loop/units_controller.h"

#include "engine/animation/tween.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/audio/sound_effect_type.h"
#include "game/foundation/constants.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/zones/game_zone.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/boosters/rocket.h"
#include "game/level/pieces/catalogs/game_unit.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/colored/bubble.h"
#include "game/level/pieces/level_layers.h"
#include "game/level/pieces/unit_lookup.h"
#include "game/level/pieces/visuals/booster_merge_effect.h"
#include "game/tutorials/starter/tutorial_manager.h"

namespace {

constexpr float MIN_STREAK_SECONDS = 0.1f;
constexpr float MAX_STREAK_SECONDS = 0.2f;
constexpr Vec2 STREAK_SCALE{1, 0.65f};
constexpr float TUTORIAL_MERGE_SECONDS = 0.5f;
constexpr float MERGE_GLOW_ALPHA = 0.35f;
/// A queued booster waits while it falls faster.
constexpr float MAX_FALL_SPEED_TO_FIRE = 0.5f;

/// Answers how long the streak takes.
float SendStreak(const Bubble& bubble, Vec2 target) {
    const Vec2 way = target - bubble.node->Position();
    // The square root of the distance is clamped, so 0.01 units or less takes 0.1 seconds, 0.0225
    // takes 0.15, and 0.04 or more takes the full 0.2.
    const float seconds = std::clamp(std::sqrt(Length(way)), MIN_STREAK_SECONDS, MAX_STREAK_SECONDS);
    const Ref<Node> streak = ObjectPoolController::Instance()->GetObject(ObjectType::BubbleMergeEffect);
    streak->Get<SpriteRenderer>()->SetSprite(bubble.Template()->GetBlurredSprite());
    streak->SetPosition(bubble.node->Position());
    streak->SetRotation(AngleOf(way));
    streak->SetLocalScale(STREAK_SCALE);
    Tween::Move(streak, target, seconds).SetEase(Ease::Linear).OnComplete([streak] {
        ObjectPoolController::Instance()->ResetObject(streak);
    });
    return seconds;
}

/// A booster that is held still there would tear at the chain.
bool IsNextToChain(Vec2 position, float radius) {
    const Physics::Colliders found = Physics::OverlapCircle(position, radius, LevelMasks::Get().chainLayer);
    // A collider counts as chain when it belongs to no piece, when its piece has no rigidbody, or
    // when that piece is Ivy.
    return std::ranges::any_of(found, [](const Ref<Collider>& collider) {
        const Ref<Unit> unit = Extensions::GetUnitComponent(collider);
        return !unit || !unit->GetRigidbody() || unit->unitType == UnitType::Ivy;
    });
}

// Squash marks a rocket as checked, so one that is already merging fails here and cannot be drawn
// into a second merge by another contact.
bool CanMerge(const Rocket& rocket) {
    return rocket.IsArmed() && !rocket.IsChecked() && rocket.IsUnlocked();
}

bool IsCross(const Rocket& rocket) {
    return rocket.boosterType == BoosterType::CrossRocket;
}

// Two yoyo loops of a quarter each fill half the time, and the delayed second pair fills the rest.
// With 0.5 seconds, the rocket is wide and flat at 0.125, back to normal at 0.25, narrow and tall
// at 0.375 and normal again at 0.5.
void Squash(Rocket& rocket, float seconds) {
    rocket.isCollisionDetectionActive = false;
    rocket.SetChecked(true, PopResource::Rocket);
    Tween::Scale(rocket.node, Vec2(0.25f, -0.25f), seconds / 4).SetRelative().SetLoops(2, LoopType::Yoyo);
    Tween::Scale(rocket.node, Vec2(-0.4f, 0.4f), seconds / 4)
        .SetRelative()
        .SetLoops(2, LoopType::Yoyo)
        .SetDelay(seconds / 2);
    if (rocket.triggerSpriteRenderer) {
        Tween::Fade(rocket.triggerSpriteRenderer, MERGE_GLOW_ALPHA, seconds).SetEase(Ease::Linear);
    }
}

// After a success nothing is waited for. Otherwise the camera must be still and the piece must not
// be dropping fast: a vertical speed of -0.4 passes, -0.6 waits, and a piece without a rigidbody
// never counts as falling.
bool IsReadyToFire(const Unit& unit) {
    const Ref<GameManager>& game = GameManager::Instance();
    const bool isFalling = unit.GetRigidbody() && unit.GetRigidbody()->Velocity().y < -MAX_FALL_SPEED_TO_FIRE;
    return game->IsGameStatusMatch(GameStatus::Success) || (!game->cameraController->isMoving && !isFalling);
}

bool IsLeftBehind(const Unit& unit) {
    const Ref<GameZone> zone = LevelManager::Instance()->GetCurrentGameZone();
    // With no current zone, being invisible is enough to count as left behind.
    return !unit.IsVisible() && !(zone && zone->Bounds().Contains(unit.node->Position()));
}

} // namespace

Ref<Booster> UnitsController::TakeBooster(BoosterType type, Vec2 position, bool mayBeGolden) {
    const auto gameUnit = GameUnitCatalog::Instance()->GetGameUnit(UnitIdentity(UnitType::Booster, type));
    // The win streak picks the pool only if the caller allows it; otherwise no pool is named in
    // the request.
    const auto pool = mayBeGolden ? std::optional(WinStreakSystem::Instance()->GetPoolObjectType(type)) : std::nullopt;
    return ObjectPoolController::Instance()
        ->GetUnit(gameUnit, position, UnitState::Unlocked, UnitStyle::Default, pool)
        .As<Booster>();
}

void UnitsController::CreateBooster(const std::vector<Ref<Bubble>>& mergedBubbles, const Ref<Bubble>& refBubble,
                                    Vec2 mergePosition) {
    // Holds the longest streak time, so that the rocket appears when the last streak arrives. It
    // stays 0 if refBubble is the only bubble, since that one sends no streak.
    float appearDelay = 0;
    for (const Ref<Bubble>& bubble : mergedBubbles) {
        if (bubble != refBubble) {
            appearDelay = std::max(appearDelay, SendStreak(*bubble, mergePosition));
        }
    }
    // The spawn is reported between the start and the completion of the collect action, so keep
    // these calls in this order.
    LevelSignals::OnCollectActionStart(mergePosition, PopResource::Unknown);
    const Ref<Booster> rocket = TakeBooster(BoosterType::HorizontalRocket, mergePosition, true);
    rocket->SetSize(static_cast<int>(mergedBubbles.size()), BOOSTER_APPEAR_SECONDS, appearDelay);
    LevelSignals::OnAnyBoosterSpawn(rocket, BoosterSpawnResource::Touch);
    LevelSignals::OnCollectActionCompleted();

    // The rocket is held still until the streaks arrive, unless a chain is near; the delayed call
    // below then releases it.
    rocket->SetRigidbody(!IsNextToChain(mergePosition, rocket->GetRadius()));
    // The token is taken now, so if the rocket leaves play during the delay, the callback leaves
    // it alone.
    Tween::DelayedCall(rocket, appearDelay, [rocket, inPlay = rocket->WhileActive()] {
        if (!inPlay.IsCancelled()) {
            rocket->SetRigidbody(false);
            PlaySound(SoundEffectType::CreatingRocket);
        }
    }).Unscaled();
}

// Both rockets must be cross rockets or neither may be; a mixed pair stays apart.
void UnitsController::CheckBoostersIfMerge(const Ref<Rocket>& rocket0, const Ref<Rocket>& rocket1) {
    if (!GameManager::Instance()->IsGameStatusMatch(GameStatus::Success) && CanMerge(*rocket0) && CanMerge(*rocket1) &&
        IsCross(*rocket0) == IsCross(*rocket1)) {
        MergeBoosters(rocket0, rocket1);
    }
}

void UnitsController::MergeBoosters(Ref<Rocket> rocket0, Ref<Rocket> rocket1) {
    const bool isTutorial = GameManager::Instance()->tutorialManager->isActive;
    const float seconds = isTutorial ? TUTORIAL_MERGE_SECONDS : Constants::BOOSTER_MERGE_DURATION;
    const Vec2 position = (rocket0->node->Position() + rocket1->node->Position()) / 2.0f;
    // Two plain rockets give a cross rocket, and two cross rockets give a bomb.
    const BoosterType result = IsCross(*rocket0) || IsCross(*rocket1) ? BoosterType::Bomb : BoosterType::CrossRocket;
    const bool isGolden = rocket0.Is<GoldenRocket>() || rocket1.Is<GoldenRocket>();
    Squash(*rocket0, seconds);
    Squash(*rocket1, seconds);

    const auto& pools = ObjectPoolController::Instance();
    const auto body0 = pools->GetObject<BoosterMergeEffect>(ObjectType::BoosterMergeEffect);
    const auto body1 = pools->GetObject<BoosterMergeEffect>(ObjectType::BoosterMergeEffect);
    // Both bodies are given the same meeting point, so without this they could push each other
    // away from it.
    Physics::IgnoreCollision(body0->GetCollider(), body1->GetCollider());
    body0->Initialize(rocket0, rocket1, position, seconds);
    body1->Initialize(rocket1, rocket0, position, seconds);

    PlaySound(result == BoosterType::Bomb ? SoundEffectType::CreatingBomb : SoundEffectType::CreatingCrossRocket);
    Tween::Move(rocket1, position, seconds);
    // Both moves take equally long, so the completion of this one stands for the pair. It alone
    // carries the id and the follow-up work.
    Tween::Move(rocket0, position, seconds).SetId(MERGE_TWEEN_ID).OnComplete([=, inPlay = rocket1->WhileActive()] {
        ObjectPoolController::Instance()->ResetObject(body0);
        ObjectPoolController::Instance()->ResetObject(body1);
        rocket0->Pop(false, PopResource::Unknown);
        // The second rocket may have left play during the move, and must then not be popped again.
        // The merged booster is created either way.
        if (!inPlay.IsCancelled()) {
            rocket1->Pop(false, PopResource::Unknown);
        }
        const Ref<Booster> booster = TakeBooster(result, position, isGolden);
        booster->SetSize(BoosterSize::Medium, BOOSTER_APPEAR_SECONDS);
        LevelSignals::OnAnyBoosterSpawn(booster, BoosterSpawnResource::Merge);
    });
}

// A length of 1 after the push means that nothing was waiting or firing, so a loop is started. If
// a second piece arrives while the first still fires, the length is 2 and the running loop picks
// it up.
void UnitsController::PopBooster(const Ref<Unit>& targetUnit) {
    triggeredBoosters.push_back(targetUnit);
    if (triggeredBoosters.size() == 1) {
        PopActivatedBoosters(
            CancellationSource::LinkedTo({firing.Token(), GameManager::Instance()->InGameToken(), Lifetime()}).Token());
    }
}

Task UnitsController::PopActivatedBoosters(CancellationToken cancellation) {
    while (!triggeredBoosters.empty()) {
        const Ref<TriggerUnit> trigger = triggeredBoosters.front().As<TriggerUnit>();
        const auto isGone = [trigger] { return !trigger || !trigger->IsActiveAndEnabled(); };
        // The wait also ends when the piece is gone, since a removed piece might never become
        // ready and would block the queue.
        co_await WaitUntil([trigger, isGone] { return isGone() || IsReadyToFire(*trigger); }, cancellation);
        if (!isGone() && IsLeftBehind(*trigger)) {
            trigger->Rollback();
        } else if (!isGone()) {
            // A firing that ends early, because its piece left the field, must not hold up the rest.
            co_await WasCancelled(trigger->TriggerAsync());
        }
        // WasCancelled absorbs the cancellation of a firing, so the loop's own token has to be
        // checked here before the queue is touched.
        cancellation.ThrowIfCancelled();
        triggeredBoosters.pop_front();
    }
    // Reached once the queue has drained, so boosters that set each other off share one combo.
    GameManager::Instance()->ResetGameCombo();
}

// Answers true when the piece was not ready to pop, and has then already erased it from the
// targets.
bool UnitsController::IsReadyToRemove(OrderedSet<Ref<Unit>>& targets, Ref<Unit> unit, PopResource resource) {
    if (unit->IsReadyToPop(resource)) {
        return false;
    }
    targets.erase(unit);
    return true;
}

// Leaves at most one booster, the first ready one in order of distance; other kinds of piece are
// untouched. If A is not ready while B and C are, A is erased, B stays, and C has its hit
// cancelled and is erased.
void UnitsController::ClearTargetsList(OrderedSet<Ref<Unit>>& targets, Vec2 referencePosition, PopResource resource) {
    Extensions::SortByDistance(targets, referencePosition);
    bool hasBooster = false;
    // Walks a copy, because the loop erases from the set.
    for (const Ref<Unit>& unit : targets.ToVector()) {
        // The exchange must come last: it runs for ready boosters alone, so an unready one does
        // not use up the single place.
        if (unit.Is<Booster>() && !IsReadyToRemove(targets, unit, resource) && std::exchange(hasBooster, true)) {
            unit->CancelHit(resource);
            targets.erase(unit);
        }
    }
}
