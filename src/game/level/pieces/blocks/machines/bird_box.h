#pragma once

#include "engine/animation/tween.h"
#include "game/level/pieces/blocks/fragile_block.h"

/// A box whose lives are the birds that look out of it. A hit sends one in, and a turn without a hit lets one out
/// again.
class BirdBox : public FragileBlock {
public:
    void Describe(Fields& fields) override;

    void Initialize(const std::shared_ptr<GameUnit>& unit) override;
    using Block::SetLives;
    void SetLives(int value) override { lives = value; }
    bool IsTargetable() const override { return !aboutToPop && Block::IsTargetable(); }
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    void PlayPopParticle() override { PlayEffect(ObjectType::BirdBoxPopParticle); }
    void PlayPopSound() override;
    void OnTurnComplete() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The bird that the next hit sends in.
    int NextBird() const { return static_cast<int>(birdSpriteRenderers.size()) - lives; }
    void ScareBird(bool isParticlesNeeded, PopResource popResource);
    void DoShakeAnimation(int hidingBird);
    Tween MoveTheBirdIn(int index);
    void MoveTheBirdOut(int index);

    std::vector<Ref<SpriteRenderer>> birdSpriteRenderers;
    std::vector<Ref<Node>> birdParents;
    Ref<Node> boxTransform;
    /// How a bird comes out.
    Curve animationCurve;

    int defaultLives = 0;
    /// It was hit in this turn.
    bool consecutivePop = false;
    bool aboutToPop = false;
    Tween shakeSeq;
};
