/*
 * Plays the steps of a sequence on one shared time line. `Insert` fixes the start of each step and
 * the total length before the sequence starts. Afterwards `Show` moves `position` forward with
 * `PlayTo` or back with `RewindTo`, and both seek the steps, each in its own time.
 */
#include "engine/animation/tweening/sequence_playback.h"

#include <ranges>

namespace {

// Below zero rather than zero, since a step without length would take time 0 for its end.
constexpr double BEFORE_START = -1;

} // namespace

void SequencePlayback::Append(const std::shared_ptr<Playback>& step) {
    lastAppendedAt = seconds;
    Insert(seconds, step);
}

void SequencePlayback::Insert(double at, const std::shared_ptr<Playback>& step) {
    if (!step || step->IsKilled()) {
        return;
    }
    if (HasStarted() || step->IsNested() || step.get() == this) {
        throw std::logic_error("A sequence takes steps only before it starts, and none that another has");
    }
    step->Nest();
    // `Seek` knows nothing of a delay, so it goes into the start. Inserted at 1 with a delay of
    // 0.5, a step of 2 seconds ends at 3.5.
    const double start = std::max(0.0, at + step->delay);
    steps.insert(std::ranges::upper_bound(steps, start, {}, &Step::start), {start, step});
    seconds = std::max(seconds, start + step->TotalSeconds());
}

void SequencePlayback::PrependInterval(float interval) {
    for (Step& step : steps) {
        step.start += interval;
    }
    lastAppendedAt += interval;
    seconds += interval;
}

bool SequencePlayback::IsOrphaned() const {
    // A step that is over may lose its target, even to a later step, unless it is to play again.
    const auto isLost = [this](const Step& step) {
        return (loops != 1 || !step.playback->IsComplete()) && step.playback->IsOrphaned();
    };
    return Playback::IsOrphaned() || std::ranges::any_of(steps, isLost);
}

void SequencePlayback::Show(float progress, int loop) {
    // Goes loop by loop, so that steps in a loop that one frame skips still play. From loop 0 to 2
    // with restarts, it plays to the end and rewinds, twice.
    while (shownLoop != loop && !IsKilled()) {
        const bool isNextLoop = shownLoop < loop;
        const bool leavesAtEnd = isNextLoop != IsBackward(shownLoop);
        shownLoop += isNextLoop ? 1 : -1;
        leavesAtEnd ? PlayTo(seconds) : RewindTo(BEFORE_START);
        if (loopType != LoopType::Yoyo) {
            leavesAtEnd ? RewindTo(BEFORE_START) : PlayTo(seconds);
        }
    }
    const double time = progress * seconds;
    if (time < position) {
        RewindTo(time > 0 ? time : BEFORE_START);
    } else {
        PlayTo(time);
    }
}

void SequencePlayback::PlayTo(double time) {
    position = time;
    const int restartsBefore = restartCount;
    for (const Step& step : steps) {
        // The steps are sorted, so the first one that starts later ends the pass. After a restart
        // by a callback, `time` would be out of date.
        if (step.start > time || IsKilled() || IsOrphaned() || restartCount != restartsBefore) {
            return;
        }
        if (!step.playback->IsComplete()) {
            step.playback->Seek(time - step.start);
        }
    }
}

void SequencePlayback::RewindTo(double time) {
    const double from = std::exchange(position, time);
    // Backward, so that where two steps change the same value, the start of the earlier one is
    // shown last.
    for (const Step& step : std::views::reverse(steps)) {
        Playback& playback = *step.playback;
        if (playback.HasStarted() && step.start <= from && time < step.start + playback.TotalSeconds()) {
            playback.Seek(time - step.start);
        }
    }
}

void SequencePlayback::Rewind() {
    ++restartCount;
    shownLoop = 0;
    RewindTo(BEFORE_START);
}

void SequencePlayback::Release() {
    for (const Step& step : steps) {
        step.playback->Abandon();
    }
}
