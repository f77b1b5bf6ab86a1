#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/pose_channel.h"
#include "engine/core/frame_loop.h"
#include "engine/scene/binding.h"

/// What moves an animator on: game time, real time, or only calls of `Advance`.
NAMED_ENUM(AnimatorClock, Scaled, Unscaled, Manual);

/// Plays one clip at a time on the nodes below it. The first state is the default, which starts anew whenever the node
/// becomes active. Whatever some state animates and the current one does not is at rest, as the prefab has it. A clip
/// that has ended holds its last pose and writes nothing more.
class Animator : public Component {
public:
    struct Event {
        void Describe(Fields& fields);

        float at = 0;
        Binding call;
    };

    struct State {
        void Describe(Fields& fields);
        const AnimationClip& Clip() const { return shared.clip ? *shared.clip : ownClip; }
        /// That of the clip; for a state with nothing but events, the time of the last.
        float Length() const;
        const std::string& Trigger() const { return trigger.empty() ? name : trigger; }

        std::string name;
        SharedClip shared;
        AnimationClip ownClip;
        /// The trigger that leads here; by default the name.
        std::string trigger;
        /// A bool or integer that leads here while it has the value `equals`. A looping state is left when it has not.
        std::string when;
        int equals = 1;
        /// The states from which this one can be entered; empty for all. A trigger waits until it can be used.
        std::vector<std::string> from;
        /// What follows when the clip ends.
        std::string next;
        float speed = 1;
        /// The seconds over which the pose before blends into this one, in place of the animator's.
        std::optional<float> fade;
        std::vector<Event> events;
    };

    void Describe(Fields& fields) override;

    /// Parameters take effect at the next advance.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name) { SetInteger(name, 0); }
    void SetBool(std::string_view name, bool value) { SetInteger(name, value ? 1 : 0); }
    /// Also true for a trigger that is still waiting.
    bool GetBool(std::string_view name) const { return GetInteger(name) != 0; }
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    /// Jumps to a state at once, and shows its pose. An unknown name throws.
    void Play(std::string_view state, float normalizedTime = 0);
    /// Clears the parameters and goes back to the start of the default state.
    void Rebind();
    void Advance(float seconds);

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    void SetClock(AnimatorClock value) { clock = value; }

    bool HasState(std::string_view name) const { return IndexOf(name) >= 0; }
    /// Empty, and 0 seconds long, for an animator without states.
    std::string_view CurrentState() const;
    float CurrentLength() const;
    /// 1 at the end of the clip; a looping one counts on.
    float NormalizedTime() const;
    /// Of a state's clip, in seconds. An unknown name throws.
    float LengthOf(std::string_view state) const { return states[RequiredIndexOf(state)].Length(); }
    /// Lets waiting triggers act, then waits until that state has played through once, is left, or stops with its node.
    Task WaitForEnd(CancellationToken cancellation = {});

protected:
    void Awake() override { Bind(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Channel {
        PoseChannel target;
        /// By state; null where the state leaves it at rest.
        std::vector<const AnimationClip::Track*> tracks;
        float fadeFrom = 0;
        float shown = 0;
        bool isDisplaced = false;
    };

    static void AdvanceAll();

    int IndexOf(std::string_view name) const;
    int RequiredIndexOf(std::string_view name) const;
    void CheckNames() const;
    Ref<Node> TargetOf(const AnimationClip::Track& track) const;
    void Bind();
    Channel& ChannelFor(const AnimationClip::Track& track);
    void Enter(int state, float fadeOver);
    void FadeTo(int state);
    bool IsHeld(const State& state) const;
    bool CanEnter(const State& state) const;
    void FollowParameters();
    void ShowPose();
    void RaiseEvents(double from, double to);

    static const FrameHook ADVANCE_HOOK;

    std::vector<State> states;
    AnimatorClock clock = AnimatorClock::Scaled;
    float speed = 1;
    float fade = 0.1f;

    std::map<std::string, int, std::less<>> parameters;
    std::vector<Channel> channels;
    bool isBound = false;
    bool isListed = false;
    bool restartsWhenEnabled = true;
    int current = 0;
    /// Rises with every entry into a state.
    int entryCount = 0;
    double time = 0;
    float fadeLength = 0;
    float fadeElapsed = 0;
    bool isFresh = true;
    bool isSettled = false;
    bool needsDecision = false;
};
