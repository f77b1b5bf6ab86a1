#pragma once

#include "game/level/content/goals/goal_listener.h"

class Body;
class Chain;
class Collider;
class SortingGroup;
class SpriteRenderer;
class Text;

/// A listener on the field that holds chains. At zero it turns its shackle, breaks the chains and drops away.
class Padlock : public GoalListener {
public:
    void Describe(Fields& fields) override;

    void SetGoal(std::shared_ptr<Goal> value) override;
    void SetGoalSprite(Sprite sprite) override;
    void UpdateScore(int score) override;
    float GetGoalCompleteRatio() const override;
    void Punch() override;
    virtual void Unlock();

    void LinkWithChain(Ref<Chain> chain) { linkedChains.push_back(std::move(chain)); }
    /// Locks a padlock that comes from the pool.
    void Reset();
    /// An active one hops, falls through the field and then goes back to its pool.
    void SetRigidbodyState(bool isActive);
    void SetSortingGroup(std::string_view sortingLayerName, int sortingOrder);

    bool isCollisionDetectionActive = true;

protected:
    void ShowCount(int score);
    /// True only the first time after a reset.
    bool BeginToOpen() { return !std::exchange(isOpen, true); }
    std::vector<Ref<Chain>> UnbrokenChains() const;
    void DropAway();

    /// Shows what the lock asks for, so that its colour is not the only cue.
    Ref<SpriteRenderer> targetUnitIcon;

private:
    std::vector<Ref<Chain>> linkedChains;
    Ref<Text> countText;
    Ref<SortingGroup> sortingGroup;
    Ref<SpriteRenderer> spriteRenderer;
    /// The shackle.
    Ref<Node> padlockPiece;
    Ref<Body> padlockRigidbody;
    Ref<Collider> circleCollider2D;
    Tween returnToPool;
    bool isOpen = false;
};

/// A padlock for items that other pieces send to it. It opens when the last has arrived, and pulls its chains in.
class Itemlock : public Padlock {
public:
    void SetGoal(std::shared_ptr<Goal> value) override;
    void SetGoalSprite(Sprite sprite) override;
    void UpdateScore(int score) override;
    void Unlock() override;

    /// Holds the lock shut until the unit's pop is complete.
    void AddWaitingUnit(Ref<Unit> unit);

private:
    void RemoveWaitingUnit(Ref<Unit> unit);

    std::vector<Ref<Unit>> waitingUnits;
};
