/*
 * Runs a small state machine per animator and writes the pose of its current state to the nodes.
 * Once a frame AdvanceAll moves on the listed animators, and Advance first lets parameters choose
 * a state, then moves the time, shows the pose and raises events. Bind must have linked tracks to
 * channels before a pose is shown; it works once. Event handlers may change the state while this
 * runs, so the code compares entryCount before and after to notice.
 */
#include "engine/animation/animator.h"

#include "engine/core/per_run.h"

REGISTER_TYPE(Animator);

namespace {

// Holds an animator at most once, which isListed keeps track of.
PerRun<std::vector<Ref<Animator>>> running;

} // namespace

const FrameHook Animator::ADVANCE_HOOK(Phase::Animation, AdvanceAll);

void Animator::Event::Describe(Fields& fields) {
    fields("at", at);
    fields.Required("call", call);
}

void Animator::State::Describe(Fields& fields) {
    fields.Required("name", name);
    fields("clip", shared);
    // The clip's own fields are read from the state itself, so a clip can be written in place; a
    // shared clip takes precedence.
    ownClip.Describe(fields);
    fields("trigger", trigger);
    fields("when", when);
    fields("equals", equals);
    fields("from", from);
    fields("next", next);
    fields("speed", speed);
    fields("fade", fade);
    fields("events", events);
}

void Animator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("states", states);
    fields("clock", clock);
    fields("speed", speed);
    fields("fade", fade);
    fields.OperationWith<std::string>("Play", [this](const std::string& state) { Play(state); });
    fields.OperationWith<std::string>("SetTrigger", [this](const std::string& name) { SetTrigger(name); });
    // Paths can only be looked up from a node, so without one the check is left out.
    if (fields.IsReading() && node) {
        CheckNames();
    }
}

void Animator::AdvanceAll() {
    // By index, as an event may enable more animators.
    for (std::size_t index = 0; index < running->size(); ++index) {
        Animator* animator = (*running)[index].Get();
        if (animator && animator->IsActiveAndEnabled() && animator->clock != AnimatorClock::Manual) {
            const float seconds = animator->clock == AnimatorClock::Scaled ? Time::Delta() : Time::UnscaledDelta();
            Guarded(animator, [&] { animator->Advance(seconds); });
        }
    }
    // The assignment is intended: it records for each animator whether it stays listed, so that
    // OnEnable knows when to add it again.
    std::erase_if(*running, [](const Ref<Animator>& animator) {
        return !animator || !(animator->isListed = animator->IsActiveAndEnabled());
    });
}

void Animator::OnEnable() {
    // Still listed if it was disabled and enabled again before the list was tidied.
    if (!std::exchange(isListed, true)) {
        running->emplace_back(this);
    }
    if (restartsWhenEnabled && !states.empty()) {
        Enter(0, 0);
        ShowPose();
    }
}

void Animator::OnDisable() {
    // Tells apart a node that went inactive, after which the animator starts anew, from a
    // component that was merely switched off and later goes on where it was.
    restartsWhenEnabled = !node->IsActiveInHierarchy();
    if (restartsWhenEnabled) {
        parameters.clear();
        // Ends any WaitForEnd and stops the remaining events of a step under way.
        ++entryCount;
    }
}

int Animator::IndexOf(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &State::name);
    return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

int Animator::RequiredIndexOf(std::string_view name) const {
    if (!HasState(name)) {
        throw std::runtime_error(fmt::format("{} has no state \"{}\"", DebugName(), name));
    }
    return IndexOf(name);
}

// Keeps the addresses of tracks inside the states and their clips, so neither may be changed or
// moved afterwards.
void Animator::Bind() {
    if (std::exchange(isBound, true)) {
        return;
    }
    for (std::size_t index = 0; index < states.size(); ++index) {
        for (const AnimationClip::Track& track : states[index].Clip().Tracks()) {
            ChannelFor(track).tracks[index] = &track;
        }
    }
}

// Looks everything up just for the errors, so that a wrong name shows when the asset is read and
// not when the state is entered.
void Animator::CheckNames() const {
    for (const State& state : states) {
        for (const AnimationClip::Track& track : state.Clip().Tracks()) {
            TargetOf(track);
        }
        for (const std::string& source : state.from) {
            RequiredIndexOf(source);
        }
        if (!state.next.empty()) {
            RequiredIndexOf(state.next);
        }
    }
}

