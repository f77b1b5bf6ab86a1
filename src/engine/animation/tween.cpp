/*
 * Keeps the list of running tweens, advances them once a frame and implements the handle that
 * callers hold. The list shares ownership of each playback while a Tween has only a weak pointer,
 * so a dropped handle stops nothing and a stale one finds nothing. Settings go through With, which
 * changes a live playback and returns the handle for chaining. Killing only marks a playback; it
 * leaves the list at the end of the next AdvanceTweens.
 */
#include "engine/animation/tween.h"

#include "engine/animation/tweening/path_playback.h"
#include "engine/animation/tweening/sequence_playback.h"
#include "engine/animation/tweening/value_playback.h"
#include "engine/core/frame_loop.h"
#include "engine/core/per_run.h"

namespace {

/// In the order of making. Only the frame's pass removes any, so the list may be walked by index while callbacks run.
PerRun<std::vector<std::shared_ptr<Playback>>> playbacks;

// A step inside a sequence is left out, so that it isn't advanced here as well as by its sequence.
bool IsListed(const Playback& playback) {
    return !playback.IsKilled() && !playback.IsNested();
}

/// Leaves out the tweens that are made meanwhile.
template <class Visit>
void ForEachListed(Visit visit) {
    // The count is fixed before the first visit, so a tween made in a callback gets its first
    // advance a frame later. A callback may make the vector grow, so each round indexes the list
    // afresh; the playback itself doesn't move.
    const std::size_t count = playbacks->size();
    for (std::size_t index = 0; index < count; ++index) {
        if (Playback& playback = *(*playbacks)[index]; IsListed(playback)) {
            visit(playback);
        }
    }
}

// Kill is needed even after completing, because an endless tween and one without auto-kill outlive
// Complete.
void End(Playback& playback, bool complete) {
    if (complete) {
        playback.Complete();
    }
    playback.Kill();
}

template <class Matches>
void KillWhere(bool complete, Matches matches) {
    ForEachListed([&](Playback& playback) {
        if (matches(playback)) {
            End(playback, complete);
        }
    });
}

// Orphans are tested for separately, since IsListed still lets them through.
template <class Matches>
bool IsAnyUnfinished(Matches matches) {
    return std::ranges::any_of(*playbacks, [&](const auto& playback) {
        return matches(*playback) && IsListed(*playback) && !playback->IsComplete() && !playback->IsOrphaned();
    });
}

void AdvanceTweens() {
    ForEachListed([](Playback& playback) { playback.Advance(); });
    // Runs after the walk and not during it, as erasing would shift the indices that the walk
    // relies on.
    std::erase_if(*playbacks, [](const auto& playback) { return !IsListed(*playback); });
}

// A playback of no length that changes nothing: reaching it in the sequence completes it, and that
// runs the callback.
std::shared_ptr<Playback> CallbackStep(Action callback) {
    const auto step = std::make_shared<Playback>(0);
    step->onComplete = std::move(callback);
    return step;
}

const FrameHook tweenHook(Phase::Tweens, AdvanceTweens);

} // namespace

Tween::Tween(const std::shared_ptr<Playback>& playback) : playback(playback) {
    playbacks->push_back(playback);
}

// Does nothing for an empty, killed or orphaned tween. A live one of the wrong kind throws, so
// calling Append on a plain move is an error, but not once that move has been killed. The locked
// pointer keeps the playback alive during the change, even if a callback kills it.
template <class Kind, class Change>
Tween Tween::With(Change change) const {
    if (const auto held = playback.lock(); held && !held->IsKilled() && !held->IsOrphaned()) {
        Kind* const kind = dynamic_cast<Kind*>(held.get());
        if (!kind) {
            throw std::logic_error("This setting needs a " + TypeName(typeid(Kind)));
        }
        change(*kind);
    }
    return *this;
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
    return With([&](Playback& tween) {
        tween.ease = ease;
        tween.overshoot = overshoot;
        // Drops a curve set earlier, so that the last call to SetEase is the one that counts.
        tween.curve = {};
    });
}

Tween Tween::SetEase(Curve curve) const {
    return With([&](Playback& tween) { tween.curve = std::move(curve); });
}

Tween Tween::SetDelay(float seconds) const {
    return With([&](Playback& tween) { tween.delay = std::max(0.0f, seconds); });
}

