/*
 * Carries a pooled piece through its life: Awake finds its components, Reset makes it fresh for
 * each use, and a pop counts it for its goals and sends it back to the pool. A hit raises
 * waitingDamage through SetChecked before it lands; PopIfReady then either spends it on a lock
 * layer or goes on to Pop. Goal scores follow that count, so the order of counting and scoring
 * matters. The body may come and go during a life, which is why the physics methods test for it
 * first.
 */
#include "game/level/pieces/unit.h"

#include "engine/animation/tween.h"
#include "engine/physics/colliders.h"
#include "game/foundation/signals.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/level_layers.h"
#include "game/level/pieces/locks/kinematic_pin.h"
#include "game/level/pieces/locks/state_object.h"

namespace {

constexpr float GRAVITY_SCALE = 1.5f;

void RaiseOnce(Unit::PopSignal& signal, Unit* unit) {
    // The signal is emptied before its handlers run, so a handler that raises it again finds
    // nothing, and one that subscribes anew is kept for the next raise.
    std::exchange(signal, {})(unit);
}

} // namespace

void Unit::Describe(Fields& fields) {
    fields.Required("unitType", unitType);
    fields("unitMainSpriteRenderer", unitMainSpriteRenderer);
    fields("lightEffectSpriteRenderer", lightEffectSpriteRenderer);
    fields("unitCollider", unitCollider);
    fields("highlightableGraphics", highlightableGraphics);
}

void Unit::Awake() {
    originalScale = node->LocalScale();
    unitRigidBody = node->Get<Body>();
    if (!unitCollider) {
        unitCollider = node->Get<Collider>();
    }
    if (!unitMainSpriteRenderer) {
        unitMainSpriteRenderer = node->GetInChildren<SpriteRenderer>();
    }
    if (highlightableGraphics.empty() && unitMainSpriteRenderer) {
        highlightableGraphics.push_back({.spriteRenderer = unitMainSpriteRenderer});
    }
}

void Unit::OnDisable() {
    onPopActionStart.Clear();
    onPopActionComplete.Clear();
}

std::shared_ptr<GameUnit> Unit::Template() const {
    const UnitIdentity identity = GetUnitIdentity();
    std::shared_ptr<GameUnit> found = GameUnitCatalog::Instance()->GetGameUnit(identity);
    if (!found) {
        throw std::out_of_range(fmt::format("the unit catalog has no {} of colour {} with {} lives",
                                            EnumName(identity.type), EnumName(identity.color), identity.lives));
    }
    return found;
}

void Unit::Reset() {
    if (node->Tag() == LevelTags::CREATED_BY_LEVEL_BUILDER) {
        node->SetTag({});
    }
    // A piece may have gone back to its pool with its overlays still on.
    for (const UnitState lock : unitStateItems.Keys()) {
        ObjectPoolController::Instance()->ResetObject(GetUnitStateItem(lock));
    }
    unitStateItems.clear();
    isLimitedUnit = false;

    SetSortingLayer("Unit");
    EnableCollider(true);
    AddRigidbody();
    SetRigidbody(false);
    if (unitRigidBody) {
        unitRigidBody->SetSimulated(true);
    }

    // A tween still running on the node could overwrite the scale and rotation restored next.
    Tween::KillTarget(node);
    node->SetLocalScale(originalScale);
    node->SetRotation(0);
    node->SetActive(true);

    // Zeroed before SetChecked: with Unknown that call leaves the count alone, and the piece would
    // stay checked if it were above zero.
    waitingDamage = 0;
    SetChecked(false, PopResource::Unknown);
    SetState(UnitState::Unlocked);
    onPopActionStart.Clear();
    onPopActionComplete.Clear();
}

// A checked piece stays a target while its reserved hits fall short. With one lock the durability
// is 2, so one reserved hit leaves room for another and two do not.
bool Unit::IsTargetable() const {
    return !isChecked || (waitingDamage > 0 && waitingDamage < Durability());
}