Ref<Node> Animator::TargetOf(const AnimationClip::Track& track) const {
    const Ref<Node> target = track.path.empty() ? node : node->Find(track.path);
    if (!target) {
        throw ValueError(track.place, fmt::format("there is no node \"{}\" to animate", track.path));
    }
    return target;
}

// All states share one channel per node and property, which is what lets a fade run from one
// state's value to another's.
Animator::Channel& Animator::ChannelFor(const AnimationClip::Track& track) {
    const Ref<Node> target = TargetOf(track);
    for (Channel& channel : channels) {
        if (channel.target.Drives(target, track.property)) {
            return channel;
        }
    }
    Channel channel{PoseChannel(target, track.property), std::vector<const AnimationClip::Track*>(states.size())};
    // The resting value, so that a fade starts from there if nothing was shown before.
    channel.shown = channel.target.ValueAt(nullptr, 0);
    return channels.emplace_back(std::move(channel));
}

void Animator::SetTrigger(std::string_view name) {
    if (std::ranges::find(states, name, &State::Trigger) == states.end()) {
        Log::Warning("{} has no trigger \"{}\"", DebugName(), name);
    }
    // Set even after the warning, so GetBool will report it.
    SetInteger(name, 1);
}

void Animator::SetInteger(std::string_view name, int value) {
    parameters[std::string(name)] = value;
    needsDecision = true;
}

int Animator::GetInteger(std::string_view name) const {
    const auto found = parameters.find(name);
    return found == parameters.end() ? 0 : found->second;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    Enter(RequiredIndexOf(state), 0);
    // Enter has set the time to 0, so this must come after it. Events before the new time are
    // passed over.
    time = normalizedTime * CurrentLength();
    ShowPose();
}

void Animator::Rebind() {
    parameters.clear();
    if (!states.empty()) {
        Play(states.front().name);
    }
}

void Animator::Enter(int state, float fadeOver) {
    Bind();
    for (Channel& channel : channels) {
        // What is on screen now, even halfway through another fade, so that a new fade starts
        // without a jump.
        channel.fadeFrom = channel.shown;
    }
    current = state;
    ++entryCount;
    time = 0;
    fadeLength = fadeOver;
    fadeElapsed = 0;
    isFresh = true;
    isSettled = false;
    // A trigger that could not be used from the last state may be usable from this one.
    needsDecision = true;
    // A state chosen while the node is inactive is thereby kept when the node becomes active.
    restartsWhenEnabled = false;
}

void Animator::FadeTo(int state) {
    // A clip that has not moved yet, or has no tracks, gives no pose worth blending from.
    const bool hasPose = !isFresh && !states[current].Clip().Tracks().empty();
    // The state's own fade comes first and applies even without a pose; the animator's is only the
    // default.
    Enter(state, states[state].fade.value_or(hasPose ? fade : 0));
}

bool Animator::CanEnter(const State& state) const {
    return state.from.empty() || std::ranges::find(state.from, CurrentState()) != state.from.end();
}

// A parameter that was never set counts as 0, so a state with equals at 0 is held from the start.
bool Animator::IsHeld(const State& state) const {
    return !state.when.empty() && GetInteger(state.when) == state.equals;
}

// Makes at most one change per call. Earlier states win over later ones, and entering one asks for
// another decision at the next advance.
void Animator::FollowParameters() {
    if (!std::exchange(needsDecision, false) || states.empty()) {
        return;
    }
    for (int index = 0; index < std::ssize(states); ++index) {
        const State& state = states[index];
        // A trigger may enter the current state again and restart it, whereas a held state is
        // skipped below while it is current, or it would restart at every decision.
        if (state.when.empty() && GetBool(state.Trigger()) && CanEnter(state)) {
            ResetTrigger(state.Trigger());
            return FadeTo(index);
        }
        if (index != current && IsHeld(state) && CanEnter(state)) {
            return FadeTo(index);
        }
    }
    const State& state = states[current];
    // Only loops are cut short when their condition ends; other clips play to their end and are
    // left in Advance.
    if (!state.when.empty() && !IsHeld(state) && state.Clip().Loops()) {
        const int following = state.next.empty() ? 0 : RequiredIndexOf(state.next);
        if (following != current) {
            FadeTo(following);
        }
    }
}

