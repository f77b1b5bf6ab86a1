/*
 * Carries a painting from the choice of bubbles to their new colour. CheckTargets reserves bubbles
 * in range and stores them in targets; PaintTargets sends a spark to each and, after the flight
 * time, releases the input and the level's end. Each spark recolours its bubble on landing, so
 * CheckTargets has to run before PaintTargets for anything to be painted.
 */
#include "game/level/pieces/blocks/paint/trigger_color_unit.h"

#include "engine/animation/tween.h"
#include "engine/physics/physics.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/extensions/paths.h"
#include "game/level/content/goals/goal_listener.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/blocks/paint/paint_effect.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/colored/bubble.h"
#include "game/level/pieces/level_layers.h"

namespace {

constexpr float PAINT_RADIUS = 10;
constexpr float SPARK_SECONDS = 0.5f;

void Recolor(const Ref<Bubble>& bubble, UnitColor color) {
    const Vec2 position = bubble->node->Position();
    const auto painted = GameUnitCatalog::Instance()->GetGameUnit(UnitIdentity(bubble->unitType, color));
    PlayPaintEffect(ObjectType::ColorTubePopParticle, position, color);
    // Gives back the reservation that CheckTargets made on this bubble.
    bubble->SetChecked(false, PopResource::Unknown);
    if (!bubble->isLimitedUnit && bubble->TryToGetListeners().empty()) {
        bubble->SetType(painted);
        return;
    }
    // The level counts on this bubble, so it makes way for a new one and drops in again.
    bubble->node->SetActive(false);
    // The new bubble takes the position saved at the top, while the old one waits in the respawn
    // queue.
    ObjectPoolController::Instance()->GetUnit(painted, position);
    LevelManager::Instance()->unitsSpawner->AddUnitToRespawnQueue(bubble);
}

void SendSpark(Vec2 from, const Ref<Bubble>& bubble, UnitColor color) {
    // Taken without autoDestroy, so the landing callback has to return it to the pool.
    const Ref<Node> spark = PlayPaintEffect(ObjectType::ColorTubeTargetParticle, from, color, false)->node;
    spark->SetParent(bubble);
    // The spark flies in the bubble's own frame, which must not turn under it.
    if (const Ref<Body>& body = bubble->GetRigidbody()) {
        body->SetAngularVelocity(0);
    }
    Tween::LocalPath(spark, Extensions::GetCurvedLocalPath(spark->LocalPosition()), SPARK_SECONDS, PathType::CatmullRom)
        .SetEase(Ease::Linear)
        .OnComplete([spark, bubble, color, inPlay = bubble->WhileActive()] {
            ObjectPoolController::Instance()->ResetObject(spark);
            if (!inPlay.IsCancelled()) {
                Recolor(bubble, color);
            }
        });
}

} // namespace

void TriggerColorUnit::Describe(Fields& fields) {
    TriggerUnit::Describe(fields);
    fields.Required("paintCount", paintCount);
}

void TriggerColorUnit::CheckTargets(bool) {
    const Physics::Colliders near =
        Physics::OverlapCircle(node->Position(), PAINT_RADIUS, LevelMasks::Get().unitsTargetLayer);
    // PaintCount is virtual, so a subclass can ask for fewer bubbles when little is left to paint.
    for (const Ref<Unit>& bubble : UnitsController::Instance()->GetTargetsToPaint(PaintCount(), near, targetColor)) {
        bubble->SetChecked(true, PopResourceType());
        targets.insert(bubble);
    }
}

void TriggerColorUnit::PaintTargets() {
    // The end of a level pops pieces that nothing has set off, and which hold no turn.
    if (!GameManager::Instance()->IsExistOnWaitingObjectList(this)) {
        return;
    }
    // The exchange empties targets before the first spark leaves, so a later painting starts with
    // none of these.
    for (const Ref<Unit>& target : std::exchange(targets, {})) {
        SendSpark(node->Position(), target.As<Bubble>(), targetColor);
        LevelManager::Instance()->unitsSpawner->AddSpawnedToBeUnitToColoredQueue(target->GetUnitIdentity());
    }
    // Waits as long as a spark flies. It is scheduled even when there were no targets, so the turn
    // is released in that case too.
    Tween::DelayedCall(this, SPARK_SECONDS, [this] {
        PlaySound(SoundEffectType::BubblePop);
        InputManager::Instance()->DecreaseWaitingObjectsCount();
        GameManager::Instance()->RemoveFromWaitingObjectsToFinishGame(this);
    });
}
