#pragma once

#include "engine/core/ordered_set.h"
#include "game/level/pieces/unit.h"

/// A piece that, once fired, gathers targets and hits them all in one action. From `Trigger` until its pop or its
/// rollback it keeps the turn and the level from ending.
class TriggerUnit : public Unit {
public:
    void Describe(Fields& fields) override;
    UnitIdentity GetUnitIdentity() const override { return UnitIdentity(unitType); }
    void Reset() override;
    bool IsMovingToGoalListener() const override { return false; }

    /// Fires at once, or after a delay and its turn in the firing queue. A locked piece only loses a layer.
    virtual void Trigger(float delaySeconds, PopResource resource);
    /// Begins a delayed firing.
    virtual void CheckAsyncTrigger() { TriggerAsync(); }
    /// Waits out the delay, then collects and pops.
    virtual Task TriggerAsync();
    /// Withdraws a firing that will not happen.
    virtual void Rollback();
    /// Fills `targets`, and reserves a hit on each if asked.
    virtual void CheckTargets(bool markAsChecked) = 0;

    virtual void PlayAnimation(std::string_view key) {}
    virtual void ResetAnimation(std::string_view key) {}
    virtual void ShowTriggerVisualFX(float delaySeconds) {}

    /// Called once, when the targets have been hit or the firing is rolled back.
    void RegisterDelayedCallback(Object* owner, Action callback);
    void DelayedCallbackCompleted();

    OrderedSet<Ref<Unit>> targets;
    /// A glow that is invisible at rest; may be empty.
    Ref<SpriteRenderer> triggerSpriteRenderer;
    /// What fired it.
    PopResource popResource = PopResource::Unknown;
    float delay = 0;

protected:
    /// Lets the turn end, if this was the last piece that it waited for, and has the game state checked once.
    static void ReleaseTurn();

private:
    void Fire();

    Signal<> OnDelayedCallbackCompleted;
};
