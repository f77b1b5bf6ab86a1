#pragma once

#include "game/level/pieces/boosters/explosive.h"

class Animator;
class ParticleModifierOrganizer;

/// A rocket or a bomb: fired by a tap or by another blast, one at a time through the firing queue.
class Booster : public Explosive {
public:
    void Describe(Fields& fields) override;
    UnitIdentity GetUnitIdentity() const override { return {unitType, boosterType}; }
    void Reset() override;
    void Initialize(const std::shared_ptr<GameUnit>& unit) override;
    void InitializeUnitState(UnitState state) override;
    bool IsTargetable() const override { return IsArmed() && Explosive::IsTargetable(); }
    int GetPopPriority() const override;
    /// Boosters lie on "Wall" where other pieces lie on "Unit".
    void SetSortingLayer(std::string_view layerName) override;

    void Trigger(float delaySeconds, PopResource resource) override;
    void CheckAsyncTrigger() override;
    Task TriggerAsync() override;
    void Rollback() override;
    /// Without particles it just disappears, as in a merge.
    void Pop(bool isParticlesNeeded, PopResource popArgument) override;
    void PlayAnimation(std::string_view key) override;
    void ResetAnimation(std::string_view key) override;
    void ShowTriggerVisualFX(float delaySeconds) override;

    virtual void SetType(const std::shared_ptr<GameUnit>& gameUnit);
    /// With a duration the booster stays hidden for the delay and then punches in. The size itself changes nothing.
    void SetSize(BoosterSize size, float duration = 0, float delaySeconds = 0);
    void SetSize(int bubbleCount, float duration = 0, float delaySeconds = 0);
    static BoosterSize SizeOf(int bubbleCount);
    /// How much larger than a bubble it is drawn; 1 while it is locked.
    float TransformScaler() const { return IsUnlocked() ? unlockedScale : 1; }
    /// Larger boosters take longer to go off.
    float GetPopDelay(float minDelay) const;
    float GetRadius() const;
    /// Neither still appearing nor merging.
    bool IsArmed() const { return isCollisionDetectionActive && isRenderObjectVisible; }

    BoosterType boosterType = BoosterType::None;
    /// The child that carries the visuals.
    Ref<Node> renderObject;
    Ref<SortingGroup> sortingGroup;
    /// Off while two rockets merge.
    bool isCollisionDetectionActive = false;
    bool isRenderObjectVisible = false;

protected:
    virtual Ref<Animator> ActiveAnimator() const = 0;
    virtual Ref<ParticleModifierOrganizer> PunchParticles() const = 0;
    /// The animator's speed at which "explode" fits the delay.
    virtual float ExplodeSpeed(float delaySeconds) const = 0;

    void GetHits(const Sweep& sweep, bool markAsChecked) override;
    void OnBlastStarted() override;
    void UpdateProfiler(PopResource popArgument) override;
    /// A locked booster is small and still; a free one is at its size and idles.
    void ShowLocked();
    void ShowUnlocked();

private:
    Routine Appear(float delaySeconds);

    float unlockedScale = 1;
    /// The pieces just outside the blast, which it pushes.
    std::vector<Ref<Unit>> targetsNeighbors;
    Routine appearing;
};