void Animator::Advance(float seconds) {
    FollowParameters();
    // Checked after the parameters, as they can wake an animator that has settled.
    if (isSettled || states.empty()) {
        return;
    }
    Bind();
    const State& state = states[current];
    const int entry = entryCount;
    const double before = time;
    // RaiseEvents leaves out the start of its span, so the first step after an entry begins a hair
    // earlier. An event at 0 is then raised once: in the first step, not in the second.
    const bool includesStart = std::exchange(isFresh, false);
    time = std::max(0.0, time + seconds * speed * state.speed);
    // Fades run on the given seconds, whatever the speed of the animator or state.
    fadeElapsed += seconds;
    ShowPose();
    RaiseEvents(includesStart ? std::nextafter(before, -1.0) : before, time);

    // If an event has entered another state, the end of the old one no longer matters.
    if (entry != entryCount || state.Clip().Loops() || time < CurrentLength()) {
        return;
    }
    if (state.next.empty()) {
        // A clip shorter than its fade must go on being shown: with 0.05 seconds of clip and 0.1
        // of fade, it settles at 0.1.
        isSettled = fadeElapsed >= fadeLength;
    } else {
        FadeTo(RequiredIndexOf(state.next));
    }
}

// Needs at least one state, which the callers see to.
void Animator::ShowPose() {
    const int state = current;
    const double length = CurrentLength();
    // A loop without length is not wrapped, since fmod by 0 gives no number.
    const bool wraps = states[state].Clip().Loops() && length > 0;
    const auto clipTime = static_cast<float>(wraps ? std::fmod(time, length) : std::min(time, length));
    const float blend = fadeElapsed < fadeLength ? fadeElapsed / fadeLength : 1;

    for (Channel& channel : channels) {
        const AnimationClip::Track* track = channel.tracks[state];
        // What no clip has moved is left to the code that may be moving it.
        if (!track && !channel.isDisplaced) {
            continue;
        }
        const float value = channel.target.ValueAt(track, clipTime);
        channel.shown = blend < 1 && channel.target.Blends() ? Lerp(channel.fadeFrom, value, blend) : value;
        // Without a track, the channel is led back to rest during the fade, written once more when
        // it is over, and then let go.
        channel.isDisplaced = track || blend < 1;
        channel.target.Write(channel.shown, track);
    }
}

void Animator::RaiseEvents(double from, double to) {
    const State& state = states[current];
    const double length = CurrentLength();
    const int entry = entryCount;
    for (const Event& event : state.events) {
        // An event set later than the end is raised at the end.
        double due = std::min<double>(event.at, length);
        if (state.Clip().Loops() && length > 0 && due <= from) {
            // Moves the event to its first turn after from. In a loop of 1 second, an event at 0.2
            // with from at 1.1 is next due at 1.2. A step longer than the loop still raises it
            // once.
            due += (std::floor((from - due) / length) + 1) * length;
        }
        if (due > from && due <= to && entry == entryCount) {
            event.call();
        }
    }
}

std::string_view Animator::CurrentState() const {
    return states.empty() ? std::string_view() : states[current].name;
}

float Animator::CurrentLength() const {
    return states.empty() ? 0 : states[current].Length();
}

float Animator::NormalizedTime() const {
    // A state without length counts as ended, so waiting for it returns at once.
    return CurrentLength() > 0 ? static_cast<float>(time / CurrentLength()) : 1;
}

Task Animator::WaitForEnd(CancellationToken cancellation) {
    FollowParameters();
    // Taken after the parameters have acted, so that a trigger set just before is waited for and
    // does not end the wait.
    const int entry = entryCount;
    while (IsActiveAndEnabled() && entry == entryCount && NormalizedTime() < 1) {
        co_await NextFrame(cancellation);
    }
}

float Animator::State::Length() const {
    float length = Clip().Length();
    // A length given in the asset stands, even without tracks. Otherwise events at 0.2 and 0.5
    // make the state last 0.5 seconds.
    if (Clip().Tracks().empty() && length == 0) {
        for (const Event& event : events) {
            length = std::max(length, event.at);
        }
    }
    return length;
}