// Releasing one of two reserved hits leaves the piece checked. Unknown sets the mark without
// reserving anything, and a piece marked so with no reserved hits is no target.
void Unit::SetChecked(bool checked, PopResource resource) {
    checked ? IncreaseWaitingDamage(resource) : DecreaseWaitingDamage(resource);
    isChecked = checked || waitingDamage > 0;
}

void Unit::IncreaseWaitingDamage(PopResource resource) {
    if (resource != PopResource::Unknown) {
        // Counted first, because the goal score can change only when the count equals the
        // durability: at durability 2 the first hit changes nothing and the second may lower it.
        ++waitingDamage;
        DecreasePriorScore(resource);
    }
}

void Unit::DecreaseWaitingDamage(PopResource resource) {
    if (resource != PopResource::Unknown) {
        // A layer can be removed without a reserved hit, so the count stops at zero.
        waitingDamage = std::max(waitingDamage - 1, 0);
    }
}

void Unit::CancelHit(PopResource resource) {
    // Must come before the count drops. At durability 2 with 2 reserved hits CanPop holds now; at
    // 1 it would not, and the goal would not get its score back.
    IncreasePriorScore(resource);
    SetChecked(false, resource);
}

void Unit::TakeTouchHit() {
    SetChecked(true, PopResource::Touch);
    Pop(true, PopResource::Touch);
}

bool Unit::PopIfReady(bool isParticlesNeeded, PopResource popResource) {
    if (!IsReadyToPop(popResource)) {
        return false;
    }
    OnPopActionStart();
    // Named with its class, since an override of Pop that calls this method would otherwise call
    // itself without end.
    Unit::Pop(isParticlesNeeded, popResource);
    return true;
}

void Unit::Pop(bool isParticlesNeeded, PopResource popResource) {
    LevelSignals::OnAnyUnitPop(GetUnitIdentity());
    if (!CheckGoalListeners()) {
        if (isParticlesNeeded) {
            PlayPopParticle();
            PlayPopSound();
        }
        FinishPop();
    }
    // By now a piece that does not fly has been handed to the pool, so this step can use only what
    // its return leaves alone.
    TryToAddUnitDataOnSpawnerQueue(popResource);
}

void Unit::FinishPop() {
    // Raised while the piece is still active, as OnDisable would drop the callbacks.
    OnPopActionComplete();
    std::erase(UnitsController::Instance()->allActiveUnits, this);
    ObjectPoolController::Instance()->ResetObject(this, false);
}

void Unit::RegisterOnPopActionStart(Object* owner, PopSignal::Handler callback) {
    onPopActionStart.Subscribe(owner, std::move(callback));
}

void Unit::RegisterOnPopActionComplete(Object* owner, PopSignal::Handler callback) {
    onPopActionComplete.Subscribe(owner, std::move(callback));
}

void Unit::OnPopActionStart() {
    RaiseOnce(onPopActionStart, this);
}

void Unit::OnPopActionComplete() {
    RaiseOnce(onPopActionComplete, this);
}

Ref<ParticleSystem> Unit::PlayEffect(ObjectType type) const {
    return ObjectPoolController::Instance()->GetParticleEffect(type, node->Position());
}

void Unit::PlayEffect(ObjectType type, const std::vector<Color>& colors) const {
    const Ref<ParticleSystem> effect = PlayEffect(type);
    effect->Settings().colors = colors;
    effect->node->Child(0)->Get<ParticleSystem>()->Settings().colors = colors;
}

void Unit::AddRigidbody() {
    if (unitRigidBody || unitType == UnitType::Cloud || unitType == UnitType::Ivy) {
        return;
    }
    unitRigidBody = node->Add<Body>();
    unitRigidBody->SetGravityScale(GRAVITY_SCALE);
    unitRigidBody->SetAngularDrag(0);
    // Settings kept by RemoveRigidbody come last, so they win over the defaults above.
    if (const auto saved = UnitsController::Instance()->TryToGetRigidbodyParameters(this)) {
        saved->ApplyTo(*unitRigidBody);
    }
}

