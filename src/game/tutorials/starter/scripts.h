#pragma once

#include "game/tutorials/starter/tutorial.h"

namespace StarterTutorial {

NAMED_ENUM(BubblePopStep, PopBubbles, FocusOnObjectives, CreateHorizontalRocket, PopHorizontalRocket);

/// Level 1: a group, the goals, and a rocket.
class BubblePopTutorial : public Script<BubblePopStep> {
public:
    BubblePopTutorial() : Script("BubblePopTutorial") {}

private:
    void Present(Step shown) override;
};

NAMED_ENUM(CrossRocketStep, CreateHorizontalRocket, PopBubbles, WaitForMergingBoosters, PopCrossRocket);

/// Level 2: a new rocket meets a placed one.
class CrossRocketTutorial : public Script<CrossRocketStep> {
public:
    CrossRocketTutorial() : Script("CrossRocketTutorial") {}

private:
    void Present(Step shown) override;
};

NAMED_ENUM(CrossRocketV2Step, PopBubbles, WaitForMergingBoosters, PopCrossRocket);

/// The split test of level 2, where both rockets are placed.
class CrossRocketTutorialV2 : public Script<CrossRocketV2Step> {
public:
    CrossRocketTutorialV2() : Script("CrossRocketTutorialV2") {}

private:
    void Present(Step shown) override;
};

NAMED_ENUM(BombStep, PopBubbles, WaitForMergingBoosters, PopBomb);

/// Level 3: two cross rockets make a bomb.
class BombTutorial : public Script<BombStep> {
public:
    BombTutorial() : Script("BombTutorial") {}

private:
    void Present(Step shown) override;
};

NAMED_ENUM(HiveStep, PopBubbles);

/// Popping what is under a hive. No level uses it.
class HiveTutorial : public Script<HiveStep> {
public:
    HiveTutorial() : Script("HiveTutorial") {}

private:
    void Present(Step shown) override;
};

} // namespace StarterTutorial
