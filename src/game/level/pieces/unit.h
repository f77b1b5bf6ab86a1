#pragma once

#include "engine/core/ordered_map.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/loop/highlight/highlight_mask.h"
#include "game/level/loop/pools/object_type.h"
#include "game/level/pieces/catalogs/game_unit.h"

class GoalListener;
class ParticleSystem;
class StateObject;

/// A piece that may take a hit when a group pops beside it.
class IAffectedByNeighbour {
public:
    virtual ~IAffectedByNeighbour() = default;
    virtual void NeighbourPopped(UnitColor checkColor) = 0;
};

/// A piece whose template has several looks.
class IStylizable {
public:
    virtual ~IStylizable() = default;
    virtual UnitStyle Style() const = 0;
    /// Keeps the style and has the template apply it.
    virtual void SetStyle(UnitStyle style) = 0;
};

/// The base of every piece in the play field. Pieces come from the pools and go back there, so a task that waits on
/// one passes its `WhileActive()`, which is cancelled even if the piece has been handed out again since.
///
/// **A hit is reserved before it lands.** Whoever decides on one calls `SetChecked(true, resource)`; it lands with
/// `Pop`, or is called off with `CancelHit`. Each lock layer takes one hit before the piece itself does.
class Unit : public Component {
public:
    using PopSignal = Signal<Ref<Unit>>;

    void Describe(Fields& fields) override;

    virtual UnitIdentity GetUnitIdentity() const = 0;
    /// The catalog's template for what the piece is now; throws when there is none.
    std::shared_ptr<GameUnit> Template() const;

    /// The pool calls these in this order, each time it hands the piece out.
    virtual void Reset();
    virtual void Initialize(const std::shared_ptr<GameUnit>& unit) = 0;
    virtual void InitializeUnitState(UnitState targetUnitState);
    virtual void ParseCustomData(const std::string& customData) {}
    /// The level has placed the piece. The related templates are what it makes, or its colours.
    virtual void OnPlaced(const std::vector<std::shared_ptr<GameUnit>>& related, const std::string& customData) {
        ParseCustomData(customData);
    }
    virtual void OnTurnComplete() {}

    /// The hits that it takes to pop the piece, locks included.
    virtual int Durability() const { return 1 + LockCount(); }
    /// Further hits until all that it splits into is gone.
    virtual int DurabilityMargin() const { return 0; }
    virtual bool IsTargetable() const;
    /// Whether the reserved hits are just enough to pop it.
    virtual bool CanPop() const { return Durability() == waitingDamage; }
    bool IsChecked() const { return isChecked; }
    virtual void SetChecked(bool checked, PopResource resource);
    /// Takes back a reserved hit that will not land.
    void CancelHit(PopResource resource);
    void SetWaitingDamage(int damage) { waitingDamage = damage; }
    /// What this piece hits others with.
    virtual PopResource PopResourceType() const { return PopResource::Unknown; }

    /// Counts the piece for its goals, then lets it fly there or returns it to its pool. It ignores locks: the
    /// overrides ask `IsReadyToPop` first.
    virtual void Pop(bool isParticlesNeeded, PopResource popResource);
    virtual void PlayPopParticle() = 0;
    virtual void PlayPopSound() = 0;
    /// Whether the popped piece itself flies to its goal.
    virtual bool IsMovingToGoalListener() const = 0;
    virtual void TryToAddUnitDataOnSpawnerQueue(PopResource popResource);

    /// Each is raised once and then emptied, as it is when the piece returns to its pool.
    void RegisterOnPopActionStart(Object* owner, PopSignal::Handler callback);
    void RemoveOnPopActionStart(const Object* owner) { onPopActionStart.Unsubscribe(owner); }
    void OnPopActionStart();
    void RegisterOnPopActionComplete(Object* owner, PopSignal::Handler callback);
    void RemoveOnPopActionComplete(const Object* owner) { onPopActionComplete.Unsubscribe(owner); }
    void OnPopActionComplete();
    /// The end of a pop: runs the completion callbacks, leaves the active units and returns to the pool.
    void FinishPop();

    /// How many goal points the piece is worth.
    virtual int GoalScore() const { return 1; }
    /// The listeners that count this piece; empty when there are none.
    std::vector<Ref<GoalListener>> TryToGetListeners(bool isPriorScoreDepended = false,
                                                     bool getIndirectListeners = false) const;
    /// Counts the piece for each of them, and answers whether it flies.
    virtual bool CheckGoalListeners();
    virtual void UpdateScore(const Ref<GoalListener>& listener, bool moveToGoalListener);
    /// Missiles go for the highest first.
    virtual int GetPopPriority() const;
    /// A goal's prior score is what it still needs beyond the hits that are on their way.
    bool CanChangePriorScore() const;
    virtual void DecreasePriorScore(PopResource popResource);
    virtual void IncreasePriorScore(PopResource popResource);
    virtual int CalculateDamage(PopResource popResource) const { return 1; }

