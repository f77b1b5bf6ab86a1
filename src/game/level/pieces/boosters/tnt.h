#pragma once

#include "game/level/pieces/boosters/explosive.h"

class Animator;

/// A charge that the level places. It cannot be tapped: a pop beside it or any blast lights its fuse.
class TNT : public Explosive {
public:
    void Describe(Fields& fields) override;
    void Reset() override;
    void Initialize(const std::shared_ptr<GameUnit>& unit) override {}
    PopResource PopResourceType() const override { return PopResource::TNT; }
    int GetPopPriority() const override;
    void SetSortingLayer(std::string_view layerName) override;

    void CheckTargets(bool markAsChecked) override;
    void CheckAsyncTrigger() override;
    Task TriggerAsync() override;
    void Rollback() override;
    void Pop(bool isParticlesNeeded, PopResource popArgument) override;
    void PlayAnimation(std::string_view key) override;
    void ResetAnimation(std::string_view key) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;

private:
    /// The burning fuse.
    Ref<ParticleSystem> sparkles;
    Ref<Animator> animator;
};
