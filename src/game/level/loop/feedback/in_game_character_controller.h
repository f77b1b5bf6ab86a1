#pragma once

#include "game/foundation/singleton.h"

class Animator;

/// The mascot beside the play field. It gets bored, wakes, watches combos, worries, claps and leaves.
class InGameCharacterController : public Singleton<InGameCharacterController> {
public:
    enum class InGameCharacterState { None, Idle, Bored, Worried, ComboAnimation, BlinkingEye, Exit };
    using State = InGameCharacterState;

    void Describe(Fields& fields) override;

    Task Entry();
    void Exit();
    void Clapping();
    Task Worried();
    /// These play only from the required mood.
    void LookingBubbles(State currentStateRequirement = State::Idle);
    void Surprised(State currentStateRequirement = State::Idle);
    Task BlinkEye(State currentStateRequirement = State::Idle);
    /// Shows or hides the mascot.
    void SetState(bool isActive);
    State CurrentState() const { return currentState; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Reaction {
        State state;
        std::optional<State> nextState;
        std::string trigger;
        bool idlesFirst = false;
        /// Worry yields only to a forced reaction.
        bool isForced = false;
    };

    Task Wakes();
    void SyncIdleDuration(float seconds);
    Task TriggerAnimation(Reaction reaction);
    Task IdleBeforeTransition(CancellationToken cancellation);
    bool IsCurrentPlayingClipIdle() const;
    float GetCurrentAnimationLength() const;

    Ref<Animator> animator;
    /// The animator's states that count as idle.
    std::vector<std::string> idleAnimations;
    float idleDurationMax = 10;

    State currentState = State::None;
    /// The seconds left until boredom.
    float idleDuration = 0;
    bool ongoingTransitionToIdle = false;
    /// Ends the reactions of the level before.
    CancellationSource appearance;
};
