#pragma once

#include "game/level/pieces/blocks/collected/drop_object.h"

/// Falls to the floor, and flies from there to its goal by way of the centre of the screen.
class Hive : public DropObject, public IStylizable {
public:
    UnitStyle Style() const override { return style; }
    void SetStyle(UnitStyle value) override;
    void UpdateScore(const Ref<GoalListener>& listener, bool moveToGoalListener) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;

protected:
    void OnCollision() override;

private:
    void PunchAnimation();

    UnitStyle style = UnitStyle::Default;
};
