#pragma once

#include "engine/core/named_enum.h"
#include "engine/scene/component.h"

class Animator;

/// Draws the indexes below a count in shuffled series, and never the same twice in a row.
class ShuffleBag {
public:
    int Draw(int count);

private:
    std::vector<int> waiting;
};

/// Lets assets fire a trigger of the animator on its node: `PlayAnimation(Wave)`.
class AnimationTrigger : public Component {
public:
    void Describe(Fields& fields) override;
    void PlayAnimation(const std::string& trigger);
};

/// Sets an integer of the animator on its node at random. A state calls `Draw` with an event at its start.
class IntParameterRandomSetter : public Component {
public:
    void Describe(Fields& fields) override;
    void Draw();

private:
    std::string intParameterName;
    int stateCount = 1;
    ShuffleBag bag;
};

/// Plays a character's clips one after another in random order, while it is enabled.
class AnimationShuffleController : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnEnable() override { isClipChosen = false; }
    void Update() override;

private:
    Ref<Animator> graphic;
    /// The names of states.
    std::vector<std::string> clips;
    ShuffleBag bag;
    bool isClipChosen = false;
};

/// Switches the mood of the season pass's character.
class ZudOrivCharacterAnimation : public Component {
public:
    NAMED_MEMBER_ENUM(Animation, Idle, IdleSad, LookAround, LookDown, FlagWaving);

    void Describe(Fields& fields) override;
    /// A mood that the character lacks changes nothing.
    void SetAnimation(Animation animation);

private:
    Ref<Animator> skeletonGraphic;
    /// The looping state of each mood.
    std::map<Animation, std::string> animations;
};
