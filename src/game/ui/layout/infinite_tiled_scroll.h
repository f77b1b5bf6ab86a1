#pragma once

#include "engine/scene/component.h"

/// An endless ladder of steps, made of a few tiles that move from one end to the other. Bind `DealWithScroll` to the
/// scroll view's `onScroll`.
class InfiniteTiledScroll : public Component {
public:
    /// One tile. The steps count upwards.
    class StepTile : public Component {
    public:
        void Describe(Fields& fields) override;
        void Initialize(int index);

        int stepIndex = 0;
    };

    void Describe(Fields& fields) override;
    void DealWithScroll();

private:
    /// Takes a tile past all the others: up for 1, down for -1.
    void Recycle(StepTile& tile, int direction) const;

    Ref<Node> scrollArea;
    /// From top to bottom.
    std::vector<Ref<StepTile>> itemUIs;
};