    bool IsUnlocked() const { return unitState == UnitState::Unlocked; }
    bool IsUnitStateMatch(UnitState state) const { return HasAllFlags(unitState, state); }
    /// True for an unlocked piece. A locked one loses a layer instead: the cage, else the ice, else the chain.
    virtual bool IsReadyToPop(PopResource resource);
    virtual void SetState(UnitState state) { unitState = state; }
    virtual void AddUnitState(UnitState state);
    /// Also uses up the hit of that resource.
    virtual void RemoveUnitState(UnitState state, PopResource resource, bool withEffect);
    /// Removes every layer without effects.
    void ClearUnitState();
    Ref<StateObject> GetUnitStateItem(UnitState state) const;
    void HighlightStateObjects(bool isActive);
    virtual void SetFrozenState(bool isActive) {}
    virtual void SetChainLockedState(bool isActive) {}
    virtual void SetCagedState(bool isActive) { SetRigidbody(isActive); }

    virtual Vec2 OriginPosition() const { return node->Position(); }
    /// Empty for a piece that has none now.
    const Ref<Body>& GetRigidbody() const { return unitRigidBody; }
    void AddRigidbody();
    /// Makes the piece part of the scenery. Its body's settings are kept for `AddRigidbody`.
    void RemoveRigidbody();
    /// A kinematic piece shows a pin if its template has one and it is not caged.
    virtual void SetRigidbody(bool isKinematic);
    /// Makes a piece that something held fall freely again.
    virtual bool FixRigidbody();
    /// **True frees** the rotation, as a lock layer wants it; false holds the piece upright.
    void FreezeRotation(bool isFreeze);
    /// Whether a blast beside it pushes it.
    bool IsAffectedByBoosterPop() const { return unitRigidBody && !unitRigidBody->IsKinematic(); }
    const Ref<Collider>& GetCollider() const { return unitCollider; }
    void EnableCollider(bool enable);
    Vec2 GetColliderOffset() const { return unitCollider->Offset(); }
    /// The **full** size of a circle, box or capsule; half the bounds of anything else.
    Vec2 GetColliderExtents() const;
    /// Without a pin, the one that it has goes back to the pool.
    virtual void SetKinematicPin(const Ref<Node>& pin = {}, const Sprite& sprite = {});

    virtual bool IsVisible() const { return unitMainSpriteRenderer && unitMainSpriteRenderer->IsVisible(); }
    std::vector<Ref<SpriteRenderer>> SpriteRenderers() const;
    virtual void SetSortingLayer(std::string_view layerName);
    /// For a sprite, particle system or sorting group that may be absent.
    static void TryToSetSortingLayer(int layerId, const Ref<Sortable>& sortable);

    UnitType unitType = UnitType::None;
    UnitState unitState = UnitState::Unlocked;
    Ref<SpriteRenderer> unitMainSpriteRenderer;
    /// What the highlight lifts out of the shadow; by default the main sprite.
    std::vector<HighlightableGraphics> highlightableGraphics;
    /// Made by the level's limited spawner.
    bool isLimitedUnit = false;
    /// The reserved hits that have not landed yet.
    int waitingDamage = 0;
    Vec2 originalScale{1};

protected:
    void Awake() override;
    void OnDisable() override;

    int LockCount() const;
    /// The counting half of `SetChecked`, for its overrides.
    void IncreaseWaitingDamage(PopResource resource);
    void DecreaseWaitingDamage(PopResource resource);
    /// The whole of `Pop` for a piece without lives: it loses a lock layer, or pops. Answers whether it popped.
    bool PopIfReady(bool isParticlesNeeded, PopResource popResource);
    /// Reserves and lands the hit of a group that popped beside it.
    void TakeTouchHit();
    /// A pooled effect where the piece is. It starts late in the frame, so the caller may still tune it.
    Ref<ParticleSystem> PlayEffect(ObjectType type) const;
    /// The same with other colours for its root and its first child.
    void PlayEffect(ObjectType type, const std::vector<Color>& colors) const;

    Ref<SpriteRenderer> lightEffectSpriteRenderer;
    Ref<Collider> unitCollider;
    Ref<Body> unitRigidBody;
    bool isChecked = false;

private:
    void CallLockHook(UnitState state, bool isActive);
    void PlayUnlockEffect(UnitState state);

    OrderedMap<UnitState, Ref<StateObject>> unitStateItems;
    PopSignal onPopActionStart;
    PopSignal onPopActionComplete;
    Ref<Node> kinematicPin;
};