Tween Tween::SetLoops(int count, LoopType type) const {
    return With([&](Playback& tween) {
        // Any negative count means endless, and 0 becomes 1, so a tween plays at least once.
        tween.loops = count < 0 ? ENDLESS : std::max(1, count);
        tween.loopType = type;
    });
}

Tween Tween::SetRelative(bool relative) const {
    return With([&](Playback& tween) { tween.isRelative = relative; });
}

Tween Tween::SetSpeedBased(bool speedBased) const {
    return With([&](Playback& tween) { tween.isSpeedBased = speedBased; });
}

Tween Tween::Unscaled(bool unscaled) const {
    return With([&](Playback& tween) { tween.isUnscaled = unscaled; });
}

Tween Tween::SetTimeScale(float scale) const {
    return With([&](Playback& tween) { tween.timeScale = scale; });
}

Tween Tween::SetId(std::string id) const {
    return With([&](Playback& tween) { tween.id = std::move(id); });
}

Tween Tween::SetTarget(const Ref<Object>& target) const {
    return With([&](Playback& tween) {
        // Must happen before the target is replaced. Without an owner and with target A,
        // SetTarget(B) and then SetTarget(C) leave A as owner and C as target, because the second
        // call finds an owner already.
        if (tween.owner.InstanceId() == 0) {
            // It still dies with what it works on.
            tween.owner = tween.target;
        }
        tween.target = target;
    });
}

Tween Tween::SetAutoKill(bool autoKill) const {
    return With([&](Playback& tween) { tween.autoKill = autoKill; });
}

Tween Tween::From() const {
    return With<ValuePlayback>([&](ValuePlayback& tween) { tween.Reverse(); });
}

Tween Tween::From(float start) const {
    // For a point the number goes to both axes, so From(2) starts at (2, 2). Otherwise the second
    // part is unused and set to 0.
    return With<ValuePlayback>(
        [&](ValuePlayback& tween) { tween.StartFrom(ValuePlayback::Pack(Vec2(start, tween.isPoint ? start : 0))); });
}

Tween Tween::From(Vec2 start) const {
    return With<ValuePlayback>([&](ValuePlayback& tween) { tween.StartFrom(ValuePlayback::Pack(start)); });
}

Tween Tween::From(Color start) const {
    return With<ValuePlayback>([&](ValuePlayback& tween) { tween.StartFrom(ValuePlayback::Pack(start)); });
}

Tween Tween::FaceAlongPath(float offsetDegrees) const {
    return With<PathPlayback>([&](PathPlayback& tween) { tween.facingOffset = offsetDegrees; });
}

Tween Tween::OnStart(Action callback) const {
    return With([&](Playback& tween) { tween.onStart = std::move(callback); });
}

Tween Tween::OnUpdate(Action callback) const {
    return With([&](Playback& tween) { tween.onUpdate = std::move(callback); });
}

Tween Tween::OnStepComplete(Action callback) const {
    return With([&](Playback& tween) { tween.onStepComplete = std::move(callback); });
}

Tween Tween::OnComplete(Action callback) const {
    return With([&](Playback& tween) { tween.onComplete = std::move(callback); });
}

Tween Tween::OnComplete(const Object* owner, Action callback) const {
    // Captures a Ref instead of the bare pointer, so the check at the time of the call notices an
    // owner that has died. It takes the same slot as the plain OnComplete, so either one replaces
    // the other.
    return OnComplete([owner = Ref<const Object>(owner), callback = std::move(callback)] {
        if (owner) {
            callback();
        }
    });
}

Tween Tween::OnKill(Action callback) const {
    return With([&](Playback& tween) { tween.onKill = std::move(callback); });
}

Tween Tween::Append(const Tween& step) const {
    // Hands over a shared pointer, since the list lets go of a step once it is nested.
    return With<SequencePlayback>([&](SequencePlayback& tween) { tween.Append(step.playback.lock()); });
}

Tween Tween::Join(const Tween& step) const {
    return With<SequencePlayback>([&](SequencePlayback& tween) { tween.Join(step.playback.lock()); });
}

Tween Tween::Insert(float atSeconds, const Tween& step) const {
    return With<SequencePlayback>([&](SequencePlayback& tween) { tween.Insert(atSeconds, step.playback.lock()); });
}

Tween Tween::AppendInterval(float seconds) const {
    // A bare playback drives no value and so serves as a gap of that many seconds.
    return With<SequencePlayback>([&](SequencePlayback& tween) { tween.Append(std::make_shared<Playback>(seconds)); });
}

