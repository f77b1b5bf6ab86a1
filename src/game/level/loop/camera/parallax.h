#pragma once

#include "engine/scene/component.h"

/// Slides background items up and down as the camera travels between the level's first and last zone.
class Parallax : public Component {
public:
    void Describe(Fields& fields) override;

    /// Also dresses the items for the level: the same level always shows the same ones.
    void SetParallaxLimits(float maxPosition, float minPosition);
    void SetBackgroundItemPositions();

private:
    void RandomizeBackgroundItems();

    Ref<Node> cameraTransform;
    std::vector<Ref<Node>> backgroundItems;
    /// How far the items travel.
    float backgroundItemsMarginLimit = 4;
    float bottomPosition = 0;
    float topPosition = 0;
};
