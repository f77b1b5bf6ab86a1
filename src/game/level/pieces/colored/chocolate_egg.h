#pragma once

#include "game/level/pieces/block.h"

enum class SoundEffectType;

/// An egg in coloured foil, which only a pop of that colour tears off. The bare egg takes a pop of any colour.
class ChocolateEgg : public Block, public IAffectedByNeighbour {
public:
    UnitIdentity GetUnitIdentity() const override { return {unitType, unitColor, lives}; }
    void Initialize(const std::shared_ptr<GameUnit>& unit) override;
    void SetLives(int value) override;
    void SetLives(const std::shared_ptr<GameUnit>& gameUnit) override;
    void NeighbourPopped(UnitColor checkColor) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;

    /// Those of the next hit.
    ObjectType GetAvailableParticleType() const;
    SoundEffectType GetAvailableSoundType() const;

    UnitColor unitColor = UnitColor::None;

private:
    bool IsWrapped() const { return lives == 2; }
};