Tween Tween::PrependInterval(float seconds) const {
    // A negative interval counts as 0, so the steps already there are never pulled forward.
    return With<SequencePlayback>([&](SequencePlayback& tween) { tween.PrependInterval(std::max(0.0f, seconds)); });
}

Tween Tween::AppendCallback(Action callback) const {
    return With<SequencePlayback>([&](SequencePlayback& tween) { tween.Append(CallbackStep(std::move(callback))); });
}

Tween Tween::InsertCallback(float atSeconds, Action callback) const {
    return With<SequencePlayback>(
        [&](SequencePlayback& tween) { tween.Insert(atSeconds, CallbackStep(std::move(callback))); });
}

Tween Tween::Pause() const {
    return With([&](Playback& tween) { tween.isPaused = true; });
}

Tween Tween::Play() const {
    return With([&](Playback& tween) { tween.isPaused = false; });
}

Tween Tween::TogglePause() const {
    return With([&](Playback& tween) { tween.isPaused = !tween.isPaused; });
}

Tween Tween::Restart(bool includeDelay) const {
    // Has no effect on a killed tween, so one that should play again after completing needs
    // SetAutoKill(false) first.
    return With([&](Playback& tween) { tween.Restart(includeDelay); });
}

void Tween::Complete() const {
    With([](Playback& tween) { tween.Complete(); });
}

void Tween::Kill(bool complete) const {
    // Doesn't go through With, which would skip an orphan; this way an orphan can still be killed.
    if (const auto held = playback.lock()) {
        End(*held, complete);
    }
}

bool Tween::IsActive() const {
    const auto held = playback.lock();
    return held && !held->IsKilled() && !held->IsOrphaned();
}

bool Tween::IsPlaying() const {
    const auto held = playback.lock();
    // IsActive has to come first: it is false when the pointer is null, and the rest is then not
    // evaluated.
    return IsActive() && !held->isPaused && !held->IsComplete();
}

float Tween::Duration() const {
    double seconds = 0;
    With([&](Playback& tween) {
        // Here the maker's number is a speed, so the playback has to be prepared before its length
        // in seconds is known.
        if (tween.isSpeedBased) {
            tween.Prepare();
        }
        seconds = tween.TotalSeconds();
    });
    return static_cast<float>(seconds);
}

// Unlike Duration, this still answers for a killed tween for as long as its playback exists.
float Tween::Elapsed() const {
    const auto held = playback.lock();
    return held ? static_cast<float>(held->Elapsed()) : 0;
}

Task Tween::Await(CancellationToken cancellation, OnCancel onCancel) const {
    // When the playback is gone, the wait is over at once: cancelled if the token already is,
    // otherwise completed. Awaiting a stale handle therefore never hangs.
    if (const auto held = playback.lock()) {
        return held->Await(std::move(cancellation), onCancel);
    }
    const TaskCompletion<> over;
    cancellation.IsCancelled() ? over.Cancel() : over.Complete();
    return over.GetTask();
}

void Tween::KillTarget(const Ref<Object>& target, bool complete) {
    // A null target would otherwise match the tweens that have no target.
    if (target) {
        KillWhere(complete, [&](const Playback& tween) { return tween.target == target; });
    }
}

void Tween::KillId(std::string_view id, bool complete) {
    if (!id.empty()) {
        KillWhere(complete, [&](const Playback& tween) { return tween.id == id; });
    }
}

void Tween::KillAll(bool complete) {
    // With no ids to spare, every listed tween matches.
    KillAllExcept({}, complete);
}

void Tween::KillAllExcept(const std::vector<std::string>& ids, bool complete) {
    // A tween that was never given an id isn't spared by the ids of others, so it is killed too.
    KillWhere(complete, [&](const Playback& tween) { return std::ranges::find(ids, tween.id) == ids.end(); });
}

bool Tween::IsTweening(const Ref<Object>& target) {
    return target && IsAnyUnfinished([&](const Playback& tween) { return tween.target == target; });
}

bool Tween::IsTweeningId(std::string_view id) {
    return !id.empty() && IsAnyUnfinished([&](const Playback& tween) { return tween.id == id; });
}

int Tween::ActiveCount() {
    // Counts paused tweens and completed ones kept for a restart. A sequence counts as one,
    // whatever its number of steps.
    return static_cast<int>(std::ranges::count_if(*playbacks, [](const auto& tween) { return IsListed(*tween); }));
}
