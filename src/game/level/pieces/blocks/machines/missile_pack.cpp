/*
 * Takes a pack through two hits and hands its missiles over to `Missile`. `Pop` opens a packed one
 * and otherwise starts the launch, which runs on delayed calls. `GetTarget` picks and reserves a
 * target as each missile leaves, so a later one sees the board as it is by then. The pack itself
 * pops with its last missile, and `isLaunching` keeps further hits and its own missiles off it
 * until then.
 */
#include "game/level/pieces/blocks/machines/missile_pack.h"

#include "engine/physics/colliders.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/blocks/machines/missile.h"
#include "game/level/pieces/level_layers.h"
#include "game/level/pieces/unit_lookup.h"

namespace {

constexpr float PACKED_RADIUS = 0.92f;
constexpr float OPEN_RADIUS = 0.7f;
constexpr float REACH = 17;
constexpr float FIRST_LAUNCH_DELAY = 0.1f;
constexpr float LAUNCH_INTERVAL = 0.25f;

} // namespace

REGISTER_TYPE(MissilePack);

void MissilePack::Describe(Fields& fields) {
    Block::Describe(fields);
    fields.Required("packObject", packObject);
    fields.Required("missilesObject", missilesObject);
    fields.Required("shadowObject", shadowObject);
    fields.Required("badgeObject", badgeObject);
    fields("missiles", missiles);
}

void MissilePack::Reset() {
    isLaunching = false;
    packObject->SetActive(true);
    missilesObject->SetActive(false);
    shadowObject->SetActive(true);
    badgeObject->SetActive(true);
    for (const Ref<Node>& missile : missiles) {
        missile->SetActive(true);
    }
    // The pack's parts are put back first, so the base class resets a pack that already looks
    // closed.
    Block::Reset();
}

void MissilePack::SetLives(int value) {
    lives = value;
    // The collider shrinks with the open pack: 2 lives give a radius of 0.92, and 1 life gives
    // 0.7.
    unitCollider.As<CircleCollider>()->SetRadius(lives == 1 ? OPEN_RADIUS : PACKED_RADIUS);
}

void MissilePack::Pop(bool isParticlesNeeded, PopResource popResource) {
    // A pop without particles still gets past this check, and removes the pack even in the middle
    // of a launch.
    if (isLaunching && isParticlesNeeded) {
        CancelHit(popResource);
        return;
    }
    if (!IsReadyToPop(popResource)) {
        return;
    }
    if (AreMissilesPacked()) {
        Open(isParticlesNeeded, popResource);
        return;
    }
    OnPopActionStart();
    if (isParticlesNeeded) {
        StartLaunch(popResource);
    } else {
        Unit::Pop(false, popResource);
    }
}

void MissilePack::Open(bool isParticlesNeeded, PopResource popResource) {
    // Without particles the life is taken but the drawing stays that of the closed pack.
    if (isParticlesNeeded) {
        PlayEffect(ObjectType::MissilePackPopParticle);
        PlaySound(SoundEffectType::MissilePackPop);
        packObject->SetActive(false);
        missilesObject->SetActive(true);
    }
    SetLives(lives - 1);
    SetChecked(false, popResource);
}

void MissilePack::StartLaunch(PopResource popResource) {
    isLaunching = true;
    PlayEffect(ObjectType::MissilePackPopParticle_2);
    GameManager::Instance()->AddWaitingObjectsToFinishGame(this);
    badgeObject->SetActive(false);
    for (size_t index = 0; index < missiles.size(); ++index) {
        // All missiles are counted up front, so the count covers the gaps between launches. Each
        // missile gives its own back when its flight ends.
        InputManager::Instance()->IncreaseWaitingObjectsCount();
        // The first three missiles leave after 0.1, 0.35 and 0.6 seconds.
        const float delay = FIRST_LAUNCH_DELAY + LAUNCH_INTERVAL * static_cast<float>(index);
        Tween::DelayedCall(this, delay, [this, index, popResource] { Launch(index, popResource); })
            .SetId(UnitsController::KILL_BEFORE_ASYNC_POP)
            .SetTarget(node);
    }
}

void MissilePack::Launch(size_t index, PopResource popResource) {
    // The drawn missile lends its pose to the pooled one, which takes its place as the drawn one
    // is hidden.
    ObjectPoolController::Instance()->GetObject<Missile>(ObjectType::Missile)->Launch(*missiles[index], GetTarget());
    missiles[index]->SetActive(false);
    shadowObject->SetActive(false);
    if (index + 1 == missiles.size()) {
        Unit::Pop(true, popResource);
    }
}

Ref<Unit> MissilePack::GetTarget() const {
    Physics::Colliders candidates = Physics::OverlapCircle(node->Position(), REACH, LevelMasks::Get().unitsTargetLayer);
    UnitsController::Instance()->SortForObjectives(candidates);
    // The first pass accepts pieces that a goal listens for, and the second accepts any targetable
    // one. If the sorted list holds A, which no goal needs, and then B, which one does, B is
    // chosen. Without B it would be A.
    for (const bool mustBeNeeded : {true, false}) {
        for (const Ref<Collider>& candidate : candidates) {
            const Ref<Unit> unit = Extensions::GetUnitComponent(candidate);
            if (unit && unit->IsTargetable() && unit->IsVisible() &&
                (!mustBeNeeded || !unit->TryToGetListeners(true, true).empty())) {
                // The reservation is made here, so a caller that gets a unit owes it the hit.
                unit->SetChecked(true, PopResource::MissilePack);
                return unit;
            }
        }
    }
    return nullptr;
}