void Unit::RemoveRigidbody() {
    if (unitRigidBody) {
        UnitsController::Instance()->CachedUnitRigidbody(this, unitRigidBody);
        // Removed at once, so that an AddRigidbody right after it sees no body and makes a new
        // one.
        DestroyComponentImmediate(unitRigidBody);
    }
}

void Unit::SetRigidbody(bool isKinematic) {
    if (unitRigidBody) {
        unitRigidBody->SetKinematic(isKinematic);
        unitRigidBody->SetVelocity({});
        // Nothing slows a kinematic body down: it would spin for ever.
        if (isKinematic) {
            unitRigidBody->SetAngularVelocity(0);
        }
    }

    SetKinematicPin();
    if (isKinematic && !IsUnitStateMatch(UnitState::Caged)) {
        // Asked directly and not through Template, which throws: a piece without a template just
        // gets no pin.
        const std::shared_ptr<GameUnit> gameUnit = GameUnitCatalog::Instance()->GetGameUnit(GetUnitIdentity());
        if (gameUnit && gameUnit->GetKinematicPinSprite()) {
            SetKinematicPin(ObjectPoolController::Instance()->GetObject(ObjectType::KinematicPin),
                            gameUnit->GetKinematicPinSprite());
        }
    }
}

bool Unit::FixRigidbody() {
    SetSortingLayer("Unit");
    node->SetParent(UnitsController::Instance()->unitsParent);
    AddRigidbody();
    SetRigidbody(false);
    return true;
}

void Unit::FreezeRotation(bool isFreeze) {
    if (!unitRigidBody) {
        return;
    }
    unitRigidBody->SetFreezePosition(false);
    unitRigidBody->SetFreezeRotation(!isFreeze);
    if (!isFreeze) {
        unitRigidBody->SetAngularVelocity(0);
        node->SetRotation(0);
    }
}

void Unit::EnableCollider(bool enable) {
    if (unitCollider) {
        unitCollider->SetEnabled(enable);
    }
}

Vec2 Unit::GetColliderExtents() const {
    if (const Ref<CircleCollider> circle = unitCollider.As<CircleCollider>()) {
        // A circle of radius 0.5 gives 1 by 1, while a shape measured by its bounds of 1 by 1
        // gives 0.5 by 0.5.
        return Vec2(2 * circle->Radius());
    }
    if (const Ref<SizedCollider> sized = unitCollider.As<SizedCollider>()) {
        return sized->Size();
    }
    return unitCollider->Bounds().Size() / 2.0f;
}

void Unit::SetKinematicPin(const Ref<Node>& pin, const Sprite& sprite) {
    // A pin under another parent is left alone: the pool may have given it to another piece.
    if (kinematicPin && kinematicPin != pin && kinematicPin->Parent() == node) {
        ObjectPoolController::Instance()->ResetObject(kinematicPin);
    }
    kinematicPin = pin;
    if (pin) {
        pin->Get<KinematicPin>()->Initialize(sprite, *this);
    }
}

std::vector<Ref<SpriteRenderer>> Unit::SpriteRenderers() const {
    return node->GetAllInChildren<SpriteRenderer>(true);
}

void Unit::SetSortingLayer(std::string_view layerName) {
    const int layerId = SortingLayers::IdOf(layerName);
    for (const Ref<SpriteRenderer>& renderer : SpriteRenderers()) {
        // A mask's own range is the highlight's business.
        if (renderer->DrawRole() == DrawElement::Role::Renderer) {
            renderer->SetSortingLayerId(layerId);
        }
    }
    TryToSetSortingLayer(layerId, node->Get<SortingGroup>());
}

void Unit::TryToSetSortingLayer(int layerId, const Ref<Sortable>& sortable) {
    if (sortable) {
        sortable->SetSortingLayerId(layerId);
    }
}
