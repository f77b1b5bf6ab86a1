#pragma once

#include "game/level/pieces/blocks/machines/fixed_block.h"

/// A booth with a pyramid of tins, which are its lives. A hit knocks one off, a blast two, and each counts for the
/// goal.
class CanToss : public FixedBlock, public IAffectedByNeighbour {
public:
    void Describe(Fields& fields) override;

    UnitIdentity GetUnitIdentity() const override { return UnitIdentity(unitType); }
    void Reset() override;
    void Initialize(const std::shared_ptr<GameUnit>&) override {}
    /// A `CustomLiveData`. Only 3, 5, 6, 9 or 10 tins make a pyramid.
    void ParseCustomData(const std::string& customData) override;

    int GoalScore() const override { return lives; }
    Vec2 OriginPosition() const override;
    bool CanPop() const override { return lives > 0; }
    int CalculateDamage(PopResource popResource) const override;
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;
    void NeighbourPopped(UnitColor) override { TakeTouchHit(); }

private:
    void SetTinPositions();
    /// Queues a row's tins from the outside in: leftmost, rightmost, next leftmost, ...
    void FillActiveTins(std::vector<Ref<Node>> rowTins);
    void SetBackgroundSize(int rowCount, int columnCount);
    void LoseTin(bool isParticlesNeeded, PopResource popResource);
    void KnockOffTin();
    void Shake();

    /// Children of the booth, whose pivot is its foot.
    std::vector<Ref<Node>> allTins;
    Vec2 margin{0};
    Vec2 tinSize{1};

    /// In the order in which they fall: from the top down, from the outside in.
    std::vector<Ref<Node>> activeTins;
};
