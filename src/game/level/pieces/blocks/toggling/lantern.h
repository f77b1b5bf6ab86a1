#pragma once

#include "game/level/pieces/blocks/toggling/turn_block.h"

/// One hit lights it and a second pops it, unless a turn without a hit lets it go dark again.
class Lantern : public TurnBlock {
public:
    void Describe(Fields& fields) override;
    void Initialize(const std::shared_ptr<GameUnit>& unit) override;
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    void OnTurnComplete() override;
    void SetLives(int value) override;
    void SetLives(const std::shared_ptr<GameUnit>& gameUnit) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;

private:
    void SetTurnState(bool isOn, bool withAnimation);

    Ref<SpriteRenderer> turnedOnSpriteRenderer;
    /// It was lit during this turn.
    bool noChangeOnTurn = false;
};
