#pragma once

#include "engine/animation/tween.h"
#include "game/foundation/singleton.h"

class GameUnit;
class Water2D;

/// Runs a watery level, which is won by raising the water to a line. Each duck that pops raises it a step, and the
/// camera and the bed under the pieces go up with it.
class WaterSystem : public Singleton<WaterSystem> {
public:
    void Describe(Fields& fields) override;

    /// Makes the level watery, with the water climbing between two heights of the camera.
    void Activate(float startY, float endY);
    void Deactivate();

    void Rise();
    /// The level is complete at 1.
    float CompleteRatio() const;
    /// A free point above the view; each call starts its search at another.
    Vec2 GetSpawnPosition();

    /// For the opening: the water starts so far below its place in the view, and arrives as the camera does.
    void SetWaterAnimation(float distance, float duration, float delay);
    void SnapWaterPosition();

    /// The template that stands for the goal of such a level.
    std::shared_ptr<GameUnit> flag;

private:
    void SetXSpawnPositions();
    void ShowHeight(float height);

    Ref<Water2D> water2D;
    Ref<Node> bed;
    Ref<Node> targetLineTransform;
    Ref<Slider> progressBar;
    int positionCheckerCount = 8;
    /// How far above the camera pieces enter.
    float marginY = 14;

    std::vector<float> spawnPositions;
    size_t checkIndex = 0;
    float startPositionY = 0;
    float endPositionY = 0;
    /// In rises.
    int score = 0;
    int requiredObjectCount = 1;
};
